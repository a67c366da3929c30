// Where the map's places go: points, the layout engines by name, and every station, ring and
// landmark placed from the places' positions; no Graphviz.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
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

// The map drawn schematically (lines on the eight directions, names placed), or by the force
// layout of every station.
enum class MapStyle : int8_t { kSchematic, kForce };
std::string_view StyleName(MapStyle style);

// sfdp is made for large graphs; neato (stress majorisation) draws small ones more evenly.
enum class LayoutEngine : int8_t { kSfdp, kNeato };
std::string_view EngineName(LayoutEngine engine);
// sfdp above this many places, neato below.
inline constexpr std::size_t kNeatoMostPlaces = 400;
LayoutEngine EngineFor(const NetworkGraph& graph);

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
