// From the feed's trips to lines: stop patterns, loops, patterns that lie within others.
#include "import/line_planning.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace sorvela {
namespace {

Stations Reversed(Stations s) {
  std::reverse(s.begin(), s.end());
  return s;
}

// Where the least rotation of `cycle` begins, in linear time: two candidate starts race, and
// the one found greater at some offset is passed over by that offset and one more.
std::size_t LeastRotation(const Stations& cycle) {
  const std::size_t n = cycle.size();
  std::size_t i = 0;
  std::size_t j = 1;
  std::size_t k = 0;
  while (i < n && j < n && k < n) {
    const int32_t a = cycle[(i + k) % n];
    const int32_t b = cycle[(j + k) % n];
    if (a == b) {
      ++k;
      continue;
    }
    (a > b ? i : j) += k + 1;
    if (i == j) {
      ++j;
    }
    k = 0;
  }
  return std::min(i, j);
}

Stations Rotated(const Stations& cycle, std::size_t start) {
  Stations turned(cycle.begin() + static_cast<std::ptrdiff_t>(start), cycle.end());
  turned.insert(turned.end(), cycle.begin(), cycle.begin() + static_cast<std::ptrdiff_t>(start));
  return turned;
}

// The same loop, whatever station a trip starts at and whichever way it runs, gives one key:
// the least of its rotations both ways.
Stations LoopKey(const Stations& cycle) {
  const Stations back = Reversed(cycle);
  Stations key = std::min(Rotated(cycle, LeastRotation(cycle)), Rotated(back, LeastRotation(back)));
  key.insert(key.begin(), -1);
  return key;
}

// Whether `way` is `cycle` started at another of its stations, running the same way round.
bool SameTurn(const Stations& way, const Stations& cycle) {
  if (way.size() != cycle.size() || way.empty()) {
    return false;
  }
  const auto start = std::find(cycle.begin(), cycle.end(), way.front());
  if (start == cycle.end()) {
    return false;
  }
  Stations turned(start, cycle.end());
  turned.insert(turned.end(), cycle.begin(), start);
  return turned == way;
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

}  // namespace

std::vector<int32_t> FindStations(const Feed& feed) {
  std::vector<int32_t> stationOf(feed.stops.size());
  for (std::size_t s = 0; s < feed.stops.size(); ++s) {
    // A boarding area stands in a platform, which stands in a station.
    int32_t station = static_cast<int32_t>(s);
    for (int depth = 0; depth < 3 && feed.stops[station].parent >= 0; ++depth) {
      station = feed.stops[station].parent;
    }
    stationOf[s] = station;
  }
  return stationOf;
}

std::vector<Pattern> RoutePatterns(const std::vector<Stations>& trips) {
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
    if (patterns[p].loop) {
      // One way round: every trip is the shown way, started at another of its stations.
      patterns[p].oneWay = std::all_of(ways[p].begin(), ways[p].end(), [&](const Way& way) {
        return SameTurn(way.stations, most->stations);
      });
    }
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

std::vector<PlannedLine> PlanLines(Feed& feed, const std::vector<int32_t>& stationOf,
                                   ImportReport& report) {
  std::vector<PlannedLine> lines;
  // Each trip's stations in stop_sequence order, a station only once where platforms of one
  // station follow each other.
  std::vector<std::size_t> order(feed.stopTimes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const FeedStopTime& x = feed.stopTimes[a];
    const FeedStopTime& y = feed.stopTimes[b];
    return x.trip != y.trip ? x.trip < y.trip : x.sequence < y.sequence;
  });
  std::vector<Stations> tripStations(feed.tripRoute.size());
  const FeedStopTime* previous = nullptr;
  for (const std::size_t k : order) {
    const FeedStopTime& time = feed.stopTimes[k];
    if (previous != nullptr && previous->trip == time.trip && previous->sequence == time.sequence) {
      NoteSkipped(
          feed, "stop_times.txt", time.line,
          "stop_sequence " + std::to_string(time.sequence) + " is given twice for its trip");
      continue;
    }
    previous = &time;
    Stations& stations = tripStations[time.trip];
    const int32_t station = stationOf[time.stop];
    if (stations.empty() || stations.back() != station) {
      stations.push_back(station);
    }
  }
  std::vector<std::vector<Stations>> routeTrips(feed.routes.size());
  for (std::size_t t = 0; t < tripStations.size(); ++t) {
    if (tripStations[t].size() < 2) {
      ++report.shortTrips;
      continue;
    }
    ++report.trips;
    routeTrips[feed.tripRoute[t]].push_back(std::move(tripStations[t]));
  }
  for (std::size_t r = 0; r < feed.routes.size(); ++r) {
    const std::vector<Pattern> patterns = RoutePatterns(routeTrips[r]);
    for (const Pattern& pattern : patterns) {
      lines.push_back({static_cast<int32_t>(r), pattern, "", "", patterns.size() > 1});
    }
  }
  return lines;
}

}  // namespace sorvela
