// A schematic layout of the network's graph: the runs of stations between interchanges and line
// ends contracted into skeleton edges, the skeleton given rough positions by Graphviz, each
// skeleton edge routed on an octilinear grid (0°, 45°, 90°), the contracted stations evenly
// along their route.
#pragma once

#include <optional>

#include "map/network_graph.h"
#include "map/schematic_skeleton.h"

namespace sorvela {

// The least distance between two grid lines, in the layout's points; more where a run's
// stations need the room.
inline constexpr double kSchematicCell = 24;

// nullopt when Graphviz cannot lay the skeleton out.
std::optional<SchematicLayout> LayOutSchematic(const NetworkGraph& graph);

}  // namespace sorvela
