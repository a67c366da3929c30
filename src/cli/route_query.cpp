// A route query through the same core calls that the windows' handlers make.
#include "cli/route_query.h"

#include "core/pickers/endpoint_picking.h"
#include "core/search/search_command.h"

namespace sorvela {
namespace {

// A pick from the station picker, or from the landmark picker under the landmark's own name.
void Pick(Program& program, const Place& place) {
  if (place.IsLandmark()) {
    PickLandmark(program.endpoints, program.network, place.landmark,
                 program.network.Landmarks[static_cast<std::size_t>(place.landmark)].LandmarkName);
  } else {
    PickStation(program.endpoints, program.network, place.line, place.station);
  }
}

}  // namespace

RouteAnswer AnswerRoute(Program& program, const Place& from, const Place& to,
                        const RouteOptions& options) {
  // The labels of the origin/destination window say which endpoint the next pick sets.
  ClickEndpointLabel(program.endpoints, Endpoint::kOrigin);
  Pick(program, from);
  ClickEndpointLabel(program.endpoints, Endpoint::kDestination);
  Pick(program, to);
  program.Multiplicity = options.count;

  RouteAnswer answer;
  answer.found = RunSearchCommand(program.network, program.endpoints, program.search,
                                  program.Multiplicity, options.kind, options.mode);
  for (int16_t k = 1; k <= program.search.FoundCount; ++k) {
    if (options.detail != kEveryRoute && options.detail != k) {
      continue;
    }
    const std::optional<RouteDetailView> view = SelectFoundRoute(
        program.network, program.endpoints, program.search, k - 1, program.RoutePath);
    if (!view) {
      continue;
    }
    ShownRoute shown{.number = k, .stops = {}, .view = *view};
    const int16_t stopCount = program.search.FoundRoutes[static_cast<std::size_t>(k)].Depth;
    for (int16_t i = 1; i <= stopCount; ++i) {
      shown.stops.push_back(program.RoutePath[static_cast<std::size_t>(i)]);
    }
    answer.shown.push_back(std::move(shown));
  }
  return answer;
}

std::string RouteAnswerText(const RouteAnswer& answer) {
  std::string text = FoundRoutesText(answer.found);
  for (const ShownRoute& shown : answer.shown) {
    text += "\nroute " + std::to_string(shown.number) + "\n";
    text += RouteDetailText(shown.view);
  }
  return text;
}

}  // namespace sorvela
