// From a feed to the three data files: stop patterns to lines, shared stations to transfer points.
#include "import/gtfs_import.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <unordered_map>

#include "core/network/network_tables.h"
#include "core/network/overflow_codes.h"
#include "core/text/number_parsing.h"
#include "import/csv_table.h"
#include "import/name_writing.h"

namespace sorvela {
namespace {

using Stations = std::vector<int32_t>;  // station ids: the stop index of each station

// One way the trips of a route run; a loop's stations do not repeat the first at the end.
struct Pattern {
  Stations stations;
  bool loop = false;
  int32_t trips = 0;
  int32_t order = 0;  // of first appearance, to keep the feed's order among equals
};

// A line to be written.
struct PlannedLine {
  int32_t route = 0;
  Pattern pattern;
  std::string operatorName;  // written text
  std::string lineName;      // written text
  bool split = false;
};

// A transfer point to be written: its branches as (line, station position).
struct PlannedPoint {
  std::vector<std::pair<int32_t, int32_t>> branches;
  int32_t order = 0;
};

Stations Reversed(Stations s) {
  std::reverse(s.begin(), s.end());
  return s;
}

// The same loop, whatever station a trip starts at and whichever way it runs, gives one key.
Stations LoopKey(const Stations& cycle) {
  Stations best;
  for (const Stations& way : {cycle, Reversed(cycle)}) {
    for (std::size_t start = 0; start < way.size(); ++start) {
      Stations turned(way.begin() + static_cast<std::ptrdiff_t>(start), way.end());
      turned.insert(turned.end(), way.begin(), way.begin() + static_cast<std::ptrdiff_t>(start));
      if (best.empty() || turned < best) {
        best = std::move(turned);
      }
    }
  }
  best.insert(best.begin(), -1);
  return best;
}

bool IsSubsequence(const Stations& small, const Stations& big) {
  std::size_t k = 0;
  for (std::size_t i = 0; i < big.size() && k < small.size(); ++i) {
    if (big[i] == small[k]) {
      ++k;
    }
  }
  return k == small.size();
}

// Whether every station of `small` lies on `big` in its order, one way or the other: a short
// working or a train that skips stops needs no line of its own.
bool Contains(const Pattern& big, const Pattern& small) {
  if (!big.loop) {
    return !small.loop && (IsSubsequence(small.stations, big.stations) ||
                           IsSubsequence(small.stations, Reversed(big.stations)));
  }
  for (const Stations& way : {big.stations, Reversed(big.stations)}) {
    for (std::size_t start = 0; start < way.size(); ++start) {
      if (way[start] != small.stations.front()) {
        continue;
      }
      Stations turned(way.begin() + static_cast<std::ptrdiff_t>(start), way.end());
      turned.insert(turned.end(), way.begin(), way.begin() + static_cast<std::ptrdiff_t>(start));
      if (!small.loop) {
        turned.push_back(turned.front());  // a train may run once round and on to its start
      }
      if (IsSubsequence(small.stations, turned)) {
        return true;
      }
    }
  }
  return false;
}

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

class Importer {
 public:
  Importer(const ImportOptions& options, ImportReport& report)
      : options_(options), report_(report) {}

  void Run();

 private:
  bool Fail(int status, std::string error) {
    report_.status = status;
    report_.error = std::move(error);
    return false;
  }
  void FindStations();
  std::vector<Pattern> RoutePatterns(const std::vector<Stations>& trips);
  void PlanLines();
  void CutLines();
  void NameLines();
  void PlanTransferPoints();
  bool PlanLandmarks();
  bool WriteFiles();

  // The written texts of names, with what was changed noted once per name.
  const std::string& Written(std::string_view kind, const std::string& name,
                             const std::string& where = "", std::string fallback = "");
  const std::string& StationText(int32_t station);

