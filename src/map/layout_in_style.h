// Laying the network's graph out in either style, as the layout's child process and the command
// line's export do it: Graphviz linked in.
#pragma once

#include <optional>

#include "map/layout_cache.h"
#include "map/map_geometry.h"
#include "map/network_graph.h"

namespace sorvela {

// Schematic (runs contracted, routed on an octilinear grid, with the corners along each edge) or
// by the force layout of every place with `engine`; nullopt when Graphviz fails.
std::optional<LaidOutPlaces> LayOutInStyle(const NetworkGraph& graph, MapStyle style,
                                           LayoutEngine engine);

}  // namespace sorvela
