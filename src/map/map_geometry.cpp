// The engines by name, and placing what the map draws from the places' positions.
#include "map/map_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace sorvela {

std::string_view StyleName(MapStyle style) {
  return style == MapStyle::kSchematic ? "schematic" : "force";
}

std::string_view EngineName(LayoutEngine engine) {
  return engine == LayoutEngine::kNeato ? "neato" : "sfdp";
}

LayoutEngine EngineFor(const NetworkGraph& graph) {
  return graph.places.size() <= kNeatoMostPlaces ? LayoutEngine::kNeato : LayoutEngine::kSfdp;
}

MapGeometry PlaceOnMap(const Network& network, const NetworkGraph& graph,
                       const std::vector<MapPoint>& placeAt, double branchSpread) {
  MapGeometry geometry;
  geometry.stationAt.resize(graph.stationPlace.size());
  std::vector<int> ringOfPlace(graph.places.size(), -1);
  for (std::size_t p = 0; p < graph.places.size(); ++p) {
    if (graph.places[p].kind == MapPlace::Kind::kTransferPoint) {
      ringOfPlace[p] = static_cast<int>(geometry.rings.size());
      geometry.rings.push_back({graph.places[p].point, placeAt[p], 0, {}});
    }
  }
  for (std::size_t l = 1; l < graph.stationPlace.size(); ++l) {
    const std::vector<int>& places = graph.stationPlace[l];
    geometry.stationAt[l].resize(places.size());
    for (std::size_t s = 1; s < places.size(); ++s) {
      const int place = places[s];
      if (place < 0) {
        continue;
      }
      geometry.stationAt[l][s] = placeAt[static_cast<std::size_t>(place)];
      if (ringOfPlace[static_cast<std::size_t>(place)] >= 0) {
        geometry.rings[static_cast<std::size_t>(ringOfPlace[static_cast<std::size_t>(place)])]
            .stations.emplace_back(static_cast<int16_t>(l), static_cast<int16_t>(s));
      }
    }
  }
  // The branches of a transfer point around its centre, in the order of the lines.
  for (MapGeometry::Ring& ring : geometry.rings) {
    const std::size_t n = ring.stations.size();
    const double spread = n > 1 ? branchSpread : 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double angle = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
      const auto [l, s] = ring.stations[i];
      geometry.stationAt[static_cast<std::size_t>(l)][static_cast<std::size_t>(s)] = {
          ring.centre.x + spread * std::cos(angle), ring.centre.y + spread * std::sin(angle)};
    }
    ring.radius = spread + kStationRadius + 2;
  }
  for (std::size_t m = 1; m < graph.landmarkPlace.size(); ++m) {
    const int place = graph.landmarkPlace[m];
    if (place < 0) {
      continue;
    }
    MapGeometry::Landmark landmark{
        static_cast<int16_t>(m), placeAt[static_cast<std::size_t>(place)], {}};
    const LandmarkRecord& record = network.Landmarks[m];
    for (int16_t a = 1; a <= record.AccessCount && a <= kMaxAccess; ++a) {
      const auto l = static_cast<std::size_t>(record.AccessLineIndex[a]);
      const auto s = static_cast<std::size_t>(record.AccessStationIndex[a]);
      if (l >= 1 && l < graph.stationPlace.size() && s >= 1 && s < graph.stationPlace[l].size() &&
          graph.stationPlace[l][s] >= 0) {
        landmark.served.push_back(geometry.stationAt[l][s]);
      }
    }
    geometry.landmarks.push_back(std::move(landmark));
  }

  constexpr double kHuge = std::numeric_limits<double>::max();
  geometry.least = {kHuge, kHuge};
  geometry.most = {-kHuge, -kHuge};
  for (const MapPoint& at : placeAt) {
    geometry.least = {std::min(geometry.least.x, at.x), std::min(geometry.least.y, at.y)};
    geometry.most = {std::max(geometry.most.x, at.x), std::max(geometry.most.y, at.y)};
  }
  if (placeAt.empty()) {
    geometry.least = geometry.most = {};
  }
  const double margin = kBranchSpread + kStationRadius + 2 + kLandmarkSide;
  geometry.least = {geometry.least.x - margin, geometry.least.y - margin};
  geometry.most = {geometry.most.x + margin, geometry.most.y + margin};
  return geometry;
}

}  // namespace sorvela
