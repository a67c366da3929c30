// Transfer points: the stations two lines share, those the feed links, and with --join-within
// stations of one name close by.
#include "import/transfer_points.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <unordered_map>

#include "timetable/station_building.h"

namespace sorvela {
namespace {

double DistanceMetres(const FeedStop& a, const FeedStop& b) {
  constexpr double kEarthRadius = 6371000.0;
  constexpr double kRadians = 3.14159265358979323846 / 180.0;
  const double dLat = (b.lat - a.lat) * kRadians;
  const double dLon = (b.lon - a.lon) * kRadians;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(a.lat * kRadians) * std::cos(b.lat * kRadians) * std::sin(dLon / 2) *
                       std::sin(dLon / 2);
  return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

class UnionFind {
 public:
  explicit UnionFind(std::size_t size) : parent_(size) {
    std::iota(parent_.begin(), parent_.end(), 0);
  }
  int32_t Find(int32_t x) {
    while (parent_[x] != x) {
      parent_[x] = parent_[parent_[x]];
      x = parent_[x];
    }
    return x;
  }
  void Join(int32_t a, int32_t b) { parent_[Find(a)] = Find(b); }

 private:
  std::vector<int32_t> parent_;
};

// A cell of the grid over the stations' places as points in space.
struct Cell {
  int64_t x = 0;
  int64_t y = 0;
  int64_t z = 0;
  bool operator==(const Cell&) const = default;
};

struct CellHash {
  std::size_t operator()(const Cell& c) const {
    const auto mix = [](uint64_t h, int64_t v) {
      return (h ^ static_cast<uint64_t>(v)) * 0x100000001B3ULL;
    };
    return static_cast<std::size_t>(mix(mix(mix(0xCBF29CE484222325ULL, c.x), c.y), c.z));
  }
};

// Joins those of `stations` (of one name, each with a position) that lie at most `metres`
// apart, as comparing every pair would, without comparing every pair. Each place is a point
// on the sphere, where the straight distance between two grows with the distance along the
// sphere that DistanceMetres gives: two places within `metres` lie within the straight
// distance `reach` of each other, so within two cells of half that size of each other; two
// places of one cell lie within 0.87 `reach`, close enough to be joined unmeasured.
void JoinClose(const Feed& feed, const std::vector<int32_t>& stations, double metres,
               UnionFind& places) {
  constexpr double kEarthRadius = 6371000.0;
  constexpr double kRadians = 3.14159265358979323846 / 180.0;
  std::vector<int32_t> placed;
  for (const int32_t station : stations) {
    const FeedStop& stop = feed.stops[static_cast<std::size_t>(station)];
    if (std::isfinite(stop.lat) && std::isfinite(stop.lon)) {
      placed.push_back(station);  // NaN or infinity is no distance from anything
    }
  }
  if (placed.size() < 2) {
    return;
  }
  if (metres >= 2 * kEarthRadius * std::asin(1.0)) {
    for (const int32_t station : placed) {
      places.Join(placed.front(), station);  // half round the earth: every place is that near
    }
    return;
  }
  const double reach = 2 * kEarthRadius * std::sin(metres / (2 * kEarthRadius));
  const double side = std::max(reach / 2 * (1 + 1e-6), 1e-3);
  const bool joinWithinCell = std::sqrt(3.0) * side < 0.9 * reach;
  std::unordered_map<Cell, std::vector<int32_t>, CellHash> cells;
  std::vector<Cell> order;  // the cells in the order first met
  for (const int32_t station : placed) {
    const FeedStop& stop = feed.stops[static_cast<std::size_t>(station)];
    const double lat = stop.lat * kRadians;
    const double lon = stop.lon * kRadians;
    const auto at = [&](double coordinate) {
      return static_cast<int64_t>(std::floor(kEarthRadius * coordinate / side));
    };
    const Cell cell{at(std::cos(lat) * std::cos(lon)), at(std::cos(lat) * std::sin(lon)),
                    at(std::sin(lat))};
    auto [found, added] = cells.try_emplace(cell);
    if (added) {
      order.push_back(cell);
    }
    found->second.push_back(station);
  }
  const auto measured = [&](int32_t a, int32_t b) {
    if (places.Find(a) != places.Find(b) &&
        DistanceMetres(feed.stops[static_cast<std::size_t>(a)],
                       feed.stops[static_cast<std::size_t>(b)]) <= metres) {
      places.Join(a, b);
    }
  };
  for (const Cell& cell : order) {
    const std::vector<int32_t>& here = cells[cell];
    for (std::size_t a = 0; a < here.size(); ++a) {
      for (std::size_t b = a + 1; b < here.size(); ++b) {
        if (joinWithinCell) {
          places.Join(here[a], here[b]);
        } else {
          measured(here[a], here[b]);
        }
      }
      if (joinWithinCell) {
        break;  // the first is joined to every other, which joins them all
      }
    }
  }
  for (const Cell& cell : order) {
    const std::vector<int32_t>& here = cells[cell];
    for (int64_t dx = -2; dx <= 2; ++dx) {
      for (int64_t dy = -2; dy <= 2; ++dy) {
        for (int64_t dz = -2; dz <= 2; ++dz) {
          const Cell near{cell.x + dx, cell.y + dy, cell.z + dz};
          // Each pair of cells once: the one that comes later in (x, y, z) order looks back.
          if (!(std::tie(near.x, near.y, near.z) < std::tie(cell.x, cell.y, cell.z))) {
            continue;
          }
          const auto there = cells.find(near);
          if (there == cells.end()) {
            continue;
          }
          for (const int32_t a : here) {
            for (const int32_t b : there->second) {
              measured(a, b);
            }
          }
        }
      }
    }
  }
}

}  // namespace

std::vector<int32_t> FindPlaces(const Feed& feed, const std::vector<int32_t>& stationOf,
                                const std::vector<PlannedLine>& lines, double joinWithin) {
  UnionFind places(feed.stops.size());
  for (const auto& [from, to] : feed.transfers) {
    places.Join(stationOf[from], stationOf[to]);
  }
  std::vector<int32_t> served;  // stations on the lines, in order of first appearance
  std::vector<bool> isServed(feed.stops.size(), false);
  for (const PlannedLine& line : lines) {
    for (const int32_t station : line.pattern.stations) {
      if (!isServed[station]) {
        isServed[station] = true;
        served.push_back(station);
      }
    }
  }
  if (joinWithin > 0) {
    // Names alone never join: only a station of the same name close by, as the two sides of a
    // street or where two feeds meet; names as the timetable's stations compare them.
    std::map<std::string, std::vector<int32_t>> byName;
    for (const int32_t station : served) {
      if (feed.stops[station].hasPosition) {
        byName[timetable::CollapseWhiteSpace(feed.stops[station].name)].push_back(station);
      }
    }
    for (const auto& [name, stations] : byName) {
      JoinClose(feed, stations, joinWithin, places);
    }
  }

  std::vector<int32_t> placeOf(feed.stops.size());
  for (std::size_t s = 0; s < placeOf.size(); ++s) {
    placeOf[s] = places.Find(static_cast<int32_t>(s));
  }
  return placeOf;
}

std::vector<PlannedPoint> GroupTransferPoints(const std::vector<int32_t>& placeOf,
                                              const std::vector<PlannedLine>& lines,
                                              ImportNames& names) {
  std::vector<PlannedPoint> points;
  std::map<int32_t, std::size_t> pointOf;  // place -> points
  std::vector<std::set<std::pair<int32_t, std::string>>> branchNames;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Stations& stations = lines[l].pattern.stations;
    for (std::size_t k = 0; k < stations.size(); ++k) {
      const int32_t place = placeOf[static_cast<std::size_t>(stations[k])];
      auto [at, added] = pointOf.emplace(place, points.size());
      if (added) {
        points.push_back({{}, static_cast<int32_t>(points.size())});
        branchNames.emplace_back();
      }
      // A line's station is named by its name: it can be one branch, once.
      const std::pair<int32_t, std::string> branch(static_cast<int32_t>(l),
                                                   names.StationText(stations[k]));
      if (branchNames[at->second].insert(branch).second) {
        points[at->second].branches.emplace_back(static_cast<int32_t>(l),
                                                 static_cast<int32_t>(k + 1));
      }
    }
  }
  return points;
}

}  // namespace sorvela
