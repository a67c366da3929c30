// A route query through the same core calls that the windows' handlers make, and its outputs.
#include "cli/route_query.h"

#include "cli/route_conditions.h"
#include "core/pickers/place_resolver.h"
#include "core/search/ranked_answer.h"

namespace sorvela {
namespace {

ConditionedSearchResult Search(Program& program, const RouteOptions& options) {
  const RouteQuery& query = program.query;
  if (!options.ranked) {
    return RunSearchWithConditions(program.network, program.endpoints, program.search,
                                   query.Multiplicity, query.kind, query.mode, query.conditions);
  }
  RankedAnswer ranked =
      RunRankedSearch(program.network, StationsOf(program.network, *query.origin),
                      StationsOf(program.network, *query.destination), program.search, query.kind,
                      query.Multiplicity, query.conditions);
  return {std::move(ranked.view), ranked.refusal, ranked.refusedVia};
}

// Replaces the indices of a stop with names, so the renderers can do without the network. The
// stop's line and station must be valid indices, as they are used unchecked. ChangeHere is a
// number, and only 1 counts as a change.
ShownStop MakeShownStop(const Network& network, const RouteStop& stop) {
  const LineRecord& line = network.Lines[static_cast<std::size_t>(stop.Line)];
  return {.line = stop.Line,
          .station = stop.Station,
          .changeHere = stop.ChangeHere == 1,
          .operatorName = line.OperatorName,
          .lineName = line.LineName,
          .stationName = line.StationName[static_cast<std::size_t>(stop.Station)]};
}

// How the search ended, by name: a limit only where it cut the search short; a search that
// exhausted the network is "no-route" without a route, whichever code it ended with.
std::string_view OutcomeName(int16_t code, bool cutShort, bool found) {
  // The code is read only when the limit cut the search short, because a limit code can also
  // remain from a search that had nothing left to find. With kLevelLimit and no route, the result
  // is "level-limit" if cut short and "no-route" if not.
  if (!cutShort) {
    return found ? "complete" : "no-route";
  }
  switch (code) {
    case kLevelLimit:
      return "level-limit";
    case kSearchRecordsFull:
      return "search-records-full";
    case kXferRecordsFull:
      return "transfer-records-full";
    default:
      break;
  }
  return "complete";
}

// "place" and "text" are present for each kind of end; the other keys tell the kinds apart. A
// group of two stations gets "stations" with two entries, a landmark gets "landmark", and a single
// station gets "line" and "station".
Json RouteEndJson(const RouteEnd& end) {
  Json json = {{"place", PlaceIndexText(end.place)}, {"text", end.text}};
  if (end.place.IsGroup()) {
    Json stations = Json::array();
    for (const StationRef& ref : end.place.group) {
      stations.push_back({{"line", ref.line}, {"station", ref.station}});
    }
    json["stations"] = stations;
  } else if (end.place.IsLandmark()) {
    json["landmark"] = end.place.landmark;
  } else {
    json["line"] = end.place.line;
    json["station"] = end.place.station;
  }
  return json;
}

// Returns just the keys "stops" and "detail", which RenderJson merges into the object of the
// route, so neither may clash with the keys set there.
Json ShownRouteJson(const ShownRoute& shown) {
  Json stops = Json::array();
  for (const ShownStop& stop : shown.stops) {
    stops.push_back({{"line", stop.line},
                     {"station", stop.station},
                     {"operatorName", stop.operatorName},
                     {"lineName", stop.lineName},
                     {"stationName", stop.stationName},
                     {"changeHere", stop.changeHere}});
  }
  return {{"stops", stops},
          {"detail",
           {{"rows", shown.view.rows},
            {"heads", kOperatorLineStationHeads},
            {"summary", shown.view.summary},
            {"operators", shown.view.operatorCount},
            {"lines", shown.view.lineCount},
            {"stations", shown.view.stationCount}}}};
}

}  // namespace

RouteAnswer AnswerRoute(Program& program, const RouteQuery& query, const RouteOptions& options) {
  const Place& from = *query.origin;
  const Place& to = *query.destination;
  // The labels of the origin/destination window say which endpoint the next pick sets.
  PickEnds(program.endpoints, program.network, from, to);
  program.query = query;

  const ConditionedSearchResult result = Search(program, options);
  RouteAnswer answer{.from = {from, PlaceText(program.network, from)},
                     .to = {to, PlaceText(program.network, to)},
                     .query = query,
                     .options = options,
                     .found = result.view,
                     .depths = {},
                     .transfers = {},
                     .refusal = result.refusal,
                     .refusedVia = result.refusedVia,
                     .conditions = ConditionsJson(program.network, program.query.conditions),
                     .cutShort = program.search.SearchOverflow,
                     .limitCutShort = CutShortByLimit(program.search),
                     .shown = {}};
  for (int16_t k = 1; k <= program.search.FoundCount; ++k) {
    const int16_t stopCount = program.search.FoundRoutes[static_cast<std::size_t>(k)].Depth;
    answer.depths.push_back(stopCount);
    answer.transfers.push_back(RouteTransfers(program.search, k));
    if (options.detail != kEveryRoute && options.detail != k) {
      continue;
    }
    const std::optional<RouteDetailView> view =
        SelectFoundRoute(program.network, program.endpoints, program.search, k - 1,
                         program.RoutePath, TextLength::kWhole);
    if (!view) {
      continue;
    }
    ShownRoute shown{.number = k, .stops = {}, .view = *view};
    for (int16_t i = 1; i <= stopCount; ++i) {
      shown.stops.push_back(
          MakeShownStop(program.network, program.RoutePath[static_cast<std::size_t>(i)]));
    }
    answer.shown.push_back(std::move(shown));
  }
  return answer;
}

// The list of found routes comes first, then a blank line and a heading before the details of each
// shown route. The heading uses the route's own number, so --detail 2 prints "route 2" although it
// is the only one shown.
std::string RenderText(const RouteAnswer& answer) {
  std::string text = FoundRoutesText(answer.found);
  for (const ShownRoute& shown : answer.shown) {
    text += "\nroute " + std::to_string(shown.number) + "\n";
    text += RouteDetailText(shown.view);
  }
  return text;
}

Json RenderJson(const RouteAnswer& answer) {
  Json routes = Json::array();
  for (std::size_t k = 0; k < answer.depths.size(); ++k) {
    const auto number = static_cast<int16_t>(k + 1);
    Json route = {{"number", number},
                  {"depth", answer.depths[k]},
                  {"transfers", answer.transfers[k]},
                  {"row", answer.found.rows[k]}};
    for (const ShownRoute& shown : answer.shown) {
      if (shown.number == number) {
        route.update(ShownRouteJson(shown));
      }
    }
    routes.push_back(std::move(route));
  }
  return {{"from", RouteEndJson(answer.from)},
          {"to", RouteEndJson(answer.to)},
          {"kind", ChoiceName(kSearchKindNames, answer.query.kind)},
          {"mode", ChoiceName(kRouteModeNames, answer.query.mode)},
          {"count", answer.query.Multiplicity},
          {"ranked", answer.options.ranked},
          {"conditions", answer.conditions},
          {"found",
           {{"rows", answer.found.rows},
            {"countText", answer.found.countText},
            {"statusText", answer.found.statusText}}},
          {"foundCount", answer.depths.size()},
          {"outcome", OutcomeName(answer.cutShort, answer.limitCutShort, !answer.depths.empty())},
          {"routes", routes}};
}

}  // namespace sorvela
