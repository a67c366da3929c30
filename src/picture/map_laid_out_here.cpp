// Laying the network map out in this process, in either style, and drawing it.
#include "picture/map_laid_out_here.h"

#include <utility>

#include "map/layout_in_style.h"

namespace sorvela {

std::optional<MapPositions> PositionsFor(const MapRequest& request) {
  if (std::optional<MapPositions> cached = CachedPositions(request)) {
    return cached;
  }
  std::optional<LaidOutPlaces> places = LayOutInStyle(request.graph, request.style, request.engine);
  if (!places) {
    return std::nullopt;
  }
  CacheLayout(request, *places);
  return MapPositions{std::move(*places), false};
}

std::optional<NetworkMap> MapOfNetwork(const Network& network, std::string_view operatorName,
                                       MapStyle style) {
  const MapRequest request = PrepareMap(network, operatorName, style, {});
  const std::optional<MapPositions> positions = PositionsFor(request);
  if (!positions) {
    return std::nullopt;
  }
  return FinishMap(network, request, *positions);
}

}  // namespace sorvela
