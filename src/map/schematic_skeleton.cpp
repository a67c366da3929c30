// Contracting the runs of stations between interchanges and line ends into skeleton edges.
#include "map/schematic_skeleton.h"

#include <utility>

namespace sorvela {
namespace {

struct Neighbour {
  int place = 0;
  std::size_t edge = 0;
};

std::vector<std::vector<Neighbour>> TrackNeighbours(const NetworkGraph& graph) {
  std::vector<std::vector<Neighbour>> neighbours(graph.places.size());
  auto onTrack = [&graph](int place) {
    return graph.places[static_cast<std::size_t>(place)].kind != MapPlace::Kind::kLandmark;
  };
  for (std::size_t e = 0; e < graph.edges.size(); ++e) {
    const auto [a, b] = graph.edges[e];
    if (onTrack(a) && onTrack(b)) {
      neighbours[static_cast<std::size_t>(a)].push_back({b, e});
      neighbours[static_cast<std::size_t>(b)].push_back({a, e});
    }
  }
  return neighbours;
}

class RunContraction {
 public:
  explicit RunContraction(const NetworkGraph& graph)
      : graph_(graph),
        neighbours_(TrackNeighbours(graph)),
        nodeOf_(graph.places.size(), -1),
        edgeDone_(graph.edges.size(), false) {}

  SchematicSkeleton Contract() {
    for (std::size_t p = 0; p < graph_.places.size(); ++p) {
      const bool landmark = graph_.places[p].kind == MapPlace::Kind::kLandmark;
      const bool interchange = graph_.places[p].kind == MapPlace::Kind::kTransferPoint;
      if (!landmark && (interchange || neighbours_[p].size() != 2)) {
        MakeNode(static_cast<int>(p));
      }
    }
    for (std::size_t n = 0; n < skeleton_.nodePlace.size(); ++n) {
      WalkFrom(skeleton_.nodePlace[n]);
    }
    // Rings of stations without an interchange or an end: one of their stations becomes a node.
    for (std::size_t e = 0; e < graph_.edges.size(); ++e) {
      if (!edgeDone_[e] && OnTrack(graph_.edges[e].first) && OnTrack(graph_.edges[e].second)) {
        MakeNode(graph_.edges[e].first);
        WalkFrom(graph_.edges[e].first);
      }
    }
    return std::move(skeleton_);
  }

 private:
  bool OnTrack(int place) const {
    return graph_.places[static_cast<std::size_t>(place)].kind != MapPlace::Kind::kLandmark;
  }

  int MakeNode(int place) {
    int& node = nodeOf_[static_cast<std::size_t>(place)];
    if (node < 0) {
      node = static_cast<int>(skeleton_.nodePlace.size());
      skeleton_.nodePlace.push_back(place);
    }
    return node;
  }

  void WalkFrom(int start) {
    for (const Neighbour& first : neighbours_[static_cast<std::size_t>(start)]) {
      if (edgeDone_[first.edge]) {
        continue;
      }
      SchematicSkeleton::Run run;
      run.places = {start};
      Neighbour step = first;
      for (;;) {
        edgeDone_[step.edge] = true;
        run.places.push_back(step.place);
        run.edges.push_back(step.edge);
        if (nodeOf_[static_cast<std::size_t>(step.place)] >= 0) {
          break;
        }
        const auto& around = neighbours_[static_cast<std::size_t>(step.place)];
        step = around[0].edge == step.edge ? around[1] : around[0];
      }
      AddRun(std::move(run));
    }
  }

  // A run back to where it began is split at its middle: a route needs two ends.
  void AddRun(SchematicSkeleton::Run run) {
    if (run.places.front() != run.places.back()) {
      run.from = nodeOf_[static_cast<std::size_t>(run.places.front())];
      run.to = nodeOf_[static_cast<std::size_t>(run.places.back())];
      skeleton_.runs.push_back(std::move(run));
      return;
    }
    const std::size_t middle = run.places.size() / 2;
    MakeNode(run.places[middle]);
    SchematicSkeleton::Run first;
    SchematicSkeleton::Run second;
    first.places.assign(run.places.begin(), run.places.begin() + static_cast<long>(middle) + 1);
    first.edges.assign(run.edges.begin(), run.edges.begin() + static_cast<long>(middle));
    second.places.assign(run.places.begin() + static_cast<long>(middle), run.places.end());
    second.edges.assign(run.edges.begin() + static_cast<long>(middle), run.edges.end());
    AddRun(std::move(first));
    AddRun(std::move(second));
  }

  const NetworkGraph& graph_;
  std::vector<std::vector<Neighbour>> neighbours_;
  std::vector<int> nodeOf_;
  std::vector<bool> edgeDone_;
  SchematicSkeleton skeleton_;
};

}  // namespace

SchematicSkeleton ContractRuns(const NetworkGraph& graph) {
  return RunContraction(graph).Contract();
}

}  // namespace sorvela
