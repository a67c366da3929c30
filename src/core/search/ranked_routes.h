// Ranked routes: the best loopless routes between two places by a chosen order, as many as asked.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/route_path.h"
#include "core/search/search_conditions.h"
#include "core/search/search_state.h"

namespace sorvela {

// What a ranked search is asked: its ends as whole sets of stations (a group of any size), the
// places to pass in order, the stations it may not enter or change at, and the order.
struct RankedQuery {
  std::vector<StationRef> origins;
  std::vector<StationRef> destinations;
  std::vector<std::vector<StationRef>> via;  // each passed, in this order
  const StationSet* closed = nullptr;        // no route enters these
  const StationSet* barred = nullptr;        // no route changes lines at these
  SearchKind kind = SearchKind::Shortest;
  int count = 1;
  // When set, told how much the search held at its end: for the benchmarks.
  struct Work {
    std::size_t partialRoutes = 0;  // taken out of the queue or still in it
    std::size_t bytes = 0;          // of the search's own tables
  }* work = nullptr;
};

struct RankedStop {
  int16_t line = 0;
  int16_t station = 0;
  int16_t direction = 0;  // +1, -1 along the line; 0 standing (the origin, a transfer arrival)
  bool transfer = false;  // reached by a change from another branch of a transfer point
  friend bool operator==(const RankedStop&, const RankedStop&) = default;
};

struct RankedRoute {
  std::vector<RankedStop> stops;  // origin first; a change counts both branches as stops
  int transfers = 0;              // as CountTransfers counts them
};

// A route is a chain of stops, each one station along a line (in one direction, wrapping round
// a loop line) or one change to another branch of the station's transfer point (never two in a
// row), from an origin station to a destination station, passing the via places in order. It
// is loopless: it repeats no station and passes no station name twice (a change between two
// branches of one name is one visit). Only its first stop is an origin station, and it ends at
// the first destination station it reaches once every via place is passed.
//
// Returns the `count` best routes by the query's order (fewest transfers, then fewest stops; or
// fewest stops, then fewest transfers), leaving out the near-copies: of the routes that pass the
// same station names in the same order only the best is kept. Ties keep a fixed order. Fewer
// only when there are no more routes; nothing is capped but the count.
std::vector<RankedRoute> FindRankedRoutes(const Network& network, const RankedQuery& query);

// How many changes a chain of stops makes, as the route window numbers them: a change right
// after the origin or into the destination (both stops at one transfer point) is no change.
int CountTransfers(const std::vector<bool>& transferArrivals);
int CountTransfers(const std::vector<RankedStop>& stops);

// The ranked routes as the search state holds found routes, one chain of records each, so that
// the found-routes list and the route window show them as any search's. Routes beyond the
// list's ten or longer than a route can be shown are left out.
void WriteRankedRoutes(const std::vector<RankedRoute>& routes, SearchState& search);

// The first line of the found-routes window's tooltip when it shows ranked routes.
inline constexpr std::string_view kRankedAnswerText = "順位付き経路 (似た経路を除く)";

}  // namespace sorvela
