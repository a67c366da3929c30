// Greedy placement of station names over eight candidate spots around each mark, with a grid of
// buckets so that each candidate is checked only against what lies near it.
#include "map/label_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace sorvela {
namespace {

constexpr double kBucket = 32;  // points per side of a bucket

struct Segment {
  MapPoint a;
  MapPoint b;
};

// Whether segment `s` passes through `box` (Liang–Barsky clipping).
bool Crosses(const Segment& s, const LabelBox& box) {
  const double dx = s.b.x - s.a.x;
  const double dy = s.b.y - s.a.y;
  double enter = 0;
  double leave = 1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {s.a.x - box.left, box.left + box.width - s.a.x, s.a.y - box.top,
                      box.top + box.height - s.a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) {
        return false;
      }
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) {
      return false;
    }
  }
  return true;
}

// What a name must keep clear of, bucketed by where it lies.
class Obstacles {
 public:
  void AddBox(const LabelBox& box) {
    boxes_.push_back(box);
    ForBuckets(box, [&](uint64_t key) { boxesIn_[key].push_back(boxes_.size() - 1); });
  }
  void AddSegment(const Segment& s) {
    segments_.push_back(s);
    // Along the segment, not over the box around it: a long diagonal's box holds a great many
    // buckets it never passes. Steps of an eighth of a bucket miss only a corner's sliver.
    const double length = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    const auto steps = static_cast<std::size_t>(std::ceil(length / (kBucket / 8)));
    uint64_t last = 0;
    for (std::size_t k = 0; k <= steps; ++k) {
      const double t = steps == 0 ? 0 : static_cast<double>(k) / static_cast<double>(steps);
      const uint64_t key = KeyOf({s.a.x + (s.b.x - s.a.x) * t, s.a.y + (s.b.y - s.a.y) * t});
      if (k == 0 || key != last) {
        segmentsIn_[key].push_back(segments_.size() - 1);
      }
      last = key;
    }
  }
  bool HitsBox(const LabelBox& box) const {
    bool hit = false;
    ForBuckets(box, [&](uint64_t key) {
      const auto found = boxesIn_.find(key);
      if (found == boxesIn_.end()) {
        return;
      }
      for (const std::size_t b : found->second) {
        hit = hit || Overlap(boxes_[b], box);
      }
    });
    return hit;
  }
  bool HitsLine(const LabelBox& box) const {
    bool hit = false;
    ForBuckets(box, [&](uint64_t key) {
      const auto found = segmentsIn_.find(key);
      if (found == segmentsIn_.end()) {
        return;
      }
      for (const std::size_t s : found->second) {
        hit = hit || Crosses(segments_[s], box);
      }
    });
    return hit;
  }

 private:
  static uint64_t KeyOf(MapPoint at) {
    const auto x = static_cast<int32_t>(std::floor(at.x / kBucket));
    const auto y = static_cast<int32_t>(std::floor(at.y / kBucket));
    return static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(y);
  }
  template <typename Visit>
  static void ForBuckets(const LabelBox& box, Visit visit) {
    const auto x0 = static_cast<int32_t>(std::floor(box.left / kBucket));
    const auto x1 = static_cast<int32_t>(std::floor((box.left + box.width) / kBucket));
    const auto y0 = static_cast<int32_t>(std::floor(box.top / kBucket));
    const auto y1 = static_cast<int32_t>(std::floor((box.top + box.height) / kBucket));
    for (int32_t x = x0; x <= x1; ++x) {
      for (int32_t y = y0; y <= y1; ++y) {
        visit(static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(y));
      }
    }
  }
  std::vector<LabelBox> boxes_;
  std::vector<Segment> segments_;
  std::unordered_map<uint64_t, std::vector<std::size_t>> boxesIn_;
  std::unordered_map<uint64_t, std::vector<std::size_t>> segmentsIn_;
};

LabelBox MarkBox(MapPoint at, double radius) {
  return {at.x - radius, at.y - radius, 2 * radius, 2 * radius};
}

// The top left corners to try for a name `width` wide beside a mark of `radius` at `at`: right,
// left, above, below, then the four corners.
std::vector<MapPoint> Candidates(MapPoint at, double radius, double width) {
  const double gap = radius + 1;
  const double h = kLabelPoints;
  const double diagonal = gap * 0.7;
  return {{at.x + gap, at.y - h / 2},
          {at.x - gap - width, at.y - h / 2},
          {at.x - width / 2, at.y - gap - h},
          {at.x - width / 2, at.y + gap},
          {at.x + diagonal, at.y - diagonal - h},
          {at.x - diagonal - width, at.y - diagonal - h},
          {at.x + diagonal, at.y + diagonal},
          {at.x - diagonal - width, at.y + diagonal}};
}

bool IsEnd(const Network& network, const MapDrawing::Station& station) {
  const LineRecord& line = network.Lines[station.line];
  return line.IsLoop == 0 && (station.station == 1 || station.station == line.StationCount);
}

// Each interchange's mark radius by its spot; a plain station's elsewhere.
class RingRadii {
 public:
  explicit RingRadii(const MapDrawing& drawing) {
    for (const MapDrawing::Ring& ring : drawing.rings) {
      radius_[SpotKey(ring.centre)] = ring.radius;
    }
  }
  double At(MapPoint at) const {
    const auto found = radius_.find(SpotKey(at));
    return found == radius_.end() ? kStationRadius : found->second;
  }

