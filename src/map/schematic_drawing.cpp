// The schematic drawing: placed as the force layout's, then each line given its routes' corners.
#include "map/schematic_drawing.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace sorvela {
namespace {

uint64_t PairKey(int a, int b) {
  return static_cast<uint64_t>(std::min(a, b)) << 32 | static_cast<uint32_t>(std::max(a, b));
}

// The stations of line `l` in its order that are on the map, as places.
std::vector<int> PlacesAlong(const Network& network, const NetworkGraph& graph, int16_t l) {
  std::vector<int> places;
  for (const auto& [line, s] : LineRun(network, l)) {
    const auto& row = graph.stationPlace[static_cast<std::size_t>(line)];
    if (static_cast<std::size_t>(s) < row.size() && row[static_cast<std::size_t>(s)] >= 0) {
      places.push_back(row[static_cast<std::size_t>(s)]);
    }
  }
  return places;
}

}  // namespace

SchematicMap DrawSchematicMap(const Network& network, const NetworkGraph& graph,
                              const SchematicLayout& layout) {
  SchematicMap map;
  map.geometry = PlaceOnMap(network, graph, layout.placeAt, /*branchSpread=*/0);
  map.drawing = DrawMap(network, graph, map.geometry);
  std::unordered_map<uint64_t, std::size_t> edgeOf;
  for (std::size_t e = 0; e < graph.edges.size(); ++e) {
    edgeOf.emplace(PairKey(graph.edges[e].first, graph.edges[e].second), e);
  }
  // The drawing's y grows downwards.
  auto down = [](MapPoint at) { return MapPoint{at.x, -at.y}; };
  for (MapDrawing::Line& line : map.drawing.lines) {
    const std::vector<int> places = PlacesAlong(network, graph, line.line);
    std::vector<MapPoint> points;
    for (std::size_t i = 0; i < places.size(); ++i) {
      points.push_back(down(layout.placeAt[static_cast<std::size_t>(places[i])]));
      if (i + 1 == places.size()) {
        break;
      }
      const auto edge = edgeOf.find(PairKey(places[i], places[i + 1]));
      if (edge == edgeOf.end()) {
        continue;
      }
      std::vector<MapPoint> corners = layout.bendsAlong[edge->second];
      if (graph.edges[edge->second].first != places[i]) {
        std::reverse(corners.begin(), corners.end());
      }
      for (const MapPoint& corner : corners) {
        points.push_back(down(corner));
      }
    }
    line.points = std::move(points);
  }
  return map;
}

}  // namespace sorvela
