// Laying out the network's graph with Graphviz, and where every station, ring and landmark goes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/network_tables.h"
#include "map/network_graph.h"

namespace sorvela {

// In Graphviz's points (1/72 inch), y upwards as Graphviz gives it.
struct MapPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(MapPoint, MapPoint) = default;
};

// sfdp is made for large graphs; neato (stress majorisation) draws small ones more evenly.
enum class LayoutEngine : int8_t { kSfdp, kNeato };
std::string_view EngineName(LayoutEngine engine);
// sfdp above this many places, neato below.
inline constexpr std::size_t kNeatoMostPlaces = 400;
LayoutEngine EngineFor(const NetworkGraph& graph);

// The position of each place of `graph`, by its index; nullopt when Graphviz cannot lay it out.
// One layout runs at a time (Graphviz keeps global state); a second caller waits.
// `edgeInches`, when given, is the length each edge should have (neato follows it), in the order
// of graph.edges; otherwise every edge is half an inch.
std::optional<std::vector<MapPoint>> LayOutGraph(const NetworkGraph& graph, LayoutEngine engine,
                                                 const std::vector<double>& edgeInches = {});

// Sizes of the drawing, in the layout's points.
inline constexpr double kStationRadius = 3;
inline constexpr double kBranchSpread = 5;  // from a transfer point's centre to its branches
inline constexpr double kLandmarkSide = 8;

// Everything the map draws, placed.
struct MapGeometry {
  // stationAt[l][s]; stations left out of the graph are at (0, 0) and not drawn.
  std::vector<std::vector<MapPoint>> stationAt;
  struct Ring {
    int16_t point = 0;
    MapPoint centre;
    double radius = 0;
    std::vector<std::pair<int16_t, int16_t>> stations;  // (line, station) of its dots
  };
  std::vector<Ring> rings;
  struct Landmark {
    int16_t landmark = 0;
    MapPoint at;
    std::vector<MapPoint> served;  // the dots of its access stations
  };
  std::vector<Landmark> landmarks;
  MapPoint least;  // the bounds of all of it
  MapPoint most;
};

// Puts each station at its place, the branches of a transfer point `branchSpread` around the
// point's place (all on it for 0), each ring around them, each landmark at its place joined to
// its stations.
MapGeometry PlaceOnMap(const Network& network, const NetworkGraph& graph,
                       const std::vector<MapPoint>& placeAt, double branchSpread = kBranchSpread);

}  // namespace sorvela
