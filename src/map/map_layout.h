// Laying out the network's graph with Graphviz: the position of each place.
#pragma once

#include <optional>
#include <vector>

#include "map/map_geometry.h"
#include "map/network_graph.h"

namespace sorvela {

// The position of each place of `graph`, by its index; nullopt when Graphviz cannot lay it out.
// One layout runs at a time (Graphviz keeps global state); a second caller waits.
// `edgeInches`, when given, is the length each edge should have (neato follows it), in the order
// of graph.edges; otherwise every edge is half an inch.
std::optional<std::vector<MapPoint>> LayOutGraph(const NetworkGraph& graph, LayoutEngine engine,
                                                 const std::vector<double>& edgeInches = {});

}  // namespace sorvela
