// The schematic map drawn: the same drawing as the force layout's, each line's polyline running
// through the corners of its routes between its stations, the lines that share a route drawn
// side by side, interchanges as one mark spanning their strokes.
#pragma once

#include <cstddef>

#include "core/network/network_tables.h"
#include "map/map_drawing.h"
#include "map/network_graph.h"
#include "map/schematic_skeleton.h"

namespace sorvela {

// From the centre of one line's stroke to the next's where lines run side by side.
inline constexpr double kStrokeGap = 3;

struct SchematicMap {
  MapGeometry geometry;
  MapDrawing drawing;
  // Pairs of lines that go on together from one route to the next at an interchange and swap
  // sides there.
  std::size_t strokeCrossings = 0;
};

// The branches of each interchange on its one spot; each line through its routes' corners, moved
// aside by its place among the lines of each route, in one order along the route.
SchematicMap DrawSchematicMap(const Network& network, const NetworkGraph& graph,
                              const SchematicLayout& layout);

}  // namespace sorvela
