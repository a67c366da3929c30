// The rules of a route query's parts.
#include "core/search/route_query.h"

#include <algorithm>

#include "core/window_texts.h"

namespace sorvela {

std::vector<StationRef> StationsOf(const Network& network, const Place& place) {
  if (place.IsGroup()) {
    return place.group;
  }
  if (place.IsLandmark()) {
    return StationsOf(network, ConditionPlace::Landmark(place.landmark));
  }
  return {StationRef{place.line, place.station}};
}

std::string MergeTypedVia(SearchConditions& conditions, const ConditionPlace& typed) {
  std::vector<ConditionPlace>& via = conditions.via;
  if (std::find(via.begin(), via.end(), typed) != via.end()) {
    return {};
  }
  if (!ViaPlacesFit(via.size() + 1)) {
    return std::string(kViaLabel) + ": " + ViaLimitText(kMaxViaPlaces);
  }
  via.insert(via.begin(), typed);
  return {};
}

}  // namespace sorvela
