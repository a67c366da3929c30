// Route detail: rebuilding a found route into RoutePath, marking its end transfers, and its texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/display_limit.h"
#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/route_path.h"
#include "core/search/search_state.h"

namespace sorvela {

// Screen texts of the route detail window.
inline constexpr std::string_view kResultCaption = "結果";
inline constexpr std::string_view kOperatorLineStationHeads = "    鉄道    路線     駅   ";
inline constexpr std::string_view kLandmarkRowIndent = "     ";

// What the route detail window shows: the rows of its list and the summary under the heads.
struct RouteDetailView {
  std::vector<std::string> rows;
  std::string summary;
  // The three numbers of the summary: operators, lines and stations of the route.
  int16_t operatorCount = 0;
  int16_t lineCount = 0;
  int16_t stationCount = 0;

  friend bool operator==(const RouteDetailView&, const RouteDetailView&) = default;
};

// Writes the stops of FoundRoutes(route) into routePath entries 1..Depth, origin first: the end
// record, then the record named by the absolute value of each Parent, stopping by count.
// Returns the number of stops, or 0 (routePath untouched) when route is not one of
// 1..FoundCount or its chain leaves the tables; entries above the count keep what they held.
int16_t RebuildRoute(const SearchState& search, int16_t route, RoutePathTable& routePath);

// Sets ChangeHere of stops 1..N: 1 on the first (last) stop when it shares a transfer point
// with the second (second to last), 0 everywhere else. Does nothing unless 2 <= N <= 200.
void MarkRouteChanges(int16_t N, const Network& network, RoutePathTable& routePath);

// The rows and summary of stops 1..stopCount of routePath, as marked by MarkRouteChanges, with
// the names looked up in network now. Landmark endpoints add a row before and after the stops.
// Empty unless 2 <= stopCount <= 200. A row is cut to the display limit, unless `length` asks
// for the whole text.
RouteDetailView ListRoute(const Network& network, const Endpoints& endpoints,
                          const RoutePathTable& routePath, int16_t stopCount, TextLength length);

// The route window as plain text, each line ending in a newline: its rows, then the heads and
// the summary. What the window copies, and what the command line prints.
std::string RouteDetailText(const RouteDetailView& view);

// A selection of row `row` (0-based) of the found-routes list: rebuild, mark, list.
// Nothing when the row shows no found route.
std::optional<RouteDetailView> SelectFoundRoute(const Network& network, const Endpoints& endpoints,
                                                const SearchState& search, int row,
                                                RoutePathTable& routePath, TextLength length);

}  // namespace sorvela
