// Measuring a drawn map's segments and station spots.
#include "map/map_quality.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "map/label_placement.h"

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

uint64_t SpotKey(MapPoint at) {
  return static_cast<uint64_t>(static_cast<uint32_t>(std::lround(at.x * 8))) << 32 |
         static_cast<uint32_t>(std::lround(at.y * 8));
}

double Turn(MapPoint a, MapPoint b, MapPoint c) {
  const double first = std::atan2(b.y - a.y, b.x - a.x);
  const double second = std::atan2(c.y - b.y, c.x - b.x);
  double turn = std::abs(second - first) * 180 / std::numbers::pi;
  return turn > 180 ? 360 - turn : turn;
}

std::size_t Bends(const MapDrawing& drawing, double degrees) {
  std::size_t bends = 0;
  for (const MapDrawing::Line& line : drawing.lines) {
    std::vector<MapPoint> points = line.points;
    points.erase(std::unique(points.begin(), points.end()), points.end());
    for (std::size_t i = 2; i < points.size(); ++i) {
      bends += Turn(points[i - 2], points[i - 1], points[i]) > degrees ? 1 : 0;
    }
  }
  return bends;
}

double Cross(MapPoint o, MapPoint a, MapPoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether the two segments cross at a point inside both (touching ends are not crossings).
std::optional<MapPoint> Crossing(MapPoint a, MapPoint b, MapPoint c, MapPoint d) {
  const double d1 = Cross(c, d, a);
  const double d2 = Cross(c, d, b);
  const double d3 = Cross(a, b, c);
  const double d4 = Cross(a, b, d);
  if (!((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) || !((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
    return std::nullopt;
  }
  const double t = d1 / (d1 - d2);
  return MapPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Each crossing counted once, in the bucket that holds it.
std::size_t StrokeCrossings(const MapDrawing& drawing) {
  struct Piece {
    std::size_t line;
    MapPoint a;
    MapPoint b;
  };
  std::vector<Piece> pieces;
  for (std::size_t l = 0; l < drawing.lines.size(); ++l) {
    const std::vector<MapPoint>& stroke = StrokeOf(drawing.lines[l]);
    for (std::size_t i = 1; i < stroke.size(); ++i) {
      if (!(stroke[i] == stroke[i - 1])) {
        pieces.push_back({l, stroke[i - 1], stroke[i]});
      }
    }
  }
  if (pieces.empty()) {
    return 0;
  }
  const double width = std::max(1.0, drawing.most.x - drawing.least.x);
  const double height = std::max(1.0, drawing.most.y - drawing.least.y);
  const double bucket =
      std::max(8.0, std::sqrt(width * height / static_cast<double>(pieces.size())));
  auto key = [](int64_t x, int64_t y) {
    return static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(y);
  };
  auto cell = [bucket](double v) { return static_cast<int64_t>(std::floor(v / bucket)); };
  std::unordered_map<uint64_t, std::vector<std::size_t>> in;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const Piece& piece = pieces[p];
    for (int64_t x = cell(std::min(piece.a.x, piece.b.x));
         x <= cell(std::max(piece.a.x, piece.b.x)); ++x) {
      for (int64_t y = cell(std::min(piece.a.y, piece.b.y));
           y <= cell(std::max(piece.a.y, piece.b.y)); ++y) {
        in[key(x, y)].push_back(p);
      }
    }
  }
  std::size_t crossings = 0;
  for (const auto& [where, here] : in) {
    for (std::size_t i = 0; i < here.size(); ++i) {
      for (std::size_t j = i + 1; j < here.size(); ++j) {
        const Piece& first = pieces[here[i]];
        const Piece& second = pieces[here[j]];
        if (first.line == second.line) {
          continue;
        }
        const std::optional<MapPoint> at = Crossing(first.a, first.b, second.a, second.b);
        crossings += at && key(cell(at->x), cell(at->y)) == where ? 1 : 0;
      }
    }
  }
  return crossings;
}

// Along each line's points, the path length from one station's spot to the next's.
double DistanceSpread(const MapDrawing& drawing) {
  std::unordered_set<uint64_t> stationSpots;
  for (const MapDrawing::Station& station : drawing.stations) {
    stationSpots.insert(SpotKey(station.at));
  }
  std::vector<double> distances;
  for (const MapDrawing::Line& line : drawing.lines) {
    double length = 0;
    for (std::size_t i = 1; i < line.points.size(); ++i) {
      length += std::hypot(line.points[i].x - line.points[i - 1].x,
                           line.points[i].y - line.points[i - 1].y);
      if (stationSpots.contains(SpotKey(line.points[i])) && length > 0) {
        distances.push_back(length);
        length = 0;
      }
    }
  }
  if (distances.empty()) {
    return 0;
  }
  const double n = static_cast<double>(distances.size());
  const double mean = std::accumulate(distances.begin(), distances.end(), 0.0) / n;
  double squares = 0;
  for (const double d : distances) {
    squares += (d - mean) * (d - mean);
  }
  return std::sqrt(squares / n) / mean;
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
  quality.bends = Bends(drawing, degrees);
  quality.strokeCrossings = StrokeCrossings(drawing);
  quality.labelOverlaps = LabelOverlaps(drawing);
  quality.distanceSpread = DistanceSpread(drawing);
  return quality;
}

}  // namespace sorvela
