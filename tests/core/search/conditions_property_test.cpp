// Over many random networks and random conditions, between stations, groups and landmarks: every
// found route obeys the conditions, none leads from a place to itself, and the first is as short
// (or has as few transfers) as a plain breadth-first search allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <random>
#include <set>

#include "core/pickers/endpoint_picking.h"
#include "core/search/conditioned_search.h"
#include "core/search/route_path.h"
#include "network_builder.h"

namespace sorvela::testing {
namespace {

// Runs the conditioned search on random networks and holds its routes against a simple model of
// the same network. RandomSpec and RandomQuery draw the cases, and their text goes into the
// failure trace. ConditionGraph turns the conditions into closed, barred and via station sets;
// CheckRoute walks a found route against those sets, and Distance gives the optimum that the first
// route must meet. Expected refusals are settled before any route is looked at.
constexpr int kUnreachable = std::numeric_limits<int>::max();

// Up to seven lines of up to nine stations, some loops, transfer points joining at most one
// station of each line (a station in at most one point), and a few landmarks.
NetworkLayout RandomLayout(std::mt19937& rng) {
  auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  NetworkLayout layout = RandomLinesAndPoints(rng, 7, 9);
  const int lineCount = static_cast<int>(layout.lines.size());
  const int landmarkCount = below(3);
  for (int m = 0; m < landmarkCount; ++m) {
    std::vector<At> access;
    for (int a = below(3); a >= 0; --a) {
      const int l = below(lineCount);
      access.push_back(At{static_cast<int16_t>(l + 1),
                          static_cast<int16_t>(1 + below(layout.lines[l].stationCount))});
    }
    layout.landmarks.push_back(access);
  }
  return layout;
}

// An end of a query: one station, a group (the stations of one transfer point, which share a
// name), or a landmark; with every station it stands for.
struct End {
  enum class Kind : int8_t { kStation, kGroup, kLandmark };
  Kind kind = Kind::kStation;
  std::vector<At> stations;
  int16_t landmark = 0;
};

struct Query {
  End origin;
  End dest;
  SearchKind kind = SearchKind::Shortest;
  RouteMode mode = RouteMode::Single;
  int16_t count = 1;
  SearchConditions conditions;
};

ConditionPlace RandomPlace(std::mt19937& rng, const Network& network, const NetworkLayout& layout,
                           const std::vector<At>& stations) {
  auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  if (!layout.landmarks.empty() && below(5) == 0) {
    return ConditionPlace::Landmark(static_cast<int16_t>(1 + below(int(layout.landmarks.size()))));
  }
  const At at = stations[below(int(stations.size()))];
  if (below(4) == 0) {
    return ConditionPlace::StationName(network.Lines[at.line].StationName[at.station]);
  }
  return ConditionPlace::Station(at.line, at.station);
}

// The stations of each transfer point whose branches were given one name.
using Groups = std::vector<std::vector<At>>;

End RandomEnd(std::mt19937& rng, const Network& network, const std::vector<At>& stations,
              const Groups& groups) {
  auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const int kind = below(5);
  if (kind == 0 && !groups.empty()) {
    return End{End::Kind::kGroup, groups[below(int(groups.size()))], 0};
  }
  if (kind == 1 && network.LandmarkCount > 0) {
    const auto landmark = static_cast<int16_t>(1 + below(network.LandmarkCount));
    End end{End::Kind::kLandmark, {}, landmark};
    for (const StationRef& ref : StationsOf(network, ConditionPlace::Landmark(landmark))) {
      end.stations.push_back(At{ref.line, ref.station});
    }
    return end;
  }
  return End{End::Kind::kStation, {stations[below(int(stations.size()))]}, 0};
}

Query RandomQuery(std::mt19937& rng, const Network& network, const NetworkLayout& layout,
                  const std::vector<At>& stations, const Groups& groups) {
  auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  Query query;
  query.origin = RandomEnd(rng, network, stations, groups);
  query.dest = RandomEnd(rng, network, stations, groups);
  query.kind = below(2) == 0 ? SearchKind::Shortest : SearchKind::FewestTransfers;
  const int mode = below(4);
  query.mode = mode <= 1   ? RouteMode::Single
               : mode == 2 ? RouteMode::WeakMultiple
                           : RouteMode::StrongMultiple;
  query.count = static_cast<int16_t>(1 + below(4));
  SearchConditions& c = query.conditions;
  for (int k = below(4) == 0 ? below(4) : 0; k > 0; --k) {
    c.via.push_back(RandomPlace(rng, network, layout, stations));
  }
  for (int k = below(3) == 0 ? 1 + below(2) : 0; k > 0; --k) {
    c.avoid.push_back(RandomPlace(rng, network, layout, stations));
  }
  if (below(5) == 0) {
    c.avoidLines.push_back(static_cast<int16_t>(1 + below(int(layout.lines.size()))));
  }
  if (below(5) == 0) {
    c.onlyOperators = {"Op1", "Op" + std::to_string(1 + below(int(layout.lines.size())))};
  }
  for (int k = below(3) == 0 ? 1 + below(2) : 0; k > 0; --k) {
    c.noChangeAt.push_back(RandomPlace(rng, network, layout, stations));
  }
  c.order = static_cast<RouteOrder>(below(3));
  c.distinct = below(3) == 0;
  return query;
}

// The layout as BuildNetwork's description reads it.
std::string LayoutText(const NetworkLayout& layout) {
  std::string text = "lines";
  for (const LineLayout& line : layout.lines) {
    text += " " + std::to_string(line.stationCount) + (line.isLoop ? "o" : "");
  }
  const auto places = [&](const char* what, const std::vector<std::vector<At>>& groups) {
    for (const auto& group : groups) {
      text += std::string("; ") + what;
      for (const At& at : group) {
        text += " " + std::to_string(at.line) + "." + std::to_string(at.station);
      }
    }
  };
  places("xfer", layout.xferPoints);
  places("landmark", layout.landmarks);
  return text;
}

std::string EndText(const End& end) {
  if (end.kind == End::Kind::kLandmark) {
    return "landmark " + std::to_string(end.landmark);
  }
  std::string text = end.kind == End::Kind::kGroup ? "group" : "";
  for (const At& at : end.stations) {
    text += (text.empty() ? "" : " ") + std::to_string(at.line) + "." + std::to_string(at.station);
  }
  return text;
}

std::string QueryText(const Network& network, const Query& query) {
  std::string text = EndText(query.origin) + " to " + EndText(query.dest) +
                     (query.kind == SearchKind::Shortest ? " shortest" : " fewest") + " mode " +
                     std::to_string(static_cast<int>(query.mode)) + " count " +
                     std::to_string(query.count);
  for (const std::string& line : ConditionLines(network, query.conditions)) {
    text += "; " + line;
  }
  return text;
}

// The network as a plain graph under the conditions: no closed station, no transfer at a
// barred one; states count the via places passed, in order, one more on entering a station of
// the next.
class ConditionGraph {
 public:
  // The closed and barred sets come from the library's own functions, so the test judges routes by
  // these sets and does not check the sets themselves.
  ConditionGraph(const Network& network, const SearchConditions& conditions)
      : network_(network),
        closed_(ClosedStations(network, conditions)),
        barred_(BarredStations(network, conditions)) {
    // One set for each via place, in the order of travel, because the position in via_ doubles as
    // the number of places already passed.
    for (const ConditionPlace& place : conditions.via) {
      StationSet set;
      for (const StationRef& ref : StationsOf(network, place)) {
        set.Add(ref.line, ref.station);
      }
      via_.push_back(set);
    }
  }

