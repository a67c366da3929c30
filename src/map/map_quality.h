// How schematic a drawn map is: the share of its line segments that run on one of the eight
// directions (0°, 45°, 90°, …), how often they bend, how often two lines' strokes cross, how many
// names overlap, how evenly the stations are spaced, and how many stations share a spot.
#pragma once

#include <cstddef>

#include "map/map_drawing.h"

namespace sorvela {

struct DrawingQuality {
  std::size_t segments = 0;     // of every line, between two of its points that differ
  double octilinearShare = 0;   // within `degrees` of the nearest of the eight directions
  std::size_t sharedSpots = 0;  // stations of different places closer than a point
  // Turns of more than `degrees` along the lines' paths, at stations or between them.
  std::size_t bends = 0;
  // Strokes of two lines that cross, not where they meet at a shared point.
  std::size_t strokeCrossings = 0;
  std::size_t labelOverlaps = 0;  // pairs of station names drawn over each other
  // The spread of the distances between neighbouring stations along the lines, as the standard
  // deviation over the mean: 0 for stations evenly spaced.
  double distanceSpread = 0;
};

DrawingQuality MeasureDrawing(const MapDrawing& drawing, double degrees = 1);

}  // namespace sorvela
