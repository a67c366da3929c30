// The pictures as file contents, drawn without a display: for the command line's export, whose
// own code stays free of Qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/display/route_diagram.h"
#include "map/map_drawing.h"

namespace sorvela {

enum class PictureFormat : int8_t { kPng, kSvg };

// The bytes of a PNG or SVG file of the route diagram or of the map (with `route` drawn over
// it when it has two points or more). Creates an offscreen application for the painter when
// the process has none.
std::string RouteDiagramFile(const RouteDiagram& diagram, PictureFormat format);
std::string NetworkMapFile(const MapDrawing& drawing, const std::vector<MapPoint>& route,
                           PictureFormat format);

}  // namespace sorvela
