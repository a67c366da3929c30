// Measuring a drawn map's segments and station spots.
#include "map/map_quality.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sorvela {
namespace {

// Degrees from `a` to `b` off the nearest multiple of 45°.
double OffOctilinear(MapPoint a, MapPoint b) {
  const double degrees = std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi;
  const double off = std::fmod(std::abs(degrees), 45.0);
  return std::min(off, 45.0 - off);
}

std::size_t SharedSpots(const MapDrawing& drawing) {
  std::vector<MapPoint> spots;
  for (const MapDrawing::Station& station : drawing.stations) {
    spots.push_back(station.at);
  }
  std::sort(spots.begin(), spots.end(),
            [](MapPoint a, MapPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  // The branches of one transfer point share its spot in a schematic drawing: one is counted.
  spots.erase(std::unique(spots.begin(), spots.end()), spots.end());
  std::size_t shared = 0;
  for (std::size_t i = 0; i < spots.size(); ++i) {
    for (std::size_t j = i + 1; j < spots.size() && spots[j].x - spots[i].x < 1; ++j) {
      shared += std::hypot(spots[j].x - spots[i].x, spots[j].y - spots[i].y) < 1 ? 1 : 0;
    }
  }
  return shared;
}

}  // namespace

DrawingQuality MeasureDrawing(const MapDrawing& drawing, double degrees) {
  DrawingQuality quality;
  std::size_t octilinear = 0;
  for (const MapDrawing::Line& line : drawing.lines) {
    for (std::size_t i = 1; i < line.points.size(); ++i) {
      if (line.points[i] == line.points[i - 1]) {
        continue;
      }
      ++quality.segments;
      octilinear += OffOctilinear(line.points[i - 1], line.points[i]) <= degrees ? 1 : 0;
    }
  }
  quality.octilinearShare = quality.segments == 0 ? 1
                                                  : static_cast<double>(octilinear) /
                                                        static_cast<double>(quality.segments);
  quality.sharedSpots = SharedSpots(drawing);
  return quality;
}

}  // namespace sorvela
