// A ranked search as the rider's windows and the command line ask it.
#include "core/search/ranked_answer.h"

#include <algorithm>

namespace sorvela {
namespace {

std::vector<StationRef> OpenStations(const std::vector<StationRef>& stations,
                                     const StationSet& closed) {
  std::vector<StationRef> open;
  for (const StationRef& ref : stations) {
    if (!closed.Contains(ref.line, ref.station)) {
      open.push_back(ref);
    }
  }
  return open;
}

RankedAnswer Refused(SearchState& shown, ConditionRefusal refusal, std::size_t via = 0) {
  WriteRankedRoutes({}, shown);
  RankedAnswer answer;
  answer.view = MakeFoundRoutesView(shown);
  answer.view.statusText = RefusalText(refusal);
  answer.refusal = refusal;
  answer.refusedVia = via;
  return answer;
}

}  // namespace

std::vector<StationRef> LandmarkStations(const Network& network, int16_t landmark) {
  return StationsOf(network, ConditionPlace::Landmark(landmark));
}

RankedAnswer RunRankedSearch(const Network& network, const std::vector<StationRef>& origins,
                             const std::vector<StationRef>& destinations, SearchState& shown,
                             SearchKind kind, int16_t count, const SearchConditions& conditions) {
  if (!ViaPlacesFit(conditions.via.size())) {
    return Refused(shown, ConditionRefusal::kTooManyVia);
  }
  const StationSet closed = ClosedStations(network, conditions);
  const StationSet barred = BarredStations(network, conditions);
  RankedQuery query;
  query.origins = OpenStations(origins, closed);
  query.destinations = OpenStations(destinations, closed);
  if (query.origins.empty() && !origins.empty()) {
    return Refused(shown, ConditionRefusal::kOriginClosed);
  }
  if (query.destinations.empty() && !destinations.empty()) {
    return Refused(shown, ConditionRefusal::kDestinationClosed);
  }
  for (std::size_t v = 0; v < conditions.via.size(); ++v) {
    std::vector<StationRef> place = OpenStations(StationsOf(network, conditions.via[v]), closed);
    if (place.empty()) {
      return Refused(shown, ConditionRefusal::kViaClosed, v + 1);
    }
    query.via.push_back(std::move(place));
  }
  query.closed = &closed;
  query.barred = &barred;
  query.kind = kind;
  query.count = count <= 0 ? kMaxFoundRoutes : std::min<int>(count, kMaxFoundRoutes);

  RankedAnswer answer;
  answer.routes = FindRankedRoutes(network, query);
  WriteRankedRoutes(answer.routes, shown);
  // Those the list cannot show are not the answer's.
  answer.routes.erase(std::remove_if(answer.routes.begin(), answer.routes.end(),
                                     [](const RankedRoute& route) {
                                       return route.stops.size() >
                                              static_cast<std::size_t>(kMaxRouteStops);
                                     }),
                      answer.routes.end());
  answer.view = MakeFoundRoutesView(shown);
  return answer;
}

}  // namespace sorvela