  const ImportOptions& options_;
  ImportReport& report_;
  NameWriter writer_;
  Feed feed_;
  std::vector<int32_t> stationOf_;  // per stop: its station
  std::vector<PlannedLine> lines_;
  std::vector<PlannedPoint> points_;
  struct PlannedLandmark {
    std::string name;
    std::vector<std::pair<int32_t, int32_t>> access;
  };
  std::vector<PlannedLandmark> landmarks_;
  std::set<std::pair<std::string, std::string>> noted_;  // (kind, name) already in the report
  std::unordered_map<int32_t, std::string> stationWhere_;
};

const std::string& Importer::Written(std::string_view kind, const std::string& name,
                                     const std::string& where, std::string fallback) {
  const bool unnamed = name.empty();
  const WritableName& written = writer_.Write(unnamed ? fallback : name);
  const bool changed =
      unnamed || written.wasMarker || written.quotesReplaced || !written.replaced.empty();
  if (changed && noted_.emplace(std::string(kind), name + '\0' + fallback).second) {
    std::string reason;
    if (unnamed) {
      reason = "the feed gives no name";
    } else if (written.wasMarker) {
      reason = "a name alone of \"/\", \"//\" or \"+\" would be a marker";
    } else if (written.quotesReplaced) {
      reason = "a name in quotes cannot hold '\"'";
    }
    report_.changedNames.push_back(
        {std::string(kind), name, written.text, where, written.replaced, reason});
  }
  return written.text;
}

const std::string& Importer::StationText(int32_t station) {
  const FeedStop& stop = feed_.stops[station];
  return Written("station", stop.name, stationWhere_[station], stop.id);
}

void Importer::FindStations() {
  stationOf_.resize(feed_.stops.size());
  for (std::size_t s = 0; s < feed_.stops.size(); ++s) {
    // A boarding area stands in a platform, which stands in a station.
    int32_t station = static_cast<int32_t>(s);
    for (int depth = 0; depth < 3 && feed_.stops[station].parent >= 0; ++depth) {
      station = feed_.stops[station].parent;
    }
    stationOf_[s] = station;
  }
}

std::vector<Pattern> Importer::RoutePatterns(const std::vector<Stations>& trips) {
  // Trips that run one way or the other, or start a loop anywhere, are one pattern; it is shown
  // the way most of its trips run, among equals the way of its first trip.
  struct Way {
    Stations stations;
    int32_t trips = 0;
  };
  std::map<Stations, std::size_t> byKey;
  std::map<Stations, std::size_t> byTrip;  // most trips repeat another exactly: one key each
  std::vector<Pattern> patterns;
  std::vector<std::vector<Way>> ways;
  for (const Stations& trip : trips) {
    const bool loop = trip.size() >= 4 && trip.front() == trip.back();
    Stations stations = loop ? Stations(trip.begin(), trip.end() - 1) : trip;
    auto seen = byTrip.find(trip);
    if (seen == byTrip.end()) {
      const Stations key = loop ? LoopKey(stations) : std::min(trip, Reversed(trip));
      seen = byTrip.emplace(trip, byKey.emplace(key, patterns.size()).first->second).first;
    }
    const std::size_t p = seen->second;
    if (p == patterns.size()) {
      patterns.push_back({{}, loop, 0, static_cast<int32_t>(patterns.size())});
      ways.emplace_back();
    }
    ++patterns[p].trips;
    std::vector<Way>& known = ways[p];
    const auto way = std::find_if(known.begin(), known.end(),
                                  [&](const Way& w) { return w.stations == stations; });
    if (way == known.end()) {
      known.push_back({std::move(stations), 1});
    } else {
      ++way->trips;
    }
  }
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    const auto most =
        std::max_element(ways[p].begin(), ways[p].end(), [](const Way& a, const Way& b) {
          return a.trips < b.trips;  // the first of equals stays
        });
    patterns[p].stations = most->stations;
  }
  std::sort(patterns.begin(), patterns.end(), [](const Pattern& a, const Pattern& b) {
    if (a.stations.size() != b.stations.size()) {
      return a.stations.size() > b.stations.size();
    }
    if (a.loop != b.loop) {
      return a.loop;
    }
    return a.trips != b.trips ? a.trips > b.trips : a.order < b.order;
  });
  std::vector<Pattern> kept;
  for (const Pattern& pattern : patterns) {
    const auto holder = std::find_if(kept.begin(), kept.end(),
                                     [&](const Pattern& k) { return Contains(k, pattern); });
    if (holder != kept.end()) {
      holder->trips += pattern.trips;
    } else {
      kept.push_back(pattern);
    }
  }
  std::sort(kept.begin(), kept.end(),
            [](const Pattern& a, const Pattern& b) { return a.order < b.order; });
  return kept;
}

void Importer::PlanLines() {
  // Each trip's stations in stop_sequence order, a station only once where platforms of one
  // station follow each other.
  std::vector<std::size_t> order(feed_.stopTimes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const FeedStopTime& x = feed_.stopTimes[a];
    const FeedStopTime& y = feed_.stopTimes[b];
    return x.trip != y.trip ? x.trip < y.trip : x.sequence < y.sequence;
  });
  std::vector<Stations> tripStations(feed_.tripRoute.size());
  const FeedStopTime* previous = nullptr;
  for (const std::size_t k : order) {
    const FeedStopTime& time = feed_.stopTimes[k];
    if (previous != nullptr && previous->trip == time.trip && previous->sequence == time.sequence) {
      feed_.skipped.push_back(
          {"stop_times.txt", time.line,
           "stop_sequence " + std::to_string(time.sequence) + " is given twice for its trip"});
      continue;
    }
    previous = &time;
    Stations& stations = tripStations[time.trip];
    const int32_t station = stationOf_[time.stop];
    if (stations.empty() || stations.back() != station) {
      stations.push_back(station);
    }
  }
  std::vector<std::vector<Stations>> routeTrips(feed_.routes.size());
  for (std::size_t t = 0; t < tripStations.size(); ++t) {
    if (tripStations[t].size() < 2) {
      ++report_.shortTrips;
      continue;
    }
    ++report_.trips;
    routeTrips[feed_.tripRoute[t]].push_back(std::move(tripStations[t]));
  }
  for (std::size_t r = 0; r < feed_.routes.size(); ++r) {
    const std::vector<Pattern> patterns = RoutePatterns(routeTrips[r]);
    for (const Pattern& pattern : patterns) {
      lines_.push_back({static_cast<int32_t>(r), pattern, "", "", patterns.size() > 1});
    }
  }
}

