// The ranked search asking for ten routes, on a full-capacity network and on a city of 2 100
// stations, beside the search button's search between the same ends: time and memory held.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/conditioned_search.h"
#include "core/search/ranked_routes.h"
#include "core/search/search_state.h"
#include "support/full_set_names.h"
#include "support/interchange_network.h"

namespace sorvela {
namespace {

// 200 lines of 500 stations named as the generated full set names them, every third a loop, and
// 300 transfer points of ten branches at 15 positions, shifted by 7 lines from one position to
// the next; a point's stations share one name, as interchanges do.
std::unique_ptr<Network> FullNetwork() {
  auto network = std::make_unique<Network>();
  network->LineCount = kMaxLines;
  for (int16_t l = 1; l <= kMaxLines; ++l) {
    LineRecord& line = network->Lines[static_cast<std::size_t>(l)];
    line.StationCount = kMaxStations;
    line.IsLoop = l % 3 == 0 ? 1 : 0;
    for (int16_t s = 1; s <= kMaxStations; ++s) {
      line.StationName[static_cast<std::size_t>(s)] = testing::full_set::StationName(l, s);
    }
  }
  int16_t p = 0;
  for (int g = 0; g < 15; ++g) {
    const auto position = static_cast<int16_t>(17 + 33 * g);
    for (int j = 0; j < 20; ++j) {
      ++p;
      for (int b = 0; b < kMaxBranches; ++b) {
        const auto line = static_cast<int16_t>((j * 10 + b + g * 7) % kMaxLines + 1);
        network->Lines[static_cast<std::size_t>(line)]
            .StationName[static_cast<std::size_t>(position)] = "乗換" + std::to_string(p);
        testing::interchanges::AddBranch(*network, p, line, position);
      }
    }
  }
  network->XferPointCount = p;
  return network;
}

struct Ends {
  StationRef origin;
  StationRef destination;
};

const Network& Full() {
  static const std::unique_ptr<Network> network = FullNetwork();
  return *network;
}
const Network& City() {
  static const std::unique_ptr<Network> network = testing::interchanges::Build();
  return *network;
}

// Across the full set: the middle of line 1 to the middle of line 150.
constexpr Ends kFullEnds{{1, 250}, {150, 250}};
// Across the city: a station of 新宿's first line to one of 東京's last.
constexpr Ends kCityEnds{{1, 1}, {24, 1}};

SearchKind KindOf(const benchmark::State& state) {
  return state.range(1) == 0 ? SearchKind::Shortest : SearchKind::FewestTransfers;
}

// Args: network (0 full, 1 city), kind (0 shortest, 1 fewest transfers).
void BM_RankedTen(benchmark::State& state) {
  const Network& network = state.range(0) == 0 ? Full() : City();
  const Ends ends = state.range(0) == 0 ? kFullEnds : kCityEnds;
  RankedQuery query;
  query.origins = {ends.origin};
  query.destinations = {ends.destination};
  query.kind = KindOf(state);
  query.count = 10;
  RankedQuery::Work work;
  query.work = &work;
  std::size_t found = 0;
  for (auto _ : state) {
    const std::vector<RankedRoute> routes = FindRankedRoutes(network, query);
    found = routes.size();
    benchmark::DoNotOptimize(routes.data());
  }
  state.counters["routes"] = static_cast<double>(found);
  state.counters["partial_routes"] = static_cast<double>(work.partialRoutes);
  state.counters["held_bytes"] = static_cast<double>(work.bytes);
}
BENCHMARK(BM_RankedTen)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// Beside it: the search button's search for ten routes in the weak multiple mode between the
// same ends, as the main window runs it: its memory is its fixed tables, `held_bytes`.
void BM_SearchButtonTen(benchmark::State& state) {
  auto network = std::make_unique<Network>(state.range(0) == 0 ? Full() : City());
  const Ends ends = state.range(0) == 0 ? kFullEnds : kCityEnds;
  Endpoints endpoints;
  endpoints.OriginLine[1] = ends.origin.line;
  endpoints.OriginStation[1] = ends.origin.station;
  endpoints.DestLine[1] = ends.destination.line;
  endpoints.DestStation[1] = ends.destination.station;
  auto search = std::make_unique<SearchState>();
  for (auto _ : state) {
    const ConditionedSearchResult result = RunSearchWithConditions(
        *network, endpoints, *search, 10, KindOf(state), RouteMode::WeakMultiple, {});
    benchmark::DoNotOptimize(result.view.rows.data());
  }
  state.counters["held_bytes"] = static_cast<double>(sizeof(SearchState));
  state.counters["routes"] = search->FoundCount;
  state.counters["cutShort"] = search->SearchOverflow;
}
BENCHMARK(BM_SearchButtonTen)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sorvela