  // Fewest steps (transferCost 1, lineCost 1) or fewest transfers (lineCost 0) from any of the
  // origins to any of the destinations, passing the via places; entering a destination ends a
  // route.
  int Distance(const std::vector<At>& origins, const std::vector<At>& dests, int lineCost) const {
    const int layers = static_cast<int>(via_.size()) + 1;
    std::vector<int> dist(static_cast<std::size_t>(Size() * layers), kUnreachable);
    std::deque<std::pair<At, int>> queue;
    for (const At& from : origins) {
      // Standing at a via place passes it, as entering one does.
      int start = 0;
      while (start < layers - 1 && via_[start].Contains(from.line, from.station)) {
        ++start;
      }
      dist[Index(from, start)] = 0;
      queue.push_back({from, start});
    }
    const auto isDest = [&](At at) {
      return std::any_of(dests.begin(), dests.end(),
                         [&](At d) { return d.line == at.line && d.station == at.station; });
    };
    int best = kUnreachable;
    while (!queue.empty()) {
      const At at = queue.front().first;
      const int k = queue.front().second;
      queue.pop_front();
      const int here = dist[Index(at, k)];
      const auto visit = [&](At next, int cost) {
        if (closed_.Contains(next.line, next.station)) {
          return;
        }
        int nextK = k;
        while (nextK < layers - 1 && via_[nextK].Contains(next.line, next.station)) {
          ++nextK;
        }
        if (nextK == layers - 1 && isDest(next)) {
          best = std::min(best, here + cost);
          return;  // a route ends where it enters its destination
        }
        int& known = dist[Index(next, nextK)];
        if (here + cost < known) {
          known = here + cost;
          if (cost == 0) {
            queue.push_front({next, nextK});
          } else {
            queue.push_back({next, nextK});
          }
        }
      };
      const LineRecord& line = network_.Lines[at.line];
      const int16_t n = line.StationCount;
      if (at.station < n || (line.IsLoop == 1 && n > 1)) {
        visit(At{at.line, static_cast<int16_t>(at.station < n ? at.station + 1 : 1)}, lineCost);
      }
      if (at.station > 1 || (line.IsLoop == 1 && n > 1)) {
        visit(At{at.line, static_cast<int16_t>(at.station > 1 ? at.station - 1 : n)}, lineCost);
      }
      const int16_t point = line.XferPoint[at.station];
      if (point != 0 && !barred_.Contains(at.line, at.station)) {
        const TransferPointRecord& xfer = network_.XferPoints[point];
        for (int16_t b = 1; b <= xfer.BranchCount; ++b) {
          const At other{xfer.BranchLineIndex[b], xfer.BranchStationIndex[b]};
          if (b != line.XferSlot[at.station] && other.line != 0 &&
              !barred_.Contains(other.line, other.station)) {
            visit(other, 1);
          }
        }
      }
    }
    return best;
  }

