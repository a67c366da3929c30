// The network map's layout from the cache or a layout's answer, and the map made from it.
#include "picture/map_store.h"

#include <cstdlib>

#include "map/layout_cache.h"
#include "map/schematic_drawing.h"
#include "platform/user_state.h"

namespace sorvela {
namespace {

// A schematic layout gives the corners along every edge; a force layout none.
std::size_t BentEdgeCount(const MapRequest& request) {
  return request.style == MapStyle::kSchematic ? request.graph.edges.size() : 0;
}

}  // namespace

// Produces a drawn network map in three steps, which MapOfNetwork runs in a row. PrepareMap builds
// the graph and its cache key, PositionsFor finds a position for each place, and FinishMap turns
// positions into geometry and drawing. The first and last steps read the tables; the middle one
// needs only the request.
std::filesystem::path LayoutCacheDirectory() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // The test for a leading slash also turns away an empty value, so both fall through to HOME.
  if (cache != nullptr && cache[0] == '/') {
    return std::filesystem::path(cache) / "sorvela";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::filesystem::path(home) / ".cache" / "sorvela";
  }
  return {};
}

MapRequest PrepareMap(const Network& network, std::string_view operatorName, MapStyle style,
                      std::filesystem::path cacheDirectory) {
  MapRequest request;
  request.graph = BuildNetworkGraph(network, operatorName);
  request.style = style;
  request.engine = EngineFor(request.graph);
  request.key = LayoutKey(network, operatorName, style, request.engine);
  request.cacheDirectory = std::move(cacheDirectory);
  return request;
}

bool StillFor(const MapRequest& request, const Network& network, std::string_view operatorName) {
  return LayoutKey(network, operatorName, request.style, request.engine) == request.key;
}

std::optional<MapPositions> CachedPositions(const MapRequest& request) {
  const std::optional<std::string> cached =
      ReadStateFile(request.cacheDirectory, LayoutFileName(request.key));
  if (!cached) {
    return std::nullopt;
  }
  std::optional<LaidOutPlaces> places =
      ParseLayout(*cached, request.key, request.graph.places.size(), BentEdgeCount(request));
  if (!places) {
    return std::nullopt;
  }
  return MapPositions{std::move(*places), true};
}

std::optional<MapPositions> TakeLayoutAnswer(const MapRequest& request, std::string_view entry) {
  std::optional<LaidOutPlaces> places =
      ParseLayout(entry, request.key, request.graph.places.size(), BentEdgeCount(request));
  if (!places) {
    return std::nullopt;
  }
  // A cache that cannot be written costs the next start the layout again, nothing more.
  WriteStateFile(request.cacheDirectory, LayoutFileName(request.key), entry);
  return MapPositions{std::move(*places), false};
}

void CacheLayout(const MapRequest& request, const LaidOutPlaces& places) {
  WriteStateFile(request.cacheDirectory, LayoutFileName(request.key),
                 FormatLayout(request.key, places));
}

NetworkMap FinishMap(const Network& network, const MapRequest& request,
                     const MapPositions& positions) {
  NetworkMap map;
  map.graph = request.graph;
  if (request.style == MapStyle::kSchematic) {
    const SchematicLayout layout{positions.places.placeAt, positions.places.bendsAlong, {}};
    SchematicMap drawn = DrawSchematicMap(network, map.graph, layout);
    map.geometry = std::move(drawn.geometry);
    map.drawing = std::move(drawn.drawing);
  } else {
    map.geometry = PlaceOnMap(network, map.graph, positions.places.placeAt);
    map.drawing = DrawMap(network, map.graph, map.geometry);
  }
  map.style = request.style;
  map.fromCache = positions.fromCache;
  return map;
}

}  // namespace sorvela
