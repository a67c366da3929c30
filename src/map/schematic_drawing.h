// The schematic map drawn: the same drawing as the force layout's, each line's polyline running
// through the corners of its routes between its stations, interchanges as one mark.
#pragma once

#include "core/network/network_tables.h"
#include "map/map_drawing.h"
#include "map/network_graph.h"
#include "map/schematic_layout.h"

namespace sorvela {

struct SchematicMap {
  MapGeometry geometry;
  MapDrawing drawing;
};

// The branches of each interchange on its one spot; each line through its routes' corners.
SchematicMap DrawSchematicMap(const Network& network, const NetworkGraph& graph,
                              const SchematicLayout& layout);

}  // namespace sorvela
