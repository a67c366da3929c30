// The network as a graph to lay out: stations, transfer points and landmarks as places, joined
// along the lines in their order, loops closed, and landmarks to the stations that serve them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/network/network_tables.h"

namespace sorvela {

// One node of the graph.
struct MapPlace {
  enum class Kind : int8_t { kStation, kTransferPoint, kLandmark };
  Kind kind = Kind::kStation;
  // A station: its line and number; a transfer point: its index in `point`; a landmark: `landmark`.
  int16_t line = 0;
  int16_t station = 0;
  int16_t point = 0;
  int16_t landmark = 0;
  std::string name;  // the station's, the first branch's station, or the landmark's
};

struct NetworkGraph {
  std::vector<MapPlace> places;
  // Each pair of places once, smaller index first.
  std::vector<std::pair<int, int>> edges;
  // The place of station s of line l: stationPlace[l][s]; -1 for a station left out. Row 0 and
  // column 0 are unused, as in the tables.
  std::vector<std::vector<int>> stationPlace;
  // The place of each landmark, -1 for one with no station on the map.
  std::vector<int> landmarkPlace;
  // The lines on the map, in table order.
  std::vector<int16_t> lines;
};

// The whole network, or only the lines of `operatorName` when it is given (a set too large to
// lay out whole is drawn an operator at a time). A transfer point is one place, whose branches
// are drawn around it; a landmark joins the places of its access stations.
NetworkGraph BuildNetworkGraph(const Network& network, std::string_view operatorName = {});

// The stations of line `line` in the order the line runs, each as (line, station), the first
// again at the end for a loop of three stations or more: the polyline the map draws.
std::vector<std::pair<int16_t, int16_t>> LineRun(const Network& network, int16_t line);

// The operators of the network in table order, each once.
std::vector<std::string> Operators(const Network& network);

}  // namespace sorvela
