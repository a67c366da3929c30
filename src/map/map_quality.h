// How schematic a drawn map is: the share of its line segments that run on one of the eight
// directions (0°, 45°, 90°, …), and how many stations share a spot with another.
#pragma once

#include <cstddef>

#include "map/map_drawing.h"

namespace sorvela {

struct DrawingQuality {
  std::size_t segments = 0;     // of every line, between two of its points that differ
  double octilinearShare = 0;   // within `degrees` of the nearest of the eight directions
  std::size_t sharedSpots = 0;  // stations of different places closer than a point
};

DrawingQuality MeasureDrawing(const MapDrawing& drawing, double degrees = 1);

}  // namespace sorvela
