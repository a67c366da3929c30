// The route searches on full-capacity networks, beside a plain breadth-first search as the floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/fewest_transfers_search.h"
#include "core/search/search_command.h"
#include "core/search/search_reset.h"
#include "core/search/search_state.h"
#include "core/search/shortest_search.h"

namespace sorvela {
namespace {

// 200 lines of `stations` each, every third one a loop, and all 300 transfer points of ten
// branches: 15 station positions, at each of which the lines are cut into 20 points of ten
// consecutive lines, shifted by 7 lines from one position to the next so that they mix.
std::unique_ptr<Network> FullNetwork(int16_t stations, int16_t firstPosition, int16_t spacing) {
  auto network = std::make_unique<Network>();
  network->LineCount = kMaxLines;
  for (int16_t l = 1; l <= kMaxLines; ++l) {
    network->Lines[l].StationCount = stations;
    network->Lines[l].IsLoop = l % 3 == 0 ? 1 : 0;
  }
  int16_t p = 0;
  for (int g = 0; g < 15; ++g) {
    const auto position = static_cast<int16_t>(firstPosition + spacing * g);
    for (int j = 0; j < 20; ++j) {
      TransferPointRecord& point = network->XferPoints[++p];
      point.BranchCount = kMaxBranches;
      for (int16_t b = 1; b <= kMaxBranches; ++b) {
        const auto line = static_cast<int16_t>((j * 10 + (b - 1) + g * 7) % kMaxLines + 1);
        point.BranchLineIndex[b] = line;
        point.BranchStationIndex[b] = position;
        network->Lines[line].XferPoint[position] = p;
        network->Lines[line].XferSlot[position] = b;
      }
    }
  }
  network->XferPointCount = p;
  return network;
}

// The same network as a plain adjacency array, for the floor.
struct AdjacencyArray {
  std::vector<int> first;  // edges of node v: to[first[v] .. first[v + 1])
  std::vector<int> to;
  std::vector<int> lineStart;

  explicit AdjacencyArray(const Network& network) {
    int nodes = 0;
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      lineStart.push_back(nodes);
      nodes += network.Lines[l].StationCount;
    }
    first.push_back(0);
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      const LineRecord& line = network.Lines[l];
      const int16_t n = line.StationCount;
      for (int16_t s = 1; s <= n; ++s) {
        if (s < n || line.IsLoop == 1) {
          to.push_back(Node(l, s == n ? int16_t{1} : static_cast<int16_t>(s + 1)));
        }
        if (s > 1 || line.IsLoop == 1) {
          to.push_back(Node(l, s == 1 ? n : static_cast<int16_t>(s - 1)));
        }
        const TransferPointRecord& point = network.XferPoints[line.XferPoint[s]];
        for (int16_t b = 1; b <= point.BranchCount; ++b) {
          if (b != line.XferSlot[s]) {
            to.push_back(Node(point.BranchLineIndex[b], point.BranchStationIndex[b]));
          }
        }
        first.push_back(static_cast<int>(to.size()));
      }
    }
  }
  int Node(int16_t line, int16_t station) const { return lineStart[line - 1] + station - 1; }
  int size() const { return static_cast<int>(first.size()) - 1; }
};

// Visits up to `limit` nodes breadth-first; the visited marks are cleared each time.
int Bfs(const AdjacencyArray& graph, int origin, int limit, std::vector<unsigned char>& visited,
        std::vector<int>& queue) {
  std::memset(visited.data(), 0, visited.size());
  int head = 0;
  int tail = 0;
  queue[tail++] = origin;
  visited[origin] = 1;
  int count = 1;
  while (head < tail && count < limit) {
    const int node = queue[head++];
    for (int e = graph.first[node]; e < graph.first[node + 1] && count < limit; ++e) {
      const int next = graph.to[e];
      if (visited[next] == 0) {
        visited[next] = 1;
        queue[tail++] = next;
        ++count;
      }
    }
  }
  return count;
}