void Importer::CutLines() {
  if (lines_.size() > static_cast<std::size_t>(kMaxLines)) {
    // The lines with the fewest trips go first; among equals, the later in the feed.
    std::vector<std::size_t> rank(lines_.size());
    std::iota(rank.begin(), rank.end(), 0);
    std::stable_sort(rank.begin(), rank.end(), [&](std::size_t a, std::size_t b) {
      return lines_[a].pattern.trips > lines_[b].pattern.trips;
    });
    std::vector<bool> keep(lines_.size(), false);
    for (std::size_t k = 0; k < static_cast<std::size_t>(kMaxLines); ++k) {
      keep[rank[k]] = true;
    }
    std::vector<PlannedLine> kept;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
      if (keep[l]) {
        kept.push_back(std::move(lines_[l]));
      } else {
        const FeedRoute& route = feed_.routes[lines_[l].route];
        report_.leftOutLines.push_back({feed_.agencies[route.agency].name,
                                        route.shortName.empty() ? route.longName : route.shortName,
                                        route.id, lines_[l].pattern.trips,
                                        static_cast<int32_t>(lines_[l].pattern.stations.size())});
      }
    }
    lines_ = std::move(kept);
  }
  for (PlannedLine& line : lines_) {
    Stations& stations = line.pattern.stations;
    if (stations.size() > static_cast<std::size_t>(kMaxStations)) {
      const FeedRoute& route = feed_.routes[line.route];
      report_.shortenedLines.push_back({feed_.agencies[route.agency].name,
                                        route.shortName.empty() ? route.longName : route.shortName,
                                        route.id, line.pattern.trips,
                                        static_cast<int32_t>(stations.size())});
      stations.resize(static_cast<std::size_t>(kMaxStations));
      line.pattern.loop = false;  // cut short, it no longer runs back to its start
    }
  }
}

