// Over many random networks: the shortest search finds a route of fewest stops, the
// fewest-transfers search one of fewest transfers, and neither finds anything out of reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <random>

#include "network_builder.h"

namespace sorvela::testing {
namespace {

constexpr int kUnreachable = std::numeric_limits<int>::max();

// Up to six lines of up to nine stations, some loops, and transfer points that join at most
// one station of each line, a station belonging to at most one point.
NetworkLayout RandomLayout(std::mt19937& rng) {
  return RandomLinesAndPoints(rng, 6, 7);
}

// The network as a plain graph: one node per station, line edges cost 0 and transfers cost 1
// when counting transfers; every edge costs 1 when counting steps.
class Graph {
 public:
  explicit Graph(const NetworkLayout& layout) {
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
      first_.push_back(static_cast<int>(size_));
      size_ += layout.lines[l].stationCount;
    }
    edges_.resize(size_);
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
      const int n = layout.lines[l].stationCount;
      for (int s = 1; s < n; ++s) {
        Join(Node(l + 1, s), Node(l + 1, s + 1), 0);
      }
      if (layout.lines[l].isLoop) {
        Join(Node(l + 1, n), Node(l + 1, 1), 0);
      }
    }
    for (const auto& point : layout.xferPoints) {
      for (const At& a : point) {
        for (const At& b : point) {
          if (a.line != b.line) {
            edges_[Node(a.line, a.station)].push_back({Node(b.line, b.station), 1});
          }
        }
      }
    }
  }

  int Node(std::size_t line, int station) const { return first_[line - 1] + station - 1; }

  // Fewest edges from `from` to `to` when line edges cost `lineCost` and transfers 1.
  int Distance(int from, int to, int lineCost) const {
    std::vector<int> dist(size_, kUnreachable);
    std::deque<int> queue{from};
    dist[from] = 0;
    while (!queue.empty()) {
      const int node = queue.front();
      queue.pop_front();
      for (const Edge& e : edges_[node]) {
        const int cost = e.transfer == 1 ? 1 : lineCost;
        if (dist[node] + cost < dist[e.to]) {
          dist[e.to] = dist[node] + cost;
          if (cost == 0) {
            queue.push_front(e.to);
          } else {
            queue.push_back(e.to);
          }
        }
      }
    }
    return dist[to];
  }

  std::size_t size() const { return size_; }

 private:
  struct Edge {
    int to;
    int transfer;
  };
  void Join(int a, int b, int transfer) {
    edges_[a].push_back({b, transfer});
    edges_[b].push_back({a, transfer});
  }
  std::vector<int> first_;
  std::size_t size_ = 0;
  std::vector<std::vector<Edge>> edges_;
};

// Whether consecutive stops of the route are neighbours on a line or branches of one transfer
// point; returns the number of transfers, or -1 for a broken route.
int CheckRoute(const Network& network, const SearchState& search, int16_t route, At origin,
               At dest) {
  const std::vector<int16_t> chain = RouteChain(search, route);
  if (chain.size() != static_cast<std::size_t>(search.FoundRoutes[route].Depth)) {
    return -1;
  }
  const SearchRecord& first = search.SearchRecords[chain.front()];
  const SearchRecord& last = search.SearchRecords[chain.back()];
  if (first.Line != origin.line || first.Station != origin.station || last.Line != dest.line ||
      last.Station != dest.station) {
    return -1;
  }
  int transfers = 0;
  for (std::size_t k = 1; k < chain.size(); ++k) {
    const SearchRecord& a = search.SearchRecords[chain[k - 1]];
    const SearchRecord& b = search.SearchRecords[chain[k]];
    if (b.XferFlag == 1) {
      const int16_t point = network.Lines[a.Line].XferPoint[a.Station];
      if (point == 0 || network.Lines[b.Line].XferPoint[b.Station] != point || a.Line == b.Line) {
        return -1;
      }
      ++transfers;
      continue;
    }
    const int16_t n = network.Lines[a.Line].StationCount;
    const bool loop = network.Lines[a.Line].IsLoop == 1;
    const int step = b.Station - a.Station;
    const bool neighbours = step == 1 || step == -1 || (loop && (step == n - 1 || step == 1 - n));
    if (a.Line != b.Line || !neighbours) {
      return -1;
    }
  }
  return transfers;
}

TEST(SearchProperty, FewestStopsAndFewestTransfersOnRandomNetworks) {
  constexpr unsigned kNetworks = 1500;
  constexpr int kPairsPerNetwork = 6;
  for (unsigned seed = 1; seed <= kNetworks; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const NetworkLayout layout = RandomLayout(rng);
    const Graph graph(layout);
    World world{BuildNetwork(layout), {}};
    std::vector<At> stations;
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
      for (int16_t s = 1; s <= layout.lines[l].stationCount; ++s) {
        stations.push_back(At{static_cast<int16_t>(l + 1), s});
      }
    }
    std::uniform_int_distribution<std::size_t> pick(0, stations.size() - 1);
    for (int pair = 0; pair < kPairsPerNetwork; ++pair) {
      const At origin = stations[pick(rng)];
      const At dest = stations[pick(rng)];
      SCOPED_TRACE(std::to_string(origin.line) + "." + std::to_string(origin.station) + " to " +
                   std::to_string(dest.line) + "." + std::to_string(dest.station));
      world.endpoints = StationEndpoints(origin, dest);
      const int from = graph.Node(origin.line, origin.station);
      const int to = graph.Node(dest.line, dest.station);
      const bool reachable = from != to && graph.Distance(from, to, 1) != kUnreachable;

      world.Run(SearchKind::Shortest, RouteMode::Single, 1);
      if (!reachable) {
        ASSERT_EQ(world.search->FoundCount, 0) << "shortest found " << RouteText(*world.search, 1);
      } else {
        ASSERT_EQ(world.search->FoundCount, 1);
        ASSERT_GE(CheckRoute(*world.network, *world.search, 1, origin, dest), 0)
            << RouteText(*world.search, 1);
        EXPECT_EQ(world.search->FoundRoutes[1].Depth, graph.Distance(from, to, 1) + 1)
            << RouteText(*world.search, 1);
      }

      world.Run(SearchKind::FewestTransfers, RouteMode::Single, 1);
      if (!reachable) {
        ASSERT_EQ(world.search->FoundCount, 0) << "fewest found " << RouteText(*world.search, 1);
      } else {
        ASSERT_EQ(world.search->FoundCount, 1);
        const int transfers = CheckRoute(*world.network, *world.search, 1, origin, dest);
        ASSERT_GE(transfers, 0) << RouteText(*world.search, 1);
        EXPECT_EQ(transfers, graph.Distance(from, to, 0)) << RouteText(*world.search, 1);
      }
    }
  }
}

}  // namespace
}  // namespace sorvela::testing
