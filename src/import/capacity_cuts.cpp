// What the capacities leave out: lines past the line capacity by coverage or trips, stations
// past the last one a line holds, branches and transfer points past theirs, never a line's last
// transfer point where it can be kept; each noted in the report.
#include "import/capacity_cuts.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <unordered_map>

#include "core/network/network_tables.h"
#include "core/network/overflow_codes.h"

namespace sorvela {
namespace {

// Trims planned lines and transfer points to fixed table sizes and notes what is lost in the
// report. CutLines shortens long lines, then lets KeepByCoverage or KeepByTrips mark the ones that
// stay and closes the gaps. CutTransferPoints comes after it, because a branch names its line by
// index and the indices shift when lines go. It drops points that join fewer than two lines, then
// surplus branches, then surplus points, while one running count per line shows at the end which
// lines lost their last point.
ReportedLine Reported(const PlannedLine& line, const Feed& feed) {
  const FeedRoute& route = feed.routes[static_cast<std::size_t>(line.route)];
  return {feed.agencies[static_cast<std::size_t>(route.agency)].name,
          route.shortName.empty() ? route.longName : route.shortName, route.id, line.pattern.trips,
          static_cast<int32_t>(line.pattern.stations.size())};
}

// The lines kept by coverage, as a mask over `lines`.
std::vector<bool> KeepByCoverage(const std::vector<PlannedLine>& lines,
                                 const std::vector<int32_t>& placeOf) {
  const std::size_t count = lines.size();
  std::vector<std::vector<int32_t>> placesOf(count);
  std::unordered_map<int32_t, std::vector<int32_t>> linesAt;  // place -> lines
  for (std::size_t l = 0; l < count; ++l) {
    std::vector<int32_t>& places = placesOf[l];
    for (const int32_t station : lines[l].pattern.stations) {
      places.push_back(placeOf[static_cast<std::size_t>(station)]);
    }
    // A line may pass one place twice, as a loop does: places 7, 3, 7 become 3, 7 and count as
    // two. It also puts the line into linesAt once per place, so that covering a place lowers its
    // fresh count by one and never below zero.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    for (const int32_t place : places) {
      linesAt[place].push_back(static_cast<int32_t>(l));
    }
  }
  std::vector<int32_t> fresh(count);  // per line: its places no line kept has yet
  for (std::size_t l = 0; l < count; ++l) {
    fresh[l] = static_cast<int32_t>(placesOf[l].size());
  }
  std::vector<bool> reaches(count, false);  // shares a place with a line kept
  std::vector<bool> kept(count, false);
  std::unordered_map<int32_t, bool> covered;
  // Reaching outranks size: once a line over places 1, 2, 3 is kept, a line over 3, 4 (fresh 1)
  // goes before one over 5, 6 (fresh 2). Full equals give false, and as the scan below runs
  // upwards, the lower index wins.
  const auto better = [&](std::size_t a, std::size_t b) -> bool {
    if (reaches[a] != reaches[b]) {
      return reaches[a];
    }
    if (fresh[a] != fresh[b]) {
      return fresh[a] > fresh[b];
    }
    return lines[a].pattern.trips > lines[b].pattern.trips;  // then the earlier stays ahead
  };
  // Needs more lines than kWrittenLines, which CutLines checks before the call; otherwise a round
  // could find no line and best would stay at count, past the end. In the first round nothing is
  // reached yet, so the fresh count decides.
  for (int16_t taken = 0; taken < kWrittenLines; ++taken) {
    std::size_t best = count;
    for (std::size_t l = 0; l < count; ++l) {
      if (!kept[l] && (best == count || better(l, best))) {
        best = l;
      }
    }
    kept[best] = true;
    for (const int32_t place : placesOf[best]) {
      // Only the first line to cover a place lowers the counts of the lines there; a second time
      // would subtract the same place twice.
      if (!covered.emplace(place, true).second) {
        continue;
      }
      for (const int32_t other : linesAt[place]) {
        --fresh[static_cast<std::size_t>(other)];
        reaches[static_cast<std::size_t>(other)] = true;
      }
    }
  }
  return kept;
}

std::vector<bool> KeepByTrips(const std::vector<PlannedLine>& lines) {
  std::vector<std::size_t> rank(lines.size());
  std::iota(rank.begin(), rank.end(), 0);
  std::stable_sort(rank.begin(), rank.end(), [&](std::size_t a, std::size_t b) {
    return lines[a].pattern.trips > lines[b].pattern.trips;
  });
  std::vector<bool> kept(lines.size(), false);
  // Reads rank without a bounds check, so this too relies on the caller having more than
  // kWrittenLines lines.
  for (std::size_t k = 0; k < static_cast<std::size_t>(kWrittenLines); ++k) {
    kept[rank[k]] = true;
  }
  return kept;
}

}  // namespace