void Importer::NameLines() {
  std::set<std::pair<std::string, std::string>> taken;
  std::map<std::pair<std::string, std::string>, int32_t> takenBy;  // -> route
  std::map<int32_t, std::size_t> splitOf;                          // route -> splitRoutes
  for (PlannedLine& line : lines_) {
    const FeedRoute& route = feed_.routes[line.route];
    const FeedAgency& agency = feed_.agencies[route.agency];
    line.operatorName = Written("operator", agency.name, "", agency.id.empty() ? "?" : agency.id);
    std::string base = !route.shortName.empty()  ? route.shortName
                       : !route.longName.empty() ? route.longName
                                                 : route.id;
    for (const int32_t station : line.pattern.stations) {
      stationWhere_.emplace(station, line.operatorName + " " + base);
    }
    std::string name = base;
    if (line.split) {
      const std::string& first = StationText(line.pattern.stations.front());
      const std::string& last = StationText(line.pattern.stations.back());
      name += line.pattern.loop ? " (loop from " + first + ")" : " (" + first + " - " + last + ")";
    }
    std::string written = Written("line", name);
    if (takenBy.contains({line.operatorName, written}) &&
        takenBy[{line.operatorName, written}] != line.route) {
      written = Written("line", name + " (" + route.id + ")");
    }
    for (int n = 2; takenBy.contains({line.operatorName, written}); ++n) {
      written = Written("line", name + " " + std::to_string(n));
    }
    takenBy[{line.operatorName, written}] = line.route;
    line.lineName = written;
    if (line.split) {
      auto [at, added] = splitOf.emplace(line.route, report_.splitRoutes.size());
      if (added) {
        report_.splitRoutes.push_back({route.id, base, {}});
      }
      report_.splitRoutes[at->second].lines.push_back(written);
    }
  }
}

