// Where the station names go on a drawn map: beside their marks, clear of each other, of the
// marks and of the lines where there is room; interchanges and line ends first, longer names
// before shorter.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/network/network_tables.h"
#include "map/map_drawing.h"

namespace sorvela {

// The names' height in the map's points, as the pictures draw them at zoom 1.
inline constexpr double kLabelPoints = 6;

// The width of `name` (UTF-8) in the map's points: a full-width character is as wide as the
// names are high, an ASCII or half-width katakana one half as wide.
double LabelWidth(std::string_view name);

struct LabelBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};
// At its `labelAt`, or where the names go unplaced.
LabelBox LabelBoxOf(const MapDrawing::Station& station);
bool Overlap(const LabelBox& a, const LabelBox& b);

// For each drawn station, whether it is an interchange or a line's end: named first, and shown
// from the map's first zoom.
std::vector<bool> NamedFirst(const Network& network, const MapDrawing& drawing);

// Sets each named station's `labelAt`, and the drawing's `labelsPlaced`.
void PlaceLabels(const Network& network, MapDrawing& drawing);

// Pairs of drawn names that overlap.
std::size_t LabelOverlaps(const MapDrawing& drawing);

}  // namespace sorvela
