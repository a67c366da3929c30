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
// The cached layout of the request's key, when there is a sound one.
std::optional<MapPositions> CachedPositions(const MapRequest& request);
// The positions of `entry`, a layout cache entry (as the layout's child process answers), when it
// is a sound one for the request; then it is cached too.
std::optional<MapPositions> TakeLayoutAnswer(const MapRequest& request, std::string_view entry);
// Reads the cached layout of the request's key, or lays the graph out in this process and
// caches it; nullopt when Graphviz fails.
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

// The schematic map of the network (or of one operator's lines), laid out on this thread: runs
// contracted, routed on an octilinear grid; nullopt when Graphviz fails on its skeleton.
std::optional<NetworkMap> SchematicMapOf(const Network& network,
                                         std::string_view operatorName = {});

// All at once on this thread: what the command line does.
std::optional<NetworkMap> MapOfNetwork(const Network& network, std::string_view operatorName = {});

}  // namespace sorvela