void Importer::PlanTransferPoints() {
  UnionFind places(feed_.stops.size());
  for (const auto& [from, to] : feed_.transfers) {
    places.Join(stationOf_[from], stationOf_[to]);
  }
  std::vector<int32_t> served;  // stations on the lines, in order of first appearance
  std::vector<bool> isServed(feed_.stops.size(), false);
  for (const PlannedLine& line : lines_) {
    for (const int32_t station : line.pattern.stations) {
      if (!isServed[station]) {
        isServed[station] = true;
        served.push_back(station);
      }
    }
  }
  if (options_.joinWithin) {
    // Names alone never join: only a station of the same name close by, as where two feeds meet.
    std::map<std::string, std::vector<int32_t>> byName;
    for (const int32_t station : served) {
      if (feed_.stops[station].hasPosition) {
        byName[feed_.stops[station].name].push_back(station);
      }
    }
    for (const auto& [name, stations] : byName) {
      for (std::size_t a = 0; a < stations.size(); ++a) {
        for (std::size_t b = a + 1; b < stations.size(); ++b) {
          if (DistanceMetres(feed_.stops[stations[a]], feed_.stops[stations[b]]) <=
              *options_.joinWithin) {
            places.Join(stations[a], stations[b]);
          }
        }
      }
    }
  }

  std::map<int32_t, std::size_t> pointOf;  // place -> points_
  std::set<std::pair<int32_t, std::string>> branchTaken;
  std::vector<std::set<std::pair<int32_t, std::string>>> branchNames;
  for (std::size_t l = 0; l < lines_.size(); ++l) {
    const Stations& stations = lines_[l].pattern.stations;
    for (std::size_t k = 0; k < stations.size(); ++k) {
      const int32_t place = places.Find(stations[k]);
      auto [at, added] = pointOf.emplace(place, points_.size());
      if (added) {
        points_.push_back({{}, static_cast<int32_t>(points_.size())});
        branchNames.emplace_back();
      }
      // A line's station is named by its name: it can be one branch, once.
      const std::pair<int32_t, std::string> branch(static_cast<int32_t>(l),
                                                   StationText(stations[k]));
      if (branchNames[at->second].insert(branch).second) {
        points_[at->second].branches.emplace_back(static_cast<int32_t>(l),
                                                  static_cast<int32_t>(k + 1));
      }
    }
  }
  std::vector<PlannedPoint> points;
  const auto lineCount = [](const PlannedPoint& point) {
    std::set<int32_t> lines;
    for (const auto& branch : point.branches) {
      lines.insert(branch.first);
    }
    return lines.size();
  };
  for (PlannedPoint& point : points_) {
    if (lineCount(point) < 2) {
      continue;
    }
    // A line with two stations of one name in two places can have only one of them linked.
    std::vector<std::pair<int32_t, int32_t>> unique;
    for (const auto& [line, position] : point.branches) {
      const std::string& name =
          StationText(lines_[line].pattern.stations[static_cast<std::size_t>(position - 1)]);
      if (branchTaken.emplace(line, name).second) {
        unique.emplace_back(line, position);
      } else {
        ++report_.ambiguousBranches;
      }
    }
    point.branches = std::move(unique);
    if (lineCount(point) < 2) {
      continue;
    }
    if (point.branches.size() > static_cast<std::size_t>(kMaxBranches)) {
      report_.cutTransferPoints.push_back(
          {StationText(
               lines_[point.branches.front().first]
                   .pattern.stations[static_cast<std::size_t>(point.branches.front().second - 1)]),
           static_cast<int32_t>(point.branches.size())});
      // The branches of the lines with the most trips stay, in the order of the lines.
      std::stable_sort(point.branches.begin(), point.branches.end(),
                       [&](const auto& a, const auto& b) {
                         return lines_[a.first].pattern.trips > lines_[b.first].pattern.trips;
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
        sum += lines_[branch.first].pattern.trips;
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
      report_.leftOutTransferPoints.push_back(
          {StationText(
               lines_[first.first].pattern.stations[static_cast<std::size_t>(first.second - 1)]),
           static_cast<int32_t>(points[p].branches.size())});
    }
    points.resize(static_cast<std::size_t>(kMaxXferPoints));
    std::sort(points.begin(), points.end(),
              [](const PlannedPoint& a, const PlannedPoint& b) { return a.order < b.order; });
  }
  points_ = std::move(points);
}

bool Importer::PlanLandmarks() {
  if (!options_.landmarks) {
    return true;
  }
  std::ifstream in(*options_.landmarks, std::ios::binary);
  if (!in) {
    return Fail(kImportFailed, "cannot read the landmark list " + options_.landmarks->string());
  }
  // Where each station name stands on the lines, by the feed's name and by the written one.
  std::map<std::string, std::vector<std::pair<int32_t, int32_t>>> byName;
  for (std::size_t l = 0; l < lines_.size(); ++l) {
    const Stations& stations = lines_[l].pattern.stations;
    for (std::size_t k = 0; k < stations.size(); ++k) {
      const std::pair<int32_t, int32_t> at(static_cast<int32_t>(l), static_cast<int32_t>(k + 1));
      byName[feed_.stops[stations[k]].name].push_back(at);
      if (StationText(stations[k]) != feed_.stops[stations[k]].name) {
        byName[StationText(stations[k])].push_back(at);
      }
    }
  }
  CsvRows rows([&](std::span<const std::string> fields, int32_t line) {
    const std::string where = "line " + std::to_string(line) + ": ";
    if (fields.size() < 2 || fields[0].empty()) {
      report_.landmarkNotes.push_back(
          {fields.empty() ? "" : fields[0], where + "no name and station: left out"});
      return;
    }
    PlannedLandmark landmark{fields[0], {}};
    std::set<std::pair<int32_t, std::string>> seen;
    std::size_t found = 0;
    for (std::size_t f = 1; f < fields.size(); ++f) {
      const auto at = byName.find(fields[f]);
      if (at == byName.end()) {
        report_.landmarkNotes.push_back(
            {fields[0], where + "no line serves a station named " + fields[f]});
        continue;
      }
      for (const auto& [l, k] : at->second) {
        const std::string& name =
            StationText(lines_[l].pattern.stations[static_cast<std::size_t>(k - 1)]);
        if (seen.emplace(l, name).second) {
          ++found;
          if (landmark.access.size() < static_cast<std::size_t>(kMaxAccess)) {
            landmark.access.emplace_back(l, k);
          }
        }
      }
    }
    if (found > landmark.access.size()) {
      report_.landmarkNotes.push_back({fields[0], where + std::to_string(found) +
                                                      " stations serve it: the first " +
                                                      std::to_string(kMaxAccess) + " kept"});
    }
    if (landmark.access.empty()) {
      report_.landmarkNotes.push_back({fields[0], where + "no station left: left out"});
      return;
    }
    if (landmarks_.size() == static_cast<std::size_t>(kMaxLandmarks)) {
      report_.landmarkNotes.push_back(
          {fields[0], where + "over " + std::to_string(kMaxLandmarks) + " landmarks: left out"});
      return;
    }
    landmarks_.push_back(std::move(landmark));
  });
  std::vector<char> buffer(1 << 16);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    rows.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
  }
  rows.Finish();
  return true;
}

bool Importer::WriteFiles() {
  const auto field = [&](const std::string& text) -> const std::string& {
    return writer_.Write(text).field;  // already writable: it reads back as itself
  };
  const auto station = [&](int32_t line, int32_t position) {
    const PlannedLine& planned = lines_[line];
    return field(planned.operatorName) + "," + field(planned.lineName) + "," +
           field(StationText(planned.pattern.stations[static_cast<std::size_t>(position - 1)]));
  };
  std::string eki;
  for (const PlannedLine& line : lines_) {
    eki += field(line.operatorName) + "," + field(line.lineName);
    for (const int32_t s : line.pattern.stations) {
      eki += "," + field(StationText(s));
    }
    eki += line.pattern.loop ? ",//\r\n" : ",/\r\n";
  }
  std::string chg;
  for (const PlannedPoint& point : points_) {
    for (std::size_t b = 0; b < point.branches.size(); ++b) {
      chg += station(point.branches[b].first, point.branches[b].second);
      chg += b + 1 < point.branches.size() ? ",+," : ",/\r\n";
    }
  }
  std::string lnd;
  for (const PlannedLandmark& landmark : landmarks_) {
    lnd += field(Written("landmark", landmark.name));
    for (std::size_t a = 0; a < landmark.access.size(); ++a) {
      lnd += "," + station(landmark.access[a].first, landmark.access[a].second);
      lnd += a + 1 < landmark.access.size() ? ",+" : ",/\r\n";
    }
  }

  std::error_code ec;
  std::filesystem::create_directories(options_.out, ec);
  if (ec) {
    return Fail(kImportFailed,
                "cannot make the directory " + options_.out.string() + ": " + ec.message());
  }
  // All three or none as far as the file system allows: each is written aside first, then all
  // are put in place; a rename failing midway leaves no part behind and names what it replaced.
  const std::pair<std::string, const std::string*> files[] = {{options_.name + ".EKI", &eki},
                                                              {options_.name + ".CHG", &chg},
                                                              {options_.name + ".LND", &lnd}};
  std::vector<std::filesystem::path> aside;
  for (const auto& [name, bytes] : files) {
    const std::filesystem::path path = options_.out / ("." + name + ".part");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    out.close();
    aside.push_back(path);
    if (!out) {
      for (const auto& written : aside) {
        std::filesystem::remove(written, ec);
      }
      return Fail(kImportFailed, "cannot write " + path.string());
    }
  }
  for (std::size_t f = 0; f < aside.size(); ++f) {
    const std::filesystem::path target = options_.out / files[f].first;
    std::filesystem::rename(aside[f], target, ec);
    if (ec) {
      std::string error = "cannot write " + target.string() + ": " + ec.message();
      for (std::size_t left = f; left < aside.size(); ++left) {
        std::error_code ignored;
        std::filesystem::remove(aside[left], ignored);
      }
      std::string replaced;
      for (std::size_t done = 0; done < report_.files.size(); ++done) {
        replaced += (done == 0                         ? ""
                     : done + 1 < report_.files.size() ? ", "
                                                       : " and ") +
                    report_.files[done];
      }
      error += replaced.empty() ? "; nothing was replaced" : "; replaced already: " + replaced;
      return Fail(kImportFailed, error);
    }
    report_.files.push_back(target.string());
  }
  return true;
}

void Importer::Run() {
  report_.feed = options_.feed.string();
  if (options_.name.empty() || options_.name.find_first_of("./") != std::string::npos) {
    Fail(kImportFailed,
         "--name is a base name without \".\" or \"/\", not \"" + options_.name + "\"");
    return;
  }
  if (!writer_.Ready()) {
    Fail(kImportFailed, "this system's iconv cannot write code page 932");
    return;
  }
  std::string error;
  const std::optional<FeedSource> source = FeedSource::Open(options_.feed, error);
  if (!source) {
    Fail(kImportFailed, error);
    return;
  }
  FeedReading reading = ReadFeed(*source, {options_.routeTypes, options_.agencies, options_.routes},
                                 options_.joinWithin.has_value());
  if (!reading.feed) {
    Fail(kImportFailed, reading.error);
    return;
  }
  feed_ = std::move(*reading.feed);
  report_.routes = feed_.routeCount;
  report_.routesChosen = static_cast<int32_t>(feed_.routes.size());
  report_.skippedByType = feed_.skippedByType;
  report_.skippedByChoice = feed_.skippedByChoice;

  FindStations();
  PlanLines();
  SortSkippedRows(feed_.skipped);
  report_.skippedRows = feed_.skipped;
  if (lines_.empty()) {
    Fail(kImportNothing, "no line to write: none of the " + std::to_string(report_.routes) +
                             " routes is a chosen one with a trip of two stations or more");
    return;
  }
  CutLines();
  NameLines();
  PlanTransferPoints();
  if (!PlanLandmarks() || !WriteFiles()) {
    return;
  }

  std::set<int32_t> stations;
  for (const PlannedLine& line : lines_) {
    if (std::find(report_.agencies.begin(), report_.agencies.end(), line.operatorName) ==
        report_.agencies.end()) {
      report_.agencies.push_back(line.operatorName);
    }
    report_.loops += line.pattern.loop ? 1 : 0;
    report_.lineStations += static_cast<int32_t>(line.pattern.stations.size());
    stations.insert(line.pattern.stations.begin(), line.pattern.stations.end());
  }
  report_.lines = static_cast<int32_t>(lines_.size());
  report_.stations = static_cast<int32_t>(stations.size());
  report_.transferPoints = static_cast<int32_t>(points_.size());
  for (const PlannedPoint& point : points_) {
    report_.branches += static_cast<int32_t>(point.branches.size());
  }
  report_.landmarks = static_cast<int32_t>(landmarks_.size());
  if (report_.lines == kMaxLines) {
    report_.fullTables.push_back(kTooManyLines);
  }
  if (report_.transferPoints == kMaxXferPoints) {
    report_.fullTables.push_back(kTooManyXferPoints);
  }
  if (report_.landmarks == kMaxLandmarks) {
    report_.fullTables.push_back(kTooManyLandmarks);
  }
}

}  // namespace

std::optional<std::vector<RouteTypeRange>> ParseRouteTypes(std::string_view text,
                                                           std::string& error) {
  std::vector<RouteTypeRange> types;
  const auto number = [](std::string_view part, int32_t& value) {
    const std::optional<int32_t> parsed = ParseNumber<int32_t>(part);
    value = parsed.value_or(0);
    return parsed && *parsed >= 0;
  };
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view part = text.substr(start, comma - start);
    const std::size_t dash = part.find('-');
    RouteTypeRange range;
    const bool ok = dash == std::string_view::npos
                        ? number(part, range.first) && ((range.last = range.first), true)
                        : number(part.substr(0, dash), range.first) &&
                              number(part.substr(dash + 1), range.last) &&
                              range.first <= range.last;
    if (!ok) {
      error = "a list of route types and ranges like 0,2,100-199, not " + std::string(text);
      return std::nullopt;
    }
    types.push_back(range);
    start = comma + 1;
  }
  return types;
}

ImportReport ImportGtfs(const ImportOptions& options) {
  ImportReport report;
  Importer(options, report).Run();
  return report;
}

}  // namespace sorvela