struct Query {
  std::unique_ptr<Network> network;
  Endpoints endpoints;
  std::unique_ptr<SearchState> search = std::make_unique<SearchState>();
};

// From the middle of line 1 to a destination that is never reached: the search runs until the
// record table is full.
Query LongLinesQuery() {
  Query q{FullNetwork(kMaxStations, 17, 33), {}};
  q.endpoints.OriginLine[1] = 1;
  q.endpoints.OriginStation[1] = 250;
  q.endpoints.DestLine[1] = 200;
  q.endpoints.DestStation[1] = 1;
  return q;
}

// Short lines whose every station is a transfer point: the fewest-transfers search goes through
// many rounds of promotions. The destination is never reached.
Query ShortLinesQuery() {
  Query q{FullNetwork(15, 1, 1), {}};
  q.endpoints.OriginLine[1] = 1;
  q.endpoints.OriginStation[1] = 1;
  return q;
}

void Search(Query& q, SearchKind kind, RouteMode mode, int16_t multiplicity) {
  ResetSearch(*q.search, mode, multiplicity);
  SeedOrigin(*q.network, q.endpoints, *q.search);
  if (kind == SearchKind::Shortest) {
    SearchShortest(*q.network, q.endpoints, *q.search, multiplicity);
  } else {
    SearchFewestTransfers(*q.network, q.endpoints, *q.search, multiplicity);
  }
}

void ReportRecords(benchmark::State& state, const SearchState& search) {
  state.counters["records"] = search.SearchRecordCount;
  state.counters["levels"] = search.SearchLevel;
  state.counters["overflow"] = search.SearchOverflow;
  int promotionLevels = 0;
  int promoted = 0;
  for (int16_t level = 2; level < search.SearchLevel && level <= kMaxLevels; ++level) {
    const int16_t begin = search.LevelStart[level];
    const int16_t end = search.LevelEnd[level];
    bool allPromoted = end >= begin && search.SearchRecords[begin].XferFlag == 1;
    for (int16_t i = begin; i <= end && allPromoted; ++i) {
      allPromoted = search.SearchRecords[i].Direction == 0;
    }
    if (allPromoted) {
      ++promotionLevels;
      promoted += end - begin + 1;
    }
  }
  state.counters["promotion_levels"] = promotionLevels;
  state.counters["promoted"] = promoted;
}

