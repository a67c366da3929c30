// Transfer points: the stations two lines share, those the feed links, and with --join-within
// stations of one name close by.
#include "import/transfer_points.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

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

}  // namespace

std::vector<PlannedPoint> GroupTransferPoints(const Feed& feed,
                                              const std::vector<int32_t>& stationOf,
                                              const std::vector<PlannedLine>& lines,
                                              std::optional<double> joinWithin,
                                              ImportNames& names) {
  std::vector<PlannedPoint> points;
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
  if (joinWithin) {
    // Names alone never join: only a station of the same name close by, as where two feeds meet.
    std::map<std::string, std::vector<int32_t>> byName;
    for (const int32_t station : served) {
      if (feed.stops[station].hasPosition) {
        byName[feed.stops[station].name].push_back(station);
      }
    }
    for (const auto& [name, stations] : byName) {
      for (std::size_t a = 0; a < stations.size(); ++a) {
        for (std::size_t b = a + 1; b < stations.size(); ++b) {
          if (DistanceMetres(feed.stops[stations[a]], feed.stops[stations[b]]) <= *joinWithin) {
            places.Join(stations[a], stations[b]);
          }
        }
      }
    }
  }

  std::map<int32_t, std::size_t> pointOf;  // place -> points
  std::vector<std::set<std::pair<int32_t, std::string>>> branchNames;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Stations& stations = lines[l].pattern.stations;
    for (std::size_t k = 0; k < stations.size(); ++k) {
      const int32_t place = places.Find(stations[k]);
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
