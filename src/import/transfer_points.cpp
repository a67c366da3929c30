// Transfer points: the stations two lines share, those the feed links, and with --join-within
// stations of one name close by.
#include "import/transfer_points.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "timetable/nearby_join.h"
#include "timetable/station_building.h"

namespace sorvela {
namespace {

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

// Joins those of `stations` (of one name, each with a position) that lie at most `metres`
// apart, as comparing every pair would.
void JoinClose(const Feed& feed, const std::vector<int32_t>& stations, double metres,
               UnionFind& places) {
  std::vector<timetable::Position> positions;
  positions.reserve(stations.size());
  for (const int32_t station : stations) {
    const FeedStop& stop = feed.stops[static_cast<std::size_t>(station)];
    positions.push_back({stop.lat, stop.lon});
  }
  for (const auto& [a, b] : timetable::NearbyJoins(positions, metres)) {
    places.Join(stations[a], stations[b]);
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
