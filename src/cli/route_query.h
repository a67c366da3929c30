// A route query as the windows answer it: pick both places, search, show each found route.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_output.h"
#include "cli/option_values.h"
#include "cli/place_syntax.h"
#include "core/display/route_detail.h"
#include "core/program.h"
#include "core/search/conditioned_search.h"
#include "core/search/found_routes_view.h"
#include "core/search/search_state.h"

namespace sorvela {

// Every found route, for RouteOptions::detail.
inline constexpr int16_t kEveryRoute = 0;

// What the command line asks beyond the query: which routes to show, and which search.
struct RouteOptions {
  int16_t detail = kEveryRoute;  // or the one route (from 1) to show
  bool ranked = false;  // the ranked search of the route search window, not the search button's
};

// The names of the options' values, on the command line and in the JSON.
inline const Choices<SearchKind> kSearchKindNames = {
    {"shortest", SearchKind::Shortest}, {"fewest-transfers", SearchKind::FewestTransfers}};
inline const Choices<RouteMode> kRouteModeNames = {{"single", RouteMode::Single},
                                                   {"strong", RouteMode::StrongMultiple},
                                                   {"weak", RouteMode::WeakMultiple}};

// A stop of a shown route, with its names.
struct ShownStop {
  int16_t line = 0;
  int16_t station = 0;
  bool changeHere = false;  // the route changes lines here
  std::string operatorName;
  std::string lineName;
  std::string stationName;
};

// One route as the route window shows it after its row was selected in the found-routes list.
struct ShownRoute {
  int16_t number = 0;            // its row in the found-routes list, from 1
  std::vector<ShownStop> stops;  // RoutePath 1..N, origin first
  RouteDetailView view;          // the route window's rows and summary
};

// An origin or destination as the query named it.
struct RouteEnd {
  Place place;
  std::string text;  // PlaceText
};

struct RouteAnswer {
  RouteEnd from;
  RouteEnd to;
  RouteQuery query;
  RouteOptions options;
  FoundRoutesView found;           // what the found-routes window shows
  std::vector<int16_t> depths;     // of each found route, its count of stops
  std::vector<int16_t> transfers;  // of each found route, its count of transfers
  ConditionRefusal refusal = ConditionRefusal::kNone;
  std::size_t refusedVia = 0;       // with kViaClosed: which via place, from 1
  Json conditions;                  // ConditionsJson of the conditions searched with
  int16_t cutShort = kNotCutShort;  // SearchOverflow: why the search stopped early, if it did
  bool limitCutShort = false;       // a limit stopped it with more to explore (CutShortByLimit)
  std::vector<ShownRoute> shown;
};

// Does what a user of the windows does: an opener and a pick for the query's origin, another
// for its destination (both must be set), the route count and options on the main window, the
// search button, and a click on each route's row in the found-routes list (only route
// `options.detail` unless it is kEveryRoute), the conditions set as in the 探索条件 window.
// Leaves `program` as the windows would leave it, the query its current one.
RouteAnswer AnswerRoute(Program& program, const RouteQuery& query,
                        const RouteOptions& options = {});

// What sorvela-cli route prints for an answer: the found-routes rows, the count and the status;
// then for each shown route a blank line, "route K", its rows, the route window's heads and
// its summary.
std::string RenderText(const RouteAnswer& answer);
Json RenderJson(const RouteAnswer& answer);

}  // namespace sorvela
