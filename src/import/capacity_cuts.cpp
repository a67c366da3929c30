// What the capacities leave out: the lines with the fewest trips, stations past the last one a
// line holds, branches and transfer points past theirs; each noted in the report.
#include "import/capacity_cuts.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "core/network/network_tables.h"

namespace sorvela {

void CutLines(std::vector<PlannedLine>& lines, const Feed& feed, ImportReport& report) {
  if (lines.size() > static_cast<std::size_t>(kMaxLines)) {
    // The lines with the fewest trips go first; among equals, the later in the feed.
    std::vector<std::size_t> rank(lines.size());
    std::iota(rank.begin(), rank.end(), 0);
    std::stable_sort(rank.begin(), rank.end(), [&](std::size_t a, std::size_t b) {
      return lines[a].pattern.trips > lines[b].pattern.trips;
    });
    std::vector<bool> keep(lines.size(), false);
    for (std::size_t k = 0; k < static_cast<std::size_t>(kMaxLines); ++k) {
      keep[rank[k]] = true;
    }
    std::vector<PlannedLine> kept;
    for (std::size_t l = 0; l < lines.size(); ++l) {
      if (keep[l]) {
        kept.push_back(std::move(lines[l]));
      } else {
        const FeedRoute& route = feed.routes[lines[l].route];
        report.leftOutLines.push_back({feed.agencies[route.agency].name,
                                       route.shortName.empty() ? route.longName : route.shortName,
                                       route.id, lines[l].pattern.trips,
                                       static_cast<int32_t>(lines[l].pattern.stations.size())});
      }
    }
    lines = std::move(kept);
  }
  for (PlannedLine& line : lines) {
    Stations& stations = line.pattern.stations;
    if (stations.size() > static_cast<std::size_t>(kMaxStations)) {
      const FeedRoute& route = feed.routes[line.route];
      report.shortenedLines.push_back({feed.agencies[route.agency].name,
                                       route.shortName.empty() ? route.longName : route.shortName,
                                       route.id, line.pattern.trips,
                                       static_cast<int32_t>(stations.size())});
      stations.resize(static_cast<std::size_t>(kMaxStations));
      line.pattern.loop = false;  // cut short, it no longer runs back to its start
    }
  }
}

void CutTransferPoints(std::vector<PlannedPoint>& grouped, const std::vector<PlannedLine>& lines,
                       ImportNames& names, ImportReport& report) {
  std::set<std::pair<int32_t, std::string>> branchTaken;
  std::vector<PlannedPoint> points;
  const auto lineCount = [](const PlannedPoint& point) {
    std::set<int32_t> distinct;
    for (const auto& branch : point.branches) {
      distinct.insert(branch.first);
    }
    return distinct.size();
  };
  for (PlannedPoint& point : grouped) {
    if (lineCount(point) < 2) {
      continue;
    }
    // A line with two stations of one name in two places can have only one of them linked.
    std::vector<std::pair<int32_t, int32_t>> unique;
    for (const auto& [line, position] : point.branches) {
      const std::string& name =
          names.StationText(lines[line].pattern.stations[static_cast<std::size_t>(position - 1)]);
      if (branchTaken.emplace(line, name).second) {
        unique.emplace_back(line, position);
      } else {
        ++report.ambiguousBranches;
      }
    }
    point.branches = std::move(unique);
    if (lineCount(point) < 2) {
      continue;
    }
    if (point.branches.size() > static_cast<std::size_t>(kMaxBranches)) {
      report.cutTransferPoints.push_back(
          {names.StationText(
               lines[point.branches.front().first]
                   .pattern.stations[static_cast<std::size_t>(point.branches.front().second - 1)]),
           static_cast<int32_t>(point.branches.size())});
      // The branches of the lines with the most trips stay, in the order of the lines.
      std::stable_sort(point.branches.begin(), point.branches.end(),
                       [&](const auto& a, const auto& b) {
                         return lines[a.first].pattern.trips > lines[b.first].pattern.trips;
                       });
      point.branches.resize(static_cast<std::size_t>(kMaxBranches));
      std::sort(point.branches.begin(), point.branches.end());
    }
    points.push_back(std::move(point));
  }
  if (points.size() > static_cast<std::size_t>(kMaxXferPoints)) {
    // The points that join the most lines stay; among equals those with more trips, then the
    // earlier.
    const auto trips = [&](const PlannedPoint& point) {
      int64_t sum = 0;
      for (const auto& branch : point.branches) {
        sum += lines[branch.first].pattern.trips;
      }
      return sum;
    };
    std::stable_sort(points.begin(), points.end(),
                     [&](const PlannedPoint& a, const PlannedPoint& b) {
                       if (a.branches.size() != b.branches.size()) {
                         return a.branches.size() > b.branches.size();
                       }
                       return trips(a) > trips(b);
                     });
    for (std::size_t p = static_cast<std::size_t>(kMaxXferPoints); p < points.size(); ++p) {
      const auto& first = points[p].branches.front();
      report.leftOutTransferPoints.push_back(
          {names.StationText(
               lines[first.first].pattern.stations[static_cast<std::size_t>(first.second - 1)]),
           static_cast<int32_t>(points[p].branches.size())});
    }
    points.resize(static_cast<std::size_t>(kMaxXferPoints));
    std::sort(points.begin(), points.end(),
              [](const PlannedPoint& a, const PlannedPoint& b) { return a.order < b.order; });
  }
  grouped = std::move(points);
}

}  // namespace sorvela
