// Searches under conditions on a generated network of a city's size: a via place of three stations,
// against the plain search between the same ends, and against the plain searches of its legs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/conditioned_search.h"
#include "core/search/search_command.h"
#include "core/search/search_state.h"

namespace sorvela {
namespace {

// A city's network: 60 lines of 30 stations, every fifth one a loop, and 120 transfer points
// of three branches: at 6 station positions the lines are cut into 20 points of three lines,
// shifted by 7 lines from one position to the next. A point's stations share one name, as
// interchanges do; the others are named after their line and place.
constexpr int16_t kLines = 60;
std::unique_ptr<Network> GeneratedNetwork() {
  constexpr int16_t kStations = 30;
  constexpr int16_t kBranches = 3;
  auto network = std::make_unique<Network>();
  network->LineCount = kLines;
  for (int16_t l = 1; l <= kLines; ++l) {
    LineRecord& line = network->Lines[l];
    line.OperatorName = "事業者" + std::to_string(l % 4);
    line.LineName = "線" + std::to_string(l);
    line.StationCount = kStations;
    line.IsLoop = l % 5 == 0 ? 1 : 0;
    for (int16_t s = 1; s <= kStations; ++s) {
      line.StationName[s] = "駅" + std::to_string(l) + "-" + std::to_string(s);
    }
  }
  int16_t p = 0;
  for (int g = 0; g < 6; ++g) {
    const auto position = static_cast<int16_t>(3 + 5 * g);
    for (int j = 0; j < kLines / kBranches; ++j) {
      TransferPointRecord& point = network->XferPoints[++p];
      point.BranchCount = kBranches;
      for (int16_t b = 1; b <= kBranches; ++b) {
        const auto l = static_cast<int16_t>((j * kBranches + (b - 1) + g * 7) % kLines + 1);
        point.BranchLineIndex[b] = l;
        point.BranchStationIndex[b] = position;
        network->Lines[l].XferPoint[position] = p;
        network->Lines[l].XferSlot[position] = b;
        network->Lines[l].StationName[position] = "乗換" + std::to_string(p);
      }
    }
  }
  network->XferPointCount = p;
  return network;
}

struct Query {
  std::unique_ptr<Network> network = GeneratedNetwork();
  std::unique_ptr<SearchState> search = std::make_unique<SearchState>();
  Endpoints endpoints;

  Query() {
    endpoints.OriginLine[1] = 1;
    endpoints.OriginStation[1] = 1;
    endpoints.DestLine[1] = 45;
    endpoints.DestStation[1] = 29;
  }
};

// Args: search kind (0 shortest, 1 fewest transfers), route mode (0 single, 1 weak), route
// count; with a via place of three stations (one transfer point by its name) or without.
void Run(benchmark::State& state, bool via) {
  Query query;
  SearchConditions conditions;
  if (via) {
    conditions.via.push_back(ConditionPlace::StationName("乗換33"));
  }
  conditions.distinct = true;
  const SearchKind kind = state.range(0) == 0 ? SearchKind::Shortest : SearchKind::FewestTransfers;
  const RouteMode mode = state.range(1) == 0 ? RouteMode::Single : RouteMode::WeakMultiple;
  const auto count = static_cast<int16_t>(state.range(2));
  for (auto _ : state) {
    const ConditionedSearchResult result = RunSearchWithConditions(
        *query.network, query.endpoints, *query.search, count, kind, mode, conditions);
    benchmark::DoNotOptimize(result.view.rows.data());
  }
  state.counters["routes"] = query.search->FoundCount;
  state.counters["firstStops"] =
      query.search->FoundCount > 0 ? query.search->FoundRoutes[1].Depth : 0;
  state.counters["firstTransfers"] = RouteTransfers(*query.search, 1);
  state.counters["cutShort"] = query.search->SearchOverflow;
}

void BM_ViaSearch(benchmark::State& state) {
  Run(state, true);
}
BENCHMARK(BM_ViaSearch)
    ->Args({0, 0, 1})
    ->Args({0, 1, 3})
    ->Args({1, 0, 1})
    ->Args({1, 1, 3})
    ->Unit(benchmark::kMillisecond);

// The floor: the same ends and settings without the via place (near-copies still dropped).
void BM_ViaSearchFloor(benchmark::State& state) {
  Run(state, false);
}
BENCHMARK(BM_ViaSearchFloor)
    ->Args({0, 0, 1})
    ->Args({0, 1, 3})
    ->Args({1, 0, 1})
    ->Args({1, 1, 3})
    ->Unit(benchmark::kMillisecond);

// The floor a via search is made of: the plain searches of its legs, from the origin to each
// station of the via place and from each of them to the destination, each to the leg's quota
// (one route in the single mode, the route count in the weak one), nothing joined or thinned.
void BM_ViaSearchLegsFloor(benchmark::State& state) {
  Query query;
  const SearchKind kind = state.range(0) == 0 ? SearchKind::Shortest : SearchKind::FewestTransfers;
  const RouteMode mode = state.range(1) == 0 ? RouteMode::Single : RouteMode::WeakMultiple;
  const auto quota = mode == RouteMode::Single ? int16_t{1} : static_cast<int16_t>(state.range(2));
  const std::vector<StationRef> via =
      StationsOf(*query.network, ConditionPlace::StationName("乗換33"));
  std::vector<Endpoints> legs;
  for (const StationRef& station : via) {
    Endpoints toVia = query.endpoints;
    toVia.DestLine[1] = station.line;
    toVia.DestStation[1] = station.station;
    Endpoints fromVia = query.endpoints;
    fromVia.OriginLine[1] = station.line;
    fromVia.OriginStation[1] = station.station;
    legs.push_back(toVia);
    legs.push_back(fromVia);
  }
  for (auto _ : state) {
    for (const Endpoints& leg : legs) {
      const FoundRoutesView view =
          RunSearchCommand(*query.network, leg, *query.search, quota, kind, mode);
      benchmark::DoNotOptimize(view.rows.data());
    }
  }
  state.counters["searches"] = static_cast<double>(legs.size());
}
BENCHMARK(BM_ViaSearchLegsFloor)
    ->Args({0, 0, 1})
    ->Args({0, 1, 3})
    ->Args({1, 0, 1})
    ->Args({1, 1, 3})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sorvela