  const StationSet& closed() const { return closed_; }
  const StationSet& barred() const { return barred_; }
  const std::vector<StationSet>& via() const { return via_; }

 private:
  // The added 1 leaves room for index 0, as lines and stations are numbered from 1.
  int Size() const { return (kMaxLines + 1) * (kMaxStations + 1); }
  std::size_t Index(At at, int k) const {
    return static_cast<std::size_t>(k * Size() + at.line * (kMaxStations + 1) + at.station);
  }
  // Held by reference, so the network must outlive the graph. The station sets are worked out once
  // in the constructor and do not follow later changes to it.
  const Network& network_;
  StationSet closed_;
  StationSet barred_;
  std::vector<StationSet> via_;
};

// Checks that route k obeys the query; returns its stops, or nothing after a failure.
std::vector<SearchRecord> CheckRoute(const Network& network, const SearchState& search,
                                     int16_t route, const Query& query,
                                     const ConditionGraph& graph) {
  std::vector<SearchRecord> stops;
  for (int16_t index : RouteChain(search, route)) {
    stops.push_back(search.SearchRecords[index]);
  }
  const std::string text = RouteText(search, route);
  EXPECT_EQ(stops.size(), static_cast<std::size_t>(search.FoundRoutes[route].Depth)) << text;
  EXPECT_LE(stops.size(), static_cast<std::size_t>(kMaxRouteStops)) << text;
  if (stops.size() < 2 ||
      stops.size() != static_cast<std::size_t>(search.FoundRoutes[route].Depth)) {
    return {};
  }
  const auto isOneOf = [](const SearchRecord& stop, const std::vector<At>& stations) {
    return std::any_of(stations.begin(), stations.end(),
                       [&](At at) { return at.line == stop.Line && at.station == stop.Station; });
  };
  EXPECT_TRUE(isOneOf(stops.front(), query.origin.stations)) << "not from the origin: " << text;
  EXPECT_TRUE(isOneOf(stops.back(), query.dest.stations)) << "not to the destination: " << text;
  int transfers = 0;
  std::size_t viaPassed = 0;
  for (std::size_t k = 0; k < stops.size(); ++k) {
    const SearchRecord& b = stops[k];
    EXPECT_FALSE(graph.closed().Contains(b.Line, b.Station)) << "closed stop in " << text;
    // The origin passes a via place it stands at; one stop may pass several in a row.
    while (viaPassed < graph.via().size() && graph.via()[viaPassed].Contains(b.Line, b.Station)) {
      ++viaPassed;
    }
    if (k == 0) {
      continue;
    }
    const SearchRecord& a = stops[k - 1];
    if (b.XferFlag == 1) {
      const int16_t point = network.Lines[a.Line].XferPoint[a.Station];
      EXPECT_TRUE(point != 0 && network.Lines[b.Line].XferPoint[b.Station] == point) << text;
      EXPECT_FALSE(graph.barred().Contains(a.Line, a.Station) ||
                   graph.barred().Contains(b.Line, b.Station))
          << "change at a barred station in " << text;
      // A change right after the origin or into the destination is no change.
      transfers += k == 1 || k + 1 == stops.size() ? 0 : 1;
      continue;
    }
    const int16_t n = network.Lines[a.Line].StationCount;
    const bool loop = network.Lines[a.Line].IsLoop == 1;
    const int step = b.Station - a.Station;
    EXPECT_TRUE(a.Line == b.Line &&
                (step == 1 || step == -1 || (loop && (step == n - 1 || step == 1 - n))))
        << text;
  }
  EXPECT_EQ(viaPassed, graph.via().size()) << "via places not passed in order: " << text;
  EXPECT_EQ(RouteTransfers(search, route), transfers) << text;
  return stops;
}

std::vector<std::string> NamesPassed(const Network& network,
                                     const std::vector<SearchRecord>& stops) {
  std::vector<std::string> names;
  for (const SearchRecord& stop : stops) {
    const std::string name = network.Lines[stop.Line].StationName[stop.Station];
    // Neighbouring stops of one name are folded into one entry, so a change between lines at
    // stations of the same name does not count as passing that name twice.
    if (names.empty() || names.back() != name) {
      names.push_back(name);
    }
  }
  return names;
}

// About half the transfer points get one name for all their branches: those are the groups a
// typed station name stands for.
Groups NameGroups(std::mt19937& rng, Network& network) {
  Groups groups;
  for (int16_t p = 1; p <= network.XferPointCount; ++p) {
    const TransferPointRecord& point = network.XferPoints[p];
    if (point.BranchCount < 2 || std::uniform_int_distribution<int>(0, 1)(rng) == 0) {
      continue;
    }
    std::vector<At> group;
    for (int16_t b = 1; b <= point.BranchCount; ++b) {
      const At at{point.BranchLineIndex[b], point.BranchStationIndex[b]};
      network.Lines[at.line].StationName[at.station] = "G" + std::to_string(p);
      group.push_back(at);
    }
    groups.push_back(group);
  }
  return groups;
}

// The end picked as the origin/destination window picks it.
void PickEnd(Endpoints& endpoints, const Network& network, Endpoint which, const End& end) {
  ClickEndpointLabel(endpoints, which);
  switch (end.kind) {
    case End::Kind::kStation:
      PickStation(endpoints, network, end.stations.front().line, end.stations.front().station);
      break;
    case End::Kind::kGroup: {
      std::vector<StationRef> group;
      for (const At& at : end.stations) {
        group.push_back({at.line, at.station});
      }
      PickGroup(endpoints, group, "group");
      break;
    }
    case End::Kind::kLandmark:
      PickLandmark(endpoints, network, end.landmark, "landmark");
      break;
  }
}

// An end's stations the conditions leave open, each once.
std::set<std::pair<int16_t, int16_t>> OpenStations(const End& end, const StationSet& closed) {
  std::set<std::pair<int16_t, int16_t>> open;
  for (const At& at : end.stations) {
    if (!closed.Contains(at.line, at.station)) {
      open.insert({at.line, at.station});
    }
  }
  return open;
}

std::vector<At> Stations(const std::set<std::pair<int16_t, int16_t>>& set) {
  std::vector<At> stations;
  for (const auto& [line, station] : set) {
    stations.push_back(At{line, station});
  }
  return stations;
}

TEST(ConditionsProperty, RoutesObeyTheConditionsAndTheFirstIsAsGoodAsAPlainSearchFinds) {
  constexpr unsigned kNetworks = 1500;
  constexpr int kQueriesPerNetwork = 8;
  int optimaChecked = 0;
  int namedEndsChecked = 0;
  for (unsigned seed = 1; seed <= kNetworks; ++seed) {
    std::mt19937 rng(seed);
    const NetworkLayout layout = RandomLayout(rng);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + LayoutText(layout));
    World world{BuildNetwork(layout), {}};
    for (int16_t l = 1; l <= world.network->LineCount; ++l) {
      world.network->Lines[l].OperatorName = "Op" + std::to_string(1 + l % 3);
    }
    const Groups groups = NameGroups(rng, *world.network);
    std::vector<At> stations;
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
      for (int16_t s = 1; s <= layout.lines[l].stationCount; ++s) {
        stations.push_back(At{static_cast<int16_t>(l + 1), s});
      }
    }
    for (int q = 0; q < kQueriesPerNetwork; ++q) {
      const Query query = RandomQuery(rng, *world.network, layout, stations, groups);
      SCOPED_TRACE("query " + std::to_string(q) + ": " + QueryText(*world.network, query));
      world.endpoints = {};
      PickEnd(world.endpoints, *world.network, Endpoint::kOrigin, query.origin);
      PickEnd(world.endpoints, *world.network, Endpoint::kDestination, query.dest);
      const ConditionGraph graph(*world.network, query.conditions);
      const ConditionedSearchResult result =
          RunSearchWithConditions(*world.network, world.endpoints, *world.search, query.count,
                                  query.kind, query.mode, query.conditions);
      const SearchState& search = *world.search;
      bool viaClosed = false;
      for (const StationSet& set : graph.via()) {
        bool open = false;
        for (const At& at : stations) {
          open = open || (set.Contains(at.line, at.station) &&
                          !graph.closed().Contains(at.line, at.station));
        }
        viaClosed = viaClosed || !open;
      }
      const auto origins = OpenStations(query.origin, graph.closed());
      const auto dests = OpenStations(query.dest, graph.closed());
      if (origins.empty() && !query.origin.stations.empty()) {
        EXPECT_EQ(result.refusal, ConditionRefusal::kOriginClosed);
        continue;
      }
      if (dests.empty() && !query.dest.stations.empty()) {
        EXPECT_EQ(result.refusal, ConditionRefusal::kDestinationClosed);
        continue;
      }
      if (viaClosed) {
        EXPECT_EQ(result.refusal, ConditionRefusal::kViaClosed);
        continue;
      }
      ASSERT_EQ(result.refusal, ConditionRefusal::kNone);
      ASSERT_LE(search.FoundCount, kMaxFoundRoutes);
      // From a place to itself there is no route, whatever the conditions.
      if (!origins.empty() && origins == dests) {
        EXPECT_EQ(search.FoundCount, 0) << "from a place to itself: " << RouteText(search, 1);
        continue;
      }
      const bool named =
          query.origin.kind != End::Kind::kStation || query.dest.kind != End::Kind::kStation;
      namedEndsChecked += named && search.FoundCount > 0 ? 1 : 0;

      std::vector<std::vector<std::string>> seen;
      for (int16_t k = 1; k <= search.FoundCount; ++k) {
        const std::vector<SearchRecord> stops = CheckRoute(*world.network, search, k, query, graph);
        if (query.conditions.distinct && !stops.empty()) {
          std::vector<std::string> names = NamesPassed(*world.network, stops);
          std::set<std::string> once(names.begin(), names.end());
          EXPECT_EQ(once.size(), names.size()) << "a name twice: " << RouteText(search, k);
          EXPECT_EQ(std::count(seen.begin(), seen.end(), names), 0)
              << "a near-copy: " << RouteText(search, k);
          seen.push_back(names);
        }
        if (k > 1 && query.conditions.order != RouteOrder::kFound) {
          const auto key = [&](int16_t r) {
            const int stops16 = search.FoundRoutes[r].Depth;
            const int transfers = RouteTransfers(search, r);
            return query.conditions.order == RouteOrder::kTransfersThenStops
                       ? std::pair(transfers, stops16)
                       : std::pair(stops16, transfers);
          };
          EXPECT_LE(key(static_cast<int16_t>(k - 1)), key(k)) << "out of order";
        }
      }

      // The optimum of a plain search: in the single mode, which enters every station once and
      // so finds the best route first; near-copies dropped from joined routes may leave a
      // longer one, and the sort by the other key may put another first.
      const bool sortedByOther = query.conditions.order == (query.kind == SearchKind::Shortest
                                                                ? RouteOrder::kTransfersThenStops
                                                                : RouteOrder::kStopsThenTransfers);
      // A search never enters its origin again, so it may find no way from a station of the
      // origin to one of the destination where the graph goes out and back.
      bool overlap = false;
      for (const auto& at : origins) {
        overlap = overlap || dests.count(at) > 0;
      }
      // A group's stations share a name, so with the near-copies dropped the best route may be
      // one that passes that name twice.
      if (query.mode != RouteMode::Single || sortedByOther || overlap ||
          (query.conditions.distinct && (!query.conditions.via.empty() || !groups.empty()))) {
        continue;
      }
      const int best = graph.Distance(Stations(origins), Stations(dests),
                                      query.kind == SearchKind::Shortest ? 1 : 0);
      if (best == kUnreachable) {
        EXPECT_EQ(search.FoundCount, 0) << RouteText(search, 1);
        continue;
      }
      if (query.kind == SearchKind::Shortest && best + 1 > kMaxRouteStops) {
        continue;
      }
      ASSERT_GE(search.FoundCount, 1) << "a route exists of " << best;
      ++optimaChecked;
      if (query.kind == SearchKind::Shortest) {
        EXPECT_EQ(search.FoundRoutes[1].Depth, best + 1) << RouteText(search, 1);
      } else {
        // The search goes by every change it makes, those at the ends too.
        int changes = 0;
        for (const int16_t r : RouteChain(search, 1)) {
          changes += search.SearchRecords[r].XferFlag == 1 ? 1 : 0;
        }
        EXPECT_EQ(changes, best) << RouteText(search, 1);
      }
    }
  }
  EXPECT_GT(optimaChecked, 1000);
  EXPECT_GT(namedEndsChecked, 1000);
}

}  // namespace
}  // namespace sorvela::testing
