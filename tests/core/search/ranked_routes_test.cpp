// The ranked search: small networks with the routes written out, the count of transfers, and
// random networks against every route listed by brute force.
#include "core/search/ranked_routes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "network_builder.h"

namespace sorvela::testing {
namespace {

std::string StopsText(const RankedRoute& route) {
  std::string text;
  for (const RankedStop& stop : route.stops) {
    text += (text.empty() ? "" : " ") + std::string(stop.transfer ? "~" : "") +
            std::to_string(stop.line) + "." + std::to_string(stop.station);
  }
  return text;
}

std::vector<std::string> RouteTexts(const std::vector<RankedRoute>& routes) {
  std::vector<std::string> texts;
  for (const RankedRoute& route : routes) {
    texts.push_back(StopsText(route));
  }
  return texts;
}

void Rename(Network& network, int16_t line, int16_t station, const std::string& name) {
  network.Lines[static_cast<std::size_t>(line)].StationName[static_cast<std::size_t>(station)] =
      name;
}

struct RankedCase {
  const char* name;
  const char* network;
  // Stations given the same name, "1.3=2.1" (the first keeps its own).
  std::vector<std::pair<At, At>> sameNames;
  std::vector<StationRef> origins;
  std::vector<StationRef> destinations;
  SearchKind kind;
  int count;
  std::vector<std::string> routes;
};

class RankedCases : public ::testing::TestWithParam<RankedCase> {};

TEST_P(RankedCases, ListsTheBestRoutesInOrder) {
  const RankedCase& c = GetParam();
  auto network = BuildNetwork(c.network);
  for (const auto& [keep, rename] : c.sameNames) {
    Rename(*network, rename.line, rename.station,
           std::string(network->Lines[keep.line].StationName[keep.station].view()));
  }
  RankedQuery query;
  query.origins = c.origins;
  query.destinations = c.destinations;
  query.kind = c.kind;
  query.count = c.count;
  EXPECT_EQ(RouteTexts(FindRankedRoutes(*network, query)), c.routes);
}

// Two ways from 1.1 to 1.5: along line 1 (5 stops, no change), or over lines 2 and 3 (6 stops:
// the changes at the start and into the end are none, the one between them is).
constexpr const char* kTwoWays = "lines 5 2 2; xfer 1.1 2.1; xfer 2.2 3.1; xfer 3.2 1.5";

INSTANTIATE_TEST_SUITE_P(
    Ranked, RankedCases,
    ::testing::Values(RankedCase{"FewestTransfersTakesTheLongRideWithoutChange",
                                 kTwoWays,
                                 {},
                                 {{1, 1}},
                                 {{1, 5}},
                                 SearchKind::FewestTransfers,
                                 2,
                                 {"1.1 1.2 1.3 1.4 1.5", "1.1 ~2.1 2.2 ~3.1 3.2 ~1.5"}},
                      RankedCase{"ShortestCountsAChangeAsAStep",
                                 kTwoWays,
                                 {},
                                 {{1, 1}},
                                 {{1, 5}},
                                 SearchKind::Shortest,
                                 5,
                                 {"1.1 1.2 1.3 1.4 1.5", "1.1 ~2.1 2.2 ~3.1 3.2 ~1.5"}},
                      RankedCase{"AChangeIntoTheDestinationCostsNoTransfer",
                                 "lines 3 3; xfer 1.3 2.3",
                                 {},
                                 {{1, 1}},
                                 {{2, 3}},
                                 SearchKind::FewestTransfers,
                                 3,
                                 {"1.1 1.2 1.3 ~2.3"}},
                      RankedCase{"AGroupOriginSeedsEveryStationAndDropsTheChangeAtTheStart",
                                 "lines 3 3; xfer 1.1 2.1",
                                 {{{1, 1}, {2, 1}}},
                                 {{1, 1}, {2, 1}},
                                 {{2, 3}},
                                 SearchKind::FewestTransfers,
                                 10,
                                 {"2.1 2.2 2.3"}},
                      RankedCase{"ALoopLineGoesBothWaysRoundOnce",
                                 "lines 4o",
                                 {},
                                 {{1, 1}},
                                 {{1, 3}},
                                 SearchKind::Shortest,
                                 10,
                                 {"1.1 1.2 1.3", "1.1 1.4 1.3"}},
                      RankedCase{"NoRouteBetweenUnjoinedLines",
                                 "lines 3 3",
                                 {},
                                 {{1, 1}},
                                 {{2, 3}},
                                 SearchKind::Shortest,
                                 10,
                                 {}},
                      RankedCase{"APassedNameIsNotPassedAgain",
                                 // 1.2 and 2.2 share a name but no transfer point: the way over
                                 // line 2 would pass it twice.
                                 "lines 3 3; xfer 1.3 2.3",
                                 {{{1, 2}, {2, 2}}},
                                 {{1, 1}},
                                 {{2, 1}},
                                 SearchKind::Shortest,
                                 10,
                                 {}}),
    [](const ::testing::TestParamInfo<RankedCase>& param) {
      return std::string(param.param.name);
    });

struct TransferCountCase {
  std::vector<bool> arrivals;
  int transfers;
};

class TransferCounts : public ::testing::TestWithParam<TransferCountCase> {};

TEST_P(TransferCounts, AChangeAtAnEndIsNoChange) {
  EXPECT_EQ(CountTransfers(GetParam().arrivals), GetParam().transfers);
}

INSTANTIATE_TEST_SUITE_P(
    Ranked, TransferCounts,
    ::testing::Values(TransferCountCase{{}, 0}, TransferCountCase{{false, true}, 0},
                      TransferCountCase{{false, true, false}, 0},
                      TransferCountCase{{false, false, true}, 0},
                      TransferCountCase{{false, false, true, false}, 1},
                      TransferCountCase{{false, true, false, true, false}, 1},
                      TransferCountCase{{false, false, true, false, true}, 1},
                      TransferCountCase{{false, false, true, false, true, false}, 2}));

// Brute force: every route by the rules written out plainly, depth first.
struct Listed {
  std::pair<int, int> cost;  // by the order's keys
  std::vector<std::string> names;
};

class BruteForce {
 public:
  BruteForce(const Network& network, const RankedQuery& query) : network_(network), query_(query) {}

