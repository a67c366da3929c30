// What the network map draws, placed and coloured: lines as polylines in their order, station
// dots, transfer rings, landmark squares joined to their stations; y grows downwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/colours.h"
#include "core/network/network_tables.h"
#include "map/map_geometry.h"
#include "map/network_graph.h"

namespace sorvela {

struct MapDrawing {
  struct Line {
    int16_t line = 0;
    std::string name;  // operator and line name
    Rgb colour;
    std::vector<MapPoint> points;  // station by station, the first again at the end of a loop
    // Where the line is drawn when it is moved aside beside the other lines of its runs; empty
    // when it is drawn along `points`.
    std::vector<MapPoint> stroke;
  };
  struct Station {
    int16_t line = 0;
    int16_t station = 0;
    std::string name;
    MapPoint at;
    // False for a branch of a transfer point whose name another branch there shows already.
    bool named = true;
    // The top left corner of its name where the names were placed beside the marks; none for a
    // name that found no room.
    std::optional<MapPoint> labelAt;
  };
  struct Ring {
    int16_t point = 0;
    MapPoint centre;
    double radius = 0;
  };
  struct Landmark {
    int16_t landmark = 0;
    std::string name;
    MapPoint at;
    std::vector<MapPoint> served;
  };
  std::vector<Line> lines;
  std::vector<Station> stations;
  std::vector<Ring> rings;
  std::vector<Landmark> landmarks;
  MapPoint least;
  MapPoint most;
  // Whether the names were placed (each station's `labelAt`), or go at the right of each mark.
  bool labelsPlaced = false;
};

// The polyline that draws `line`: its stroke, or its points when it has none.
const std::vector<MapPoint>& StrokeOf(const MapDrawing::Line& line);

MapDrawing DrawMap(const Network& network, const NetworkGraph& graph, const MapGeometry& geometry);

// The dots of the stops of a route, in its order, for drawing it over the map; stops left off
// the map are skipped.
std::vector<MapPoint> RouteOnMap(const MapGeometry& geometry,
                                 const std::vector<std::pair<int16_t, int16_t>>& stops);

}  // namespace sorvela
