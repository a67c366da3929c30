// Places near enough to be one, through a grid of cells over the places as points in space.
#include "timetable/nearby_join.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <unordered_map>

#include "timetable/geography.h"

namespace sorvela::timetable {
namespace {

class Groups {
 public:
  explicit Groups(std::size_t size) : parent_(size) {
    std::iota(parent_.begin(), parent_.end(), uint32_t{0});
  }
  uint32_t Find(uint32_t x) {
    while (parent_[x] != x) {
      parent_[x] = parent_[parent_[x]];
      x = parent_[x];
    }
    return x;
  }
  // Joins the groups of a and b; false when they were one already.
  bool Join(uint32_t a, uint32_t b) {
    a = Find(a);
    b = Find(b);
    if (a == b) {
      return false;
    }
    parent_[a] = b;
    return true;
  }

 private:
  std::vector<uint32_t> parent_;
};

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

double Distance(const Position& a, const Position& b) {
  return HaversineMetres(a.lat, a.lon, b.lat, b.lon);
}

}  // namespace

// The straight distance between two places grows with the distance along the sphere: two
// places within `metres` lie within the straight distance `reach` of each other, so within two
// cells of half that size of each other; two places of one cell lie within 0.87 `reach`, close
// enough to be joined unmeasured.
std::vector<std::pair<uint32_t, uint32_t>> NearbyJoins(const std::vector<Position>& places,
                                                       double metres) {
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
  std::vector<std::pair<uint32_t, uint32_t>> joins;
  std::vector<uint32_t> placed;
  for (uint32_t i = 0; i < places.size(); ++i) {
    if (std::isfinite(places[i].lat) && std::isfinite(places[i].lon)) {
      placed.push_back(i);
    }
  }
  if (placed.size() < 2 || !(metres >= 0)) {
    return joins;
  }
  if (metres >= 2 * kEarthRadiusMetres * std::asin(1.0)) {
    for (const uint32_t i : placed) {
      if (i != placed.front()) {
        joins.emplace_back(placed.front(), i);  // half round the earth: every place is that near
      }
    }
    return joins;
  }
  const double reach = 2 * kEarthRadiusMetres * std::sin(metres / (2 * kEarthRadiusMetres));
  const double side = std::max(reach / 2 * (1 + 1e-6), 1e-3);
  const bool joinWithinCell = std::sqrt(3.0) * side < 0.9 * reach;
  std::unordered_map<Cell, std::vector<uint32_t>, CellHash> cells;
  std::vector<Cell> order;  // the cells in the order first met
  for (const uint32_t i : placed) {
    const double lat = places[i].lat * kRadiansPerDegree;
    const double lon = places[i].lon * kRadiansPerDegree;
    const auto at = [&](double coordinate) {
      return static_cast<int64_t>(std::floor(kEarthRadiusMetres * coordinate / side));
    };
    const Cell cell{at(std::cos(lat) * std::cos(lon)), at(std::cos(lat) * std::sin(lon)),
                    at(std::sin(lat))};
    auto [found, added] = cells.try_emplace(cell);
    if (added) {
      order.push_back(cell);
    }
    found->second.push_back(i);
  }
  Groups groups(places.size());
  const auto join = [&](uint32_t a, uint32_t b) {
    if (groups.Join(a, b)) {
      joins.emplace_back(a, b);
    }
  };
  const auto measured = [&](uint32_t a, uint32_t b) {
    if (groups.Find(a) != groups.Find(b) && Distance(places[a], places[b]) <= metres) {
      join(a, b);
    }
  };
  for (const Cell& cell : order) {
    const std::vector<uint32_t>& here = cells[cell];
    for (std::size_t a = 0; a < here.size(); ++a) {
      for (std::size_t b = a + 1; b < here.size(); ++b) {
        if (joinWithinCell) {
          join(here[a], here[b]);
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
    const std::vector<uint32_t>& here = cells[cell];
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
          for (const uint32_t a : here) {
            for (const uint32_t b : there->second) {
              measured(a, b);
            }
          }
        }
      }
    }
  }
  return joins;
}

}  // namespace sorvela::timetable