  std::vector<Listed> All() {
    for (const StationRef& origin : query_.origins) {
      if (Closed(origin) || !Fresh(origin)) {
        continue;
      }
      stops_ = {{origin.line, origin.station, 0, false}};
      passed_ = Passed(0, origin);
      Extend();
    }
    return listed_;
  }

 private:
  bool In(const std::vector<StationRef>& set, StationRef at) const {
    return std::find(set.begin(), set.end(), at) != set.end();
  }
  bool Closed(StationRef at) const {
    return query_.closed != nullptr && query_.closed->Contains(at.line, at.station);
  }
  bool Fresh(StationRef origin) {
    if (In(seeded_, origin)) {
      return false;
    }
    seeded_.push_back(origin);
    return true;
  }
  std::size_t Passed(std::size_t passed, StationRef at) const {
    while (passed < query_.via.size() && In(query_.via[passed], at)) {
      ++passed;
    }
    return passed;
  }
  std::string NameOf(const RankedStop& stop) const {
    return std::string(network_.Lines[stop.line].StationName[stop.station].view());
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const RankedStop& stop : stops_) {
      if (names.empty() || names.back() != NameOf(stop)) {
        names.push_back(NameOf(stop));
      }
    }
    return names;
  }
  bool Loopless() const {
    std::set<std::pair<int, int>> seen;
    for (const RankedStop& stop : stops_) {
      if (!seen.insert({stop.line, stop.station}).second) {
        return false;
      }
    }
    std::vector<std::string> names = Names();
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) == names.end();
  }

  void Try(RankedStop next) {
    const StationRef at{next.line, next.station};
    if (Closed(at) || In(query_.origins, at)) {
      return;
    }
    stops_.push_back(next);
    const std::size_t before = passed_;
    passed_ = Passed(passed_, at);
    if (Loopless()) {
      if (passed_ == query_.via.size() && In(query_.destinations, at)) {
        Record();
      } else {
        Extend();
      }
    }
    passed_ = before;
    stops_.pop_back();
  }

  void Record() {
    int transfers = 0;
    for (std::size_t i = 2; i + 1 < stops_.size(); ++i) {
      transfers += stops_[i].transfer ? 1 : 0;
    }
    const int stops = static_cast<int>(stops_.size());
    listed_.push_back({query_.kind == SearchKind::FewestTransfers ? std::pair(transfers, stops)
                                                                  : std::pair(stops, transfers),
                       Names()});
  }

  void Extend() {
    const RankedStop here = stops_.back();
    const LineRecord& line = network_.Lines[here.line];
    for (const int16_t d : {int16_t{1}, int16_t{-1}}) {
      if (here.direction != 0 && here.direction != d) {
        continue;
      }
      int next = here.station + d;
      if (next < 1 || next > line.StationCount) {
        if (line.IsLoop != 1) {
          continue;
        }
        next = d > 0 ? 1 : line.StationCount;
      }
      Try({here.line, static_cast<int16_t>(next), d, false});
    }
    const int16_t point = line.XferPoint[here.station];
    if (here.transfer || point == 0 ||
        (query_.barred != nullptr && query_.barred->Contains(here.line, here.station))) {
      return;
    }
    const TransferPointRecord& xfer = network_.XferPoints[point];
    for (int16_t b = 1; b <= xfer.BranchCount; ++b) {
      const StationRef to{xfer.BranchLineIndex[b], xfer.BranchStationIndex[b]};
      if (b == line.XferSlot[here.station] || to.line == 0 ||
          (query_.barred != nullptr && query_.barred->Contains(to.line, to.station))) {
        continue;
      }
      Try({to.line, to.station, 0, true});
    }
  }