void CutLines(std::vector<PlannedLine>& lines, const Feed& feed,
              const std::vector<int32_t>& placeOf, LineKeeping keep, ImportReport& report) {
  // Shortening comes before the choice, so that coverage counts only the stations a line will
  // really keep.
  for (PlannedLine& line : lines) {
    Stations& stations = line.pattern.stations;
    if (stations.size() > static_cast<std::size_t>(kMaxStations)) {
      // Noted before the resize, since Reported reads the number of stations and the report is to
      // show the full one.
      report.shortenedLines.push_back(Reported(line, feed));
      stations.resize(static_cast<std::size_t>(kMaxStations));
      line.pattern.loop = false;  // cut short, it no longer runs back to its start
    }
  }
  if (lines.size() > static_cast<std::size_t>(kWrittenLines)) {
    report.lineRule = keep == LineKeeping::kTrips ? "trips" : "coverage";
    const std::vector<bool> kept =
        keep == LineKeeping::kTrips ? KeepByTrips(lines) : KeepByCoverage(lines, placeOf);
    std::vector<PlannedLine> left;
    for (std::size_t l = 0; l < lines.size(); ++l) {
      if (kept[l]) {
        left.push_back(std::move(lines[l]));
      } else {
        report.leftOutLines.push_back(Reported(lines[l], feed));
      }
    }
    lines = std::move(left);
    report.cappedTables.push_back(kTooManyLines);
  }
  std::unordered_map<int32_t, int32_t> linesOfRoute;
  for (const PlannedLine& line : lines) {
    ++linesOfRoute[line.route];
  }
  // A second pass, because the flag needs the finished count of the route's lines. A route with
  // three lines of which one stayed counts 1 and is not split.
  for (PlannedLine& line : lines) {
    line.split = linesOfRoute[line.route] > 1;
  }
}

