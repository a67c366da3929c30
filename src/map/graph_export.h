// The network written as a graph for other programs: DOT (Graphviz) and GraphML (Gephi, yEd).
#pragma once

#include <string>

#include "core/network/network_tables.h"
#include "map/map_geometry.h"

namespace sorvela {

// Each station is a node (named by its line and number, labelled with its name and its operator
// and line), each pair of neighbours on a line an edge of that line, each transfer point joins
// its branches with edges of kind "transfer", each landmark a node joined to its stations.
// With `geometry`, nodes carry the map's positions.
std::string NetworkDot(const Network& network, const MapGeometry* geometry = nullptr);
std::string NetworkGraphMl(const Network& network, const MapGeometry* geometry = nullptr);

}  // namespace sorvela