  const Network& network_;
  const RankedQuery& query_;
  std::vector<StationRef> seeded_;
  std::vector<RankedStop> stops_;
  std::size_t passed_ = 0;
  std::vector<Listed> listed_;
};

std::pair<int, int> CostOf(const RankedRoute& route, SearchKind kind) {
  const int stops = static_cast<int>(route.stops.size());
  return kind == SearchKind::FewestTransfers ? std::pair(route.transfers, stops)
                                             : std::pair(stops, route.transfers);
}

std::vector<std::string> NamesOf(const Network& network, const RankedRoute& route) {
  std::vector<std::string> names;
  for (const RankedStop& stop : route.stops) {
    const std::string name(network.Lines[stop.line].StationName[stop.station].view());
    if (names.empty() || names.back() != name) {
      names.push_back(name);
    }
  }
  return names;
}

std::vector<StationRef> SomeStations(std::mt19937& rng, const Network& network, int most) {
  std::vector<StationRef> stations;
  for (int n = std::uniform_int_distribution<int>(1, most)(rng); n > 0; --n) {
    const auto l =
        static_cast<int16_t>(std::uniform_int_distribution<int>(1, network.LineCount)(rng));
    const auto s = static_cast<int16_t>(
        std::uniform_int_distribution<int>(1, network.Lines[l].StationCount)(rng));
    stations.push_back({l, s});
  }
  return stations;
}

// Gives some stations the name of another: the branches of one transfer point often (one
// interchange), any two stations now and then (same-named places apart).
void ShareSomeNames(std::mt19937& rng, Network& network) {
  auto chance = [&rng](int in) { return std::uniform_int_distribution<int>(0, in - 1)(rng) == 0; };
  for (int16_t p = 1; p <= network.XferPointCount; ++p) {
    const TransferPointRecord& xfer = network.XferPoints[p];
    if (xfer.BranchCount >= 2 && chance(2)) {
      const std::string name(
          network.Lines[xfer.BranchLineIndex[1]].StationName[xfer.BranchStationIndex[1]].view());
      for (int16_t b = 2; b <= xfer.BranchCount; ++b) {
        Rename(network, xfer.BranchLineIndex[b], xfer.BranchStationIndex[b], name);
      }
    }
  }
  if (chance(3)) {
    const std::vector<StationRef> two = SomeStations(rng, network, 1);
    const std::vector<StationRef> other = SomeStations(rng, network, 1);
    Rename(network, other[0].line, other[0].station,
           std::string(network.Lines[two[0].line].StationName[two[0].station].view()));
  }
}

TEST(RankedProperty, EveryRankedRouteIsTheBruteForcesOfItsRank) {
  std::mt19937 rng(20270104);
  for (int trial = 0; trial < 600; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const NetworkLayout layout = RandomLinesAndPoints(rng, 6, 16);
    auto network = BuildNetwork(layout);
    ShareSomeNames(rng, *network);
    RankedQuery query;
    query.origins = SomeStations(rng, *network, 2);
    query.destinations = SomeStations(rng, *network, 2);
    StationSet closed;
    if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
      for (const StationRef& ref : SomeStations(rng, *network, 2)) {
        closed.Add(ref.line, ref.station);
      }
      query.closed = &closed;
    }
    if (std::uniform_int_distribution<int>(0, 4)(rng) == 0) {
      query.via.push_back(SomeStations(rng, *network, 2));
    }
    query.kind = trial % 2 == 0 ? SearchKind::Shortest : SearchKind::FewestTransfers;

    // The best cost of each sequence of names: what a list without near-copies can hold.
    std::map<std::vector<std::string>, std::pair<int, int>> best;
    for (const Listed& route : BruteForce(*network, query).All()) {
      auto [it, added] = best.try_emplace(route.names, route.cost);
      it->second = std::min(it->second, route.cost);
    }
    std::vector<std::pair<int, int>> costs;
    for (const auto& [names, cost] : best) {
      costs.push_back(cost);
    }
    std::sort(costs.begin(), costs.end());

    std::size_t previous = 0;
    for (const int count : {1, 3, 10}) {
      query.count = count;
      const std::vector<RankedRoute> routes = FindRankedRoutes(*network, query);
      ASSERT_EQ(routes.size(), std::min<std::size_t>(count, costs.size()));
      EXPECT_GE(routes.size(), previous);
      previous = routes.size();
      std::set<std::vector<std::string>> seen;
      for (std::size_t k = 0; k < routes.size(); ++k) {
        SCOPED_TRACE("route " + StopsText(routes[k]));
        const std::vector<std::string> names = NamesOf(*network, routes[k]);
        EXPECT_EQ(CostOf(routes[k], query.kind), costs[k]);
        ASSERT_TRUE(best.contains(names));
        EXPECT_EQ(CostOf(routes[k], query.kind), best[names]);
        EXPECT_TRUE(seen.insert(names).second);
      }
    }
  }
}

}  // namespace
}  // namespace sorvela::testing
