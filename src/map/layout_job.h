// What the layout's child process reads (the graph's shape, the style and the engine) and how it is
// written and read back; the child answers with a layout cache entry (layout_cache.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "map/map_geometry.h"
#include "map/network_graph.h"

namespace sorvela {

// The graph as the layout needs it: the places' kinds and the edges; names stay behind.
struct LayoutJob {
  uint64_t key = 0;  // the cache key the answer is written for
  MapStyle style = MapStyle::kSchematic;
  LayoutEngine engine = LayoutEngine::kNeato;
  NetworkGraph graph;
};

std::string FormatLayoutJob(uint64_t key, const NetworkGraph& graph, MapStyle style,
                            LayoutEngine engine);
// nullopt for anything but a whole job: a wrong header, a count that does not match, an edge to a
// place that is not there, a missing end.
std::optional<LayoutJob> ParseLayoutJob(std::string_view text);

}  // namespace sorvela