// The reset at its dearest: the route mode changes every time, so every line's marks are set.
// (After a search in the same mode it sets only the lines that search changed; that reset is
// part of the search benchmarks below.)
void BM_ResetSearch(benchmark::State& state) {
  Query q = LongLinesQuery();
  bool weak = false;
  for (auto _ : state) {
    weak = !weak;
    ResetSearch(*q.search, weak ? RouteMode::WeakMultiple : RouteMode::Single, 3);
    benchmark::DoNotOptimize(q.search->SearchRecords.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ResetSearch);

void BM_ShortestFillsRecords(benchmark::State& state) {
  Query q = LongLinesQuery();
  for (auto _ : state) {
    Search(q, SearchKind::Shortest, RouteMode::Single, 1);
    benchmark::ClobberMemory();
  }
  if (q.search->SearchOverflow != kSearchRecordsFull) {
    state.SkipWithError("the search did not fill the record table");
  }
  ReportRecords(state, *q.search);
}
BENCHMARK(BM_ShortestFillsRecords);

void BM_FewestTransfersPromotions(benchmark::State& state) {
  Query q = ShortLinesQuery();
  for (auto _ : state) {
    Search(q, SearchKind::FewestTransfers, RouteMode::Single, 1);
    benchmark::ClobberMemory();
  }
  ReportRecords(state, *q.search);
}
BENCHMARK(BM_FewestTransfersPromotions);

void BM_FewestTransfersFillsRecords(benchmark::State& state) {
  Query q = ShortLinesQuery();
  for (auto _ : state) {
    Search(q, SearchKind::FewestTransfers, RouteMode::WeakMultiple, 3);
    benchmark::ClobberMemory();
  }
  if (q.search->SearchOverflow != kSearchRecordsFull) {
    state.SkipWithError("the search did not fill the record table");
  }
  ReportRecords(state, *q.search);
}
BENCHMARK(BM_FewestTransfersFillsRecords);

// The floor: arg 0 = the long-line network, 1 = the short-line one; arg 1 = how many nodes to
// visit (0: all that are reachable).
void BM_BfsFloor(benchmark::State& state) {
  Query q = state.range(0) == 0 ? LongLinesQuery() : ShortLinesQuery();
  const AdjacencyArray graph(*q.network);
  std::vector<unsigned char> visited(static_cast<std::size_t>(graph.size()));
  std::vector<int> queue(static_cast<std::size_t>(graph.size()));
  const int origin = graph.Node(q.endpoints.OriginLine[1], q.endpoints.OriginStation[1]);
  const int limit = state.range(1) == 0 ? graph.size() : static_cast<int>(state.range(1));
  int visitedCount = 0;
  for (auto _ : state) {
    visitedCount = Bfs(graph, origin, limit, visited, queue);
    benchmark::DoNotOptimize(visitedCount);
  }
  state.counters["nodes"] = visitedCount;
  state.counters["edges"] = static_cast<double>(graph.to.size());
}
BENCHMARK(BM_BfsFloor)->Args({0, kMaxSearchRecords})->Args({0, 0})->Args({1, 0});

// A breadth-first search that, like the searches' entry counter, lets each node be entered up
// to `entries` times, the origin's seed counting as one, and writes one record (node and parent)
// per entry until `limit` records: the same work as a search that makes as many records.
int EntriesBfs(const AdjacencyArray& graph, int origin, int16_t entries, int limit,
               std::vector<int16_t>& entered, std::vector<std::pair<int, int>>& records) {
  std::fill(entered.begin(), entered.end(), int16_t{0});
  records[0] = {origin, -1};
  entered[origin] = 1;
  int count = 1;
  for (int head = 0; head < count; ++head) {
    const int node = records[head].first;
    for (int e = graph.first[node]; e < graph.first[node + 1]; ++e) {
      const int next = graph.to[e];
      if (entered[next] < entries) {
        ++entered[next];
        records[count++] = {next, head};
        if (count == limit) {
          return count;
        }
      }
    }
  }
  return count;
}

// The floors of the two fewest-transfers benchmarks above: arg 0 = 0 for the one with
// promotions (single route), 1 for the one that fills the records (weak multiple, route count
// 3); arg 1 = entries per node. Each stops at as many records as the search it stands beside
// makes: with the route mode's allowance (1 and 3) it makes fewer, as a plain search would; with
// 4 and 7 it makes as many, which is the same work.
void BM_FewestTransfersFloor(benchmark::State& state) {
  Query q = ShortLinesQuery();
  const bool fills = state.range(0) == 1;
  Search(q, SearchKind::FewestTransfers, fills ? RouteMode::WeakMultiple : RouteMode::Single,
         fills ? 3 : 1);
  const int limit = std::min<int>(q.search->SearchRecordCount, kMaxSearchRecords);
  const AdjacencyArray graph(*q.network);
  std::vector<int16_t> entered(static_cast<std::size_t>(graph.size()));
  std::vector<std::pair<int, int>> records(static_cast<std::size_t>(limit));
  const int origin = graph.Node(q.endpoints.OriginLine[1], q.endpoints.OriginStation[1]);
  const auto entries = static_cast<int16_t>(state.range(1));
  int made = 0;
  for (auto _ : state) {
    made = EntriesBfs(graph, origin, entries, limit, entered, records);
    benchmark::DoNotOptimize(made);
    benchmark::ClobberMemory();
  }
  state.counters["records"] = made;
  state.counters["search_records"] = limit;
}
BENCHMARK(BM_FewestTransfersFloor)->Args({0, 1})->Args({0, 4})->Args({1, 3})->Args({1, 7});

}  // namespace
}  // namespace sorvela
