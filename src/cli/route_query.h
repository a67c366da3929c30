// A route query as the windows answer it: pick both places, search, show each found route.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/place_syntax.h"
#include "core/display/route_detail.h"
#include "core/display/route_path.h"
#include "core/program.h"
#include "core/search/found_routes_view.h"
#include "core/search/search_state.h"

namespace sorvela {

// Every found route, for RouteOptions::detail.
inline constexpr int16_t kEveryRoute = 0;

// The main window's settings for one search, starting from those a start gives.
struct RouteOptions {
  SearchKind kind = kStartSettings.kind;
  RouteMode mode = kStartSettings.mode;
  int16_t count = kStartSettings.routeCount;  // Multiplicity, 0..10
  int16_t detail = kEveryRoute;               // or the one route (from 1) to show
};

// One route as the route window shows it after its row was selected in the found-routes list.
struct ShownRoute {
  int16_t number = 0;            // its row in the found-routes list, from 1
  std::vector<RouteStop> stops;  // RoutePath 1..N, origin first, with the change marks
  RouteDetailView view;          // the rows of List1 and the summary of Label2
};

struct RouteAnswer {
  FoundRoutesView found;  // the rows of List1, Label1 and Label2 of the found-routes window
  std::vector<ShownRoute> shown;
};

// Does what a user of the windows does: an opener and a pick for `from` (origin), another for
// `to` (destination), the route count and options on the main window, the search button, and
// a click on each route's row in the found-routes list (only route `options.detail` unless it
// is kEveryRoute). Leaves `program` as the windows would leave it.
RouteAnswer AnswerRoute(Program& program, const Place& from, const Place& to,
                        const RouteOptions& options);

// What sorvela-cli route prints for an answer: the found-routes rows, Label1 and Label2; then
// for each shown route a blank line, "route K", its rows, the route window's heads and its
// summary.
std::string RouteAnswerText(const RouteAnswer& answer);

}  // namespace sorvela
