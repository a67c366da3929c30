// The schematic layout's skeleton (the runs of stations between interchanges and line ends,
// contracted) and what a schematic layout yields; no Graphviz.
#pragma once

#include <cstddef>
#include <vector>

#include "map/map_geometry.h"
#include "map/network_graph.h"

namespace sorvela {

// The graph's skeleton: its nodes are the places where a run of stations ends (interchanges,
// line ends, branchings), its edges the runs between them.
struct SchematicSkeleton {
  std::vector<int> nodePlace;  // the graph's place of each skeleton node
  struct Run {
    int from = 0;  // skeleton nodes
    int to = 0;
    // The places from `from`'s to `to`'s, both included, and the graph's edge between each two.
    std::vector<int> places;
    std::vector<std::size_t> edges;
  };
  std::vector<Run> runs;
};
// Landmark places and their edges stay out of the skeleton.
SchematicSkeleton ContractRuns(const NetworkGraph& graph);

struct SchematicQuality {
  double octilinearShare = 1;  // of the drawn segments, those on the eight directions
  double bendsPerRun = 0;
  std::size_t sharedGridEdges = 0;  // grid edges that two runs had to share
  std::size_t stationsMoved = 0;    // stations moved along their run off another's spot
  // Runs routed through another node's spot, where the way round would cost more.
  std::size_t runsThroughNodes = 0;
};

struct SchematicLayout {
  std::vector<MapPoint> placeAt;  // every place of the graph, in its points, y upwards
  // The corners between the two places of each of the graph's edges, from its first place to
  // its second; empty for a straight edge and for a landmark's.
  std::vector<std::vector<MapPoint>> bendsAlong;
  SchematicQuality quality;
};

}  // namespace sorvela
