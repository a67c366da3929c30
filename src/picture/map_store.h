// The network map's layout, read from the cache when the same set was laid out before in the
// same style, else taken from a layout's answer and cached: $XDG_CACHE_HOME/sorvela (or
// ~/.cache/sorvela), one file per set and style. Laying out is not done here (no Graphviz).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/network_tables.h"
#include "map/layout_cache.h"
#include "map/map_drawing.h"
#include "map/map_geometry.h"
#include "map/network_graph.h"

namespace sorvela {

// $XDG_CACHE_HOME/sorvela when that is an absolute path, else $HOME/.cache/sorvela; empty when
// neither can be had (then nothing is cached).
std::filesystem::path LayoutCacheDirectory();

// Everything a layout needs, copied from the tables, so that it can run on another thread while
// the tables change.
struct MapRequest {
  NetworkGraph graph;
  MapStyle style = MapStyle::kSchematic;
  LayoutEngine engine = LayoutEngine::kNeato;
  uint64_t key = 0;
  std::filesystem::path cacheDirectory;
};
MapRequest PrepareMap(const Network& network, std::string_view operatorName = {},
                      MapStyle style = MapStyle::kSchematic,
                      std::filesystem::path cacheDirectory = LayoutCacheDirectory());
// Whether the request's key is still the one the network and its style would give.
bool StillFor(const MapRequest& request, const Network& network, std::string_view operatorName);

struct MapPositions {
  LaidOutPlaces places;
  bool fromCache = false;
};
// The cached layout of the request's key, when there is a sound one.
std::optional<MapPositions> CachedPositions(const MapRequest& request);
// The positions of `entry`, a layout cache entry (as the layout's child process answers), when it
// is a sound one for the request; then it is cached too.
std::optional<MapPositions> TakeLayoutAnswer(const MapRequest& request, std::string_view entry);
// Caches `places`, laid out for the request (a cache that cannot be written costs the next
// start the layout again, nothing more).
void CacheLayout(const MapRequest& request, const LaidOutPlaces& places);

// The map as drawn, once its positions are known; on the thread that owns the tables.
struct NetworkMap {
  NetworkGraph graph;
  MapGeometry geometry;
  MapDrawing drawing;
  MapStyle style = MapStyle::kSchematic;
  bool fromCache = false;
};
NetworkMap FinishMap(const Network& network, const MapRequest& request,
                     const MapPositions& positions);

}  // namespace sorvela
