// What the network map draws, from the graph and its placed geometry.
#include "map/map_drawing.h"

#include <map>
#include <set>

#include "core/display/route_diagram.h"

namespace sorvela {
namespace {

// Turns a placed network into flat lists ready to draw, with positions mirrored by Down so that y
// grows downwards. DrawMap handles the lines first, because the rings then look up the stations
// those lines added and decide which of them show their name. OnMap guards the lookups of station
// positions, so a station without an entry in the geometry is left out. RouteOnMap gives a route's
// stops in the same mirrored coordinates, so they fit over the drawing.
MapPoint Down(MapPoint at) {
  return {at.x, -at.y};
}

// Stations count from 1, so index 0 is refused. A negative number cast to size_t by the caller
// becomes huge and fails the upper bound.
bool OnMap(const MapGeometry& geometry, std::size_t line, std::size_t station) {
  return line < geometry.stationAt.size() && station >= 1 &&
         station < geometry.stationAt[line].size();
}

}  // namespace

const std::vector<MapPoint>& StrokeOf(const MapDrawing::Line& line) {
  return line.stroke.empty() ? line.points : line.stroke;
}

MapDrawing DrawMap(const Network& network, const NetworkGraph& graph, const MapGeometry& geometry) {
  MapDrawing drawing;
  for (const int16_t l : graph.lines) {
    const LineRecord& record = network.Lines[l];
    MapDrawing::Line line{l,
                          record.OperatorName + " " + record.LineName,
                          LineColour(record.OperatorName, record.LineName),
                          {},
                          {}};
    for (const auto& [lineIndex, s] : LineRun(network, l)) {
      if (OnMap(geometry, static_cast<std::size_t>(lineIndex), static_cast<std::size_t>(s))) {
        line.points.push_back(Down(geometry.stationAt[static_cast<std::size_t>(l)][s]));
      }
    }
    for (int16_t s = 1; s <= record.StationCount && s <= kMaxStations; ++s) {
      if (!OnMap(geometry, static_cast<std::size_t>(l), static_cast<std::size_t>(s))) {
        continue;
      }
      drawing.stations.push_back({l, s, std::string(record.StationName[s].view()),
                                  Down(geometry.stationAt[static_cast<std::size_t>(l)][s]), true,
                                  std::nullopt});
    }
    drawing.lines.push_back(std::move(line));
  }
  // Index of each drawn station by (line, station), to name each transfer point's names once.
  std::map<std::pair<int16_t, int16_t>, std::size_t> drawnAt;
  for (std::size_t i = 0; i < drawing.stations.size(); ++i) {
    drawnAt[{drawing.stations[i].line, drawing.stations[i].station}] = i;
  }
  for (const MapGeometry::Ring& ring : geometry.rings) {
    drawing.rings.push_back({ring.point, Down(ring.centre), ring.radius});
    std::set<std::string> names;
    for (const auto& branch : ring.stations) {
      const auto found = drawnAt.find(branch);
      if (found != drawnAt.end()) {
        MapDrawing::Station& station = drawing.stations[found->second];
        station.named = names.insert(station.name).second;
      }
    }
  }
  for (const MapGeometry::Landmark& landmark : geometry.landmarks) {
    MapDrawing::Landmark drawn{landmark.landmark,
                               network.Landmarks[landmark.landmark].LandmarkName,
                               Down(landmark.at),
                               {}};
    for (const MapPoint& served : landmark.served) {
      drawn.served.push_back(Down(served));
    }
    drawing.landmarks.push_back(std::move(drawn));
  }
  drawing.least = {geometry.least.x, -geometry.most.y};
  drawing.most = {geometry.most.x, -geometry.least.y};
  return drawing;
}

std::vector<MapPoint> RouteOnMap(const MapGeometry& geometry,
                                 const std::vector<std::pair<int16_t, int16_t>>& stops) {
  std::vector<MapPoint> points;
  for (const auto& [l, s] : stops) {
    if (OnMap(geometry, static_cast<std::size_t>(l), static_cast<std::size_t>(s))) {
      points.push_back(Down(geometry.stationAt[static_cast<std::size_t>(l)][s]));
    }
  }
  return points;
}

}  // namespace sorvela