void CutTransferPoints(std::vector<PlannedPoint>& grouped, const std::vector<PlannedLine>& lines,
                       ImportNames& names, ImportReport& report) {
  const auto stationName = [&](const std::pair<int32_t, int32_t>& branch) -> const std::string& {
    return names.StationText(lines[static_cast<std::size_t>(branch.first)]
                                 .pattern.stations[static_cast<std::size_t>(branch.second - 1)]);
  };
  // Counts lines, not branches: (4, 2) and (4, 9) are two branches of one line and make no
  // transfer.
  const auto lineCount = [](const PlannedPoint& point) {
    std::set<int32_t> distinct;
    for (const auto& branch : point.branches) {
      distinct.insert(branch.first);
    }
    return distinct.size();
  };
  std::set<std::pair<int32_t, std::string>> branchTaken;
  std::vector<PlannedPoint> points;
  for (PlannedPoint& point : grouped) {
    if (lineCount(point) < 2) {
      continue;
    }
    // A line with two stations of one name in two places can have only one of them linked.
    std::vector<std::pair<int32_t, int32_t>> unique;
    for (const auto& branch : point.branches) {
      if (branchTaken.emplace(branch.first, stationName(branch)).second) {
        unique.push_back(branch);
      } else {
        ++report.ambiguousBranches;
      }
    }
    point.branches = std::move(unique);
    // Checked again, as losing ambiguous branches can leave a point with a single line.
    if (lineCount(point) >= 2) {
      points.push_back(std::move(point));
    }
  }
  std::vector<int32_t> pointsOf(lines.size(), 0);  // per line: the points it is a branch of
  for (const PlannedPoint& point : points) {
    for (const auto& branch : point.branches) {
      ++pointsOf[static_cast<std::size_t>(branch.first)];
    }
  }
  // Kept to tell, at the end, a line that lost its points from one that never had any; pointsOf
  // falls with each cut below.
  const std::vector<int32_t> hadPoints = pointsOf;

  for (PlannedPoint& point : points) {
    if (point.branches.size() <= static_cast<std::size_t>(kMaxBranches)) {
      continue;
    }
    // Taken before the sort and the resize, which change the first branch and the number of
    // branches.
    report.cutTransferPoints.push_back(
        {stationName(point.branches.front()), static_cast<int32_t>(point.branches.size())});
    // A line with no other point stays first: cut here, it could not be reached at all.
    std::stable_sort(point.branches.begin(), point.branches.end(),
                     [&](const auto& a, const auto& b) {
                       const int32_t otherA = pointsOf[static_cast<std::size_t>(a.first)];
                       const int32_t otherB = pointsOf[static_cast<std::size_t>(b.first)];
                       if (otherA != otherB) {
                         return otherA < otherB;
                       }
                       return lines[static_cast<std::size_t>(a.first)].pattern.trips >
                              lines[static_cast<std::size_t>(b.first)].pattern.trips;
                     });
    // Lowered at once, so that later points see it: a line with two points that is cut here has
    // one left and moves to the front at the next crowded point.
    for (std::size_t b = static_cast<std::size_t>(kMaxBranches); b < point.branches.size(); ++b) {
      --pointsOf[static_cast<std::size_t>(point.branches[b].first)];
    }
    point.branches.resize(static_cast<std::size_t>(kMaxBranches));
    // Undoes the ranking: the branches that stay go back to order by line, then by station
    // position.
    std::sort(point.branches.begin(), point.branches.end());
  }

  if (points.size() > static_cast<std::size_t>(kWrittenXferPoints)) {
    const auto trips = [&](const PlannedPoint& point) {
      int64_t sum = 0;
      for (const auto& branch : point.branches) {
        sum += lines[static_cast<std::size_t>(branch.first)].pattern.trips;
      }
      return sum;
    };
    std::vector<std::size_t> rank(points.size());
    std::iota(rank.begin(), rank.end(), 0);
    std::stable_sort(rank.begin(), rank.end(), [&](std::size_t a, std::size_t b) {
      if (points[a].branches.size() != points[b].branches.size()) {
        return points[a].branches.size() > points[b].branches.size();
      }
      return trips(points[a]) > trips(points[b]);
    });
    // First one point for every line that has any, the best of its points by the same rank.
    std::vector<bool> kept(points.size(), false);
    std::vector<bool> served(lines.size(), false);
    std::size_t keptCount = 0;
    for (const std::size_t p : rank) {
      const bool needed = std::any_of(
          points[p].branches.begin(), points[p].branches.end(),
          [&](const auto& branch) { return !served[static_cast<std::size_t>(branch.first)]; });
      if (needed && keptCount < static_cast<std::size_t>(kWrittenXferPoints)) {
        kept[p] = true;
        ++keptCount;
        for (const auto& branch : points[p].branches) {
          served[static_cast<std::size_t>(branch.first)] = true;
        }
      }
    }
    for (const std::size_t p : rank) {
      if (!kept[p] && keptCount < static_cast<std::size_t>(kWrittenXferPoints)) {
        kept[p] = true;
        ++keptCount;
      }
    }
    // Reported in the order they went: the fewest branches first.
    for (auto p = rank.rbegin(); p != rank.rend(); ++p) {
      if (!kept[*p]) {
        report.leftOutTransferPoints.push_back({stationName(points[*p].branches.front()),
                                                static_cast<int32_t>(points[*p].branches.size())});
        // These losses join those of the branch cut in the same count, so the check for stranded
        // lines covers both. The points are moved out only afterwards, since their branches are
        // still read here.
        for (const auto& branch : points[*p].branches) {
          --pointsOf[static_cast<std::size_t>(branch.first)];
        }
      }
    }
    std::vector<PlannedPoint> left;
    // Goes by index and not by rank, so the points that stay keep their planned order.
    for (std::size_t p = 0; p < points.size(); ++p) {
      if (kept[p]) {
        left.push_back(std::move(points[p]));
      }
    }
    points = std::move(left);
    report.cappedTables.push_back(kTooManyXferPoints);
  }
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (hadPoints[l] > 0 && pointsOf[l] == 0) {
      report.strandedLines.push_back(lines[l].operatorName + " " + lines[l].lineName);
    }
  }
  // The points were moved out of `grouped` above, so it has to be filled anew even when nothing
  // was cut.
  grouped = std::move(points);
}

}  // namespace sorvela
