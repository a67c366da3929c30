// The network map's layout, read from the cache when the same set was laid out before, else
// laid out and cached: $XDG_CACHE_HOME/sorvela (or ~/.cache/sorvela), one file per set.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/network_tables.h"
#include "map/map_drawing.h"
#include "map/map_layout.h"
#include "map/network_graph.h"

namespace sorvela {

// $XDG_CACHE_HOME/sorvela when that is an absolute path, else $HOME/.cache/sorvela; empty when
// neither can be had (then nothing is cached).
std::filesystem::path LayoutCacheDirectory();

// Everything a layout needs, copied from the tables, so that it can run on another thread while
// the tables change.
struct MapRequest {
  NetworkGraph graph;
  LayoutEngine engine = LayoutEngine::kNeato;
  uint64_t key = 0;
  std::filesystem::path cacheDirectory;
};
MapRequest PrepareMap(const Network& network, std::string_view operatorName = {},
                      std::filesystem::path cacheDirectory = LayoutCacheDirectory());

struct MapPositions {
  std::vector<MapPoint> placeAt;
  bool fromCache = false;
};
// Reads the cached layout of the request's key, or lays the graph out and caches it. Safe on
// any thread; nullopt when Graphviz fails.
std::optional<MapPositions> PositionsFor(const MapRequest& request);

// The map as drawn, once its positions are known; on the thread that owns the tables.
struct NetworkMap {
  NetworkGraph graph;
  MapGeometry geometry;
  MapDrawing drawing;
  bool fromCache = false;
};
NetworkMap FinishMap(const Network& network, const MapRequest& request,
                     const MapPositions& positions);

// All at once on this thread: what the command line does.
std::optional<NetworkMap> MapOfNetwork(const Network& network, std::string_view operatorName = {});

}  // namespace sorvela