 private:
  static uint64_t SpotKey(MapPoint at) {
    return static_cast<uint64_t>(static_cast<uint32_t>(std::lround(at.x * 8))) << 32 |
           static_cast<uint32_t>(std::lround(at.y * 8));
  }
  std::unordered_map<uint64_t, double> radius_;
};

}  // namespace

double LabelWidth(std::string_view name) {
  double width = 0;
  for (std::size_t i = 0; i < name.size();) {
    const auto lead = static_cast<unsigned char>(name[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // U+FF61 to U+FF9F, the half-width katakana, are EF BD A1 to EF BE 9F.
    const bool halfKana = length == 3 && lead == 0xEF && i + 1 < name.size() &&
                          (static_cast<unsigned char>(name[i + 1]) == 0xBD ||
                           static_cast<unsigned char>(name[i + 1]) == 0xBE);
    width += length == 1 || halfKana ? kLabelPoints / 2 : kLabelPoints;
    i += length;
  }
  return width;
}

LabelBox LabelBoxOf(const MapDrawing::Station& station) {
  // Unplaced, a name's foot is at the right of the mark's top.
  const MapPoint at = station.labelAt.value_or(
      MapPoint{station.at.x + kStationRadius + 1, station.at.y - kStationRadius - kLabelPoints});
  return {at.x, at.y, LabelWidth(station.name), kLabelPoints};
}

bool Overlap(const LabelBox& a, const LabelBox& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

std::vector<bool> NamedFirst(const Network& network, const MapDrawing& drawing) {
  const RingRadii radii(drawing);
  std::vector<bool> first(drawing.stations.size());
  for (std::size_t k = 0; k < first.size(); ++k) {
    const MapDrawing::Station& station = drawing.stations[k];
    first[k] = radii.At(station.at) > kStationRadius || IsEnd(network, station);
  }
  return first;
}

void PlaceLabels(const Network& network, MapDrawing& drawing) {
  drawing.labelsPlaced = true;
  Obstacles obstacles;
  for (const MapDrawing::Line& line : drawing.lines) {
    const std::vector<MapPoint>& stroke = StrokeOf(line);
    for (std::size_t i = 1; i < stroke.size(); ++i) {
      obstacles.AddSegment({stroke[i - 1], stroke[i]});
    }
  }
  const RingRadii radii(drawing);
  for (const MapDrawing::Ring& ring : drawing.rings) {
    obstacles.AddBox(MarkBox(ring.centre, ring.radius));
  }
  auto radiusOf = [&](const MapDrawing::Station& station) { return radii.At(station.at); };
  for (const MapDrawing::Station& station : drawing.stations) {
    obstacles.AddBox(MarkBox(station.at, kStationRadius));
  }
  for (const MapDrawing::Landmark& landmark : drawing.landmarks) {
    obstacles.AddBox(MarkBox(landmark.at, kLandmarkSide / 2));
    // Its name goes at the right of its square, its foot at the square's.
    obstacles.AddBox({landmark.at.x + kLandmarkSide / 2 + 1,
                      landmark.at.y + kLandmarkSide / 2 - kLabelPoints, LabelWidth(landmark.name),
                      kLabelPoints});
  }
  std::vector<std::size_t> order;
  for (std::size_t k = 0; k < drawing.stations.size(); ++k) {
    if (drawing.stations[k].named) {
      order.push_back(k);
    }
  }
  const std::vector<bool> namedFirst = NamedFirst(network, drawing);
  auto first = [&](std::size_t k) { return namedFirst[k]; };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (first(a) != first(b)) {
      return first(a);
    }
    return LabelWidth(drawing.stations[a].name) > LabelWidth(drawing.stations[b].name);
  });
  for (const std::size_t k : order) {
    MapDrawing::Station& station = drawing.stations[k];
    const double width = LabelWidth(station.name);
    // Farther out only where the spots beside the mark are taken; interchanges and ends the
    // farthest, as they are always named.
    const int rounds = first(k) ? 3 : 2;
    std::optional<MapPoint> clearOfNames;
    for (int round = 0; round < rounds && !station.labelAt; ++round) {
      const double reach = radiusOf(station) + round * kLabelPoints;
      for (const MapPoint& corner : Candidates(station.at, reach, width)) {
        const LabelBox box{corner.x, corner.y, width, kLabelPoints};
        if (obstacles.HitsBox(box)) {
          continue;
        }
        if (!obstacles.HitsLine(box)) {
          station.labelAt = corner;
          break;
        }
        if (!clearOfNames) {
          clearOfNames = corner;
        }
      }
    }
    // Where every spot crosses a line, one crossing only lines will do.
    if (!station.labelAt) {
      station.labelAt = clearOfNames;
    }
    if (station.labelAt) {
      obstacles.AddBox({station.labelAt->x, station.labelAt->y, width, kLabelPoints});
    }
  }
}

std::size_t LabelOverlaps(const MapDrawing& drawing) {
  std::vector<LabelBox> boxes;
  for (const MapDrawing::Station& station : drawing.stations) {
    if (station.named && (station.labelAt || !drawing.labelsPlaced)) {
      boxes.push_back(LabelBoxOf(station));
    }
  }
  std::sort(boxes.begin(), boxes.end(),
            [](const LabelBox& a, const LabelBox& b) { return a.left < b.left; });
  std::size_t overlaps = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size() && boxes[j].left < boxes[i].left + boxes[i].width;
         ++j) {
      overlaps += Overlap(boxes[i], boxes[j]) ? 1 : 0;
    }
  }
  return overlaps;
}

}  // namespace sorvela
