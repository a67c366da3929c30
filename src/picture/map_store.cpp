// The network map's layout from the cache or from Graphviz, and the map made from it.
#include "picture/map_store.h"

#include <cstdlib>

#include "map/layout_cache.h"
#include "map/schematic_drawing.h"
#include "map/schematic_layout.h"
#include "platform/user_state.h"

namespace sorvela {

std::filesystem::path LayoutCacheDirectory() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') {
    return std::filesystem::path(cache) / "sorvela";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::filesystem::path(home) / ".cache" / "sorvela";
  }
  return {};
}

MapRequest PrepareMap(const Network& network, std::string_view operatorName,
                      std::filesystem::path cacheDirectory) {
  MapRequest request;
  request.graph = BuildNetworkGraph(network, operatorName);
  request.engine = EngineFor(request.graph);
  request.key = LayoutKey(network, operatorName, request.engine);
  request.cacheDirectory = std::move(cacheDirectory);
  return request;
}

std::optional<MapPositions> CachedPositions(const MapRequest& request) {
  const std::optional<std::string> cached =
      ReadStateFile(request.cacheDirectory, LayoutFileName(request.key));
  if (!cached) {
    return std::nullopt;
  }
  std::optional<std::vector<MapPoint>> placeAt =
      ParseLayout(*cached, request.key, request.graph.places.size());
  if (!placeAt) {
    return std::nullopt;
  }
  return MapPositions{std::move(*placeAt), true};
}

std::optional<MapPositions> TakeLayoutAnswer(const MapRequest& request, std::string_view entry) {
  std::optional<std::vector<MapPoint>> placeAt =
      ParseLayout(entry, request.key, request.graph.places.size());
  if (!placeAt) {
    return std::nullopt;
  }
  // A cache that cannot be written costs the next start the layout again, nothing more.
  WriteStateFile(request.cacheDirectory, LayoutFileName(request.key), entry);
  return MapPositions{std::move(*placeAt), false};
}

std::optional<MapPositions> PositionsFor(const MapRequest& request) {
  if (std::optional<MapPositions> cached = CachedPositions(request)) {
    return cached;
  }
  std::optional<std::vector<MapPoint>> placeAt = LayOutGraph(request.graph, request.engine);
  if (!placeAt) {
    return std::nullopt;
  }
  WriteStateFile(request.cacheDirectory, LayoutFileName(request.key),
                 FormatLayout(request.key, *placeAt));
  return MapPositions{std::move(*placeAt), false};
}

NetworkMap FinishMap(const Network& network, const MapRequest& request,
                     const MapPositions& positions) {
  NetworkMap map;
  map.graph = request.graph;
  map.geometry = PlaceOnMap(network, map.graph, positions.placeAt);
  map.drawing = DrawMap(network, map.graph, map.geometry);
  map.fromCache = positions.fromCache;
  return map;
}

std::optional<NetworkMap> SchematicMapOf(const Network& network, std::string_view operatorName) {
  NetworkMap map;
  map.graph = BuildNetworkGraph(network, operatorName);
  const std::optional<SchematicLayout> layout = LayOutSchematic(map.graph);
  if (!layout) {
    return std::nullopt;
  }
  SchematicMap drawn = DrawSchematicMap(network, map.graph, *layout);
  map.geometry = std::move(drawn.geometry);
  map.drawing = std::move(drawn.drawing);
  return map;
}

std::optional<NetworkMap> MapOfNetwork(const Network& network, std::string_view operatorName) {
  const MapRequest request = PrepareMap(network, operatorName);
  const std::optional<MapPositions> positions = PositionsFor(request);
  if (!positions) {
    return std::nullopt;
  }
  return FinishMap(network, request, *positions);
}

}  // namespace sorvela
