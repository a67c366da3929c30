// One place a rider names as an end of a route: a line's station, a group, or a landmark.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/network/endpoints.h"

namespace sorvela {

// A station of a line, a landmark (then line and station are 0), or a group of stations that
// one transfer point joins, named by their station name (then all three are 0).
struct Place {
  int16_t line = 0;
  int16_t station = 0;
  int16_t landmark = 0;
  std::vector<StationRef> group{};

  static Place Station(int16_t line, int16_t station) { return {line, station, 0, {}}; }
  static Place Landmark(int16_t landmark) { return {0, 0, landmark, {}}; }
  static Place Group(std::vector<StationRef> stations) { return {0, 0, 0, std::move(stations)}; }

  bool IsLandmark() const { return landmark != 0; }
  bool IsGroup() const { return !group.empty(); }
  friend bool operator==(const Place&, const Place&) = default;
};

// The place an end of the origin/destination window stands for as picked: its landmark, its
// group, or its one station; none before it is picked.
inline std::optional<Place> PickedPlace(int16_t landmark, int16_t group,
                                        const std::vector<StationRef>& groupStations, int16_t line,
                                        int16_t station) {
  if (landmark != 0) {
    return Place::Landmark(landmark);
  }
  if (group > 0) {
    return Place::Group(groupStations);
  }
  if (line == 0) {
    return std::nullopt;
  }
  return Place::Station(line, station);
}
inline std::optional<Place> PickedOrigin(const Endpoints& ends) {
  return PickedPlace(ends.OriginLandmark, ends.OriginGroup, ends.OriginGroupStations,
                     ends.OriginLine[1], ends.OriginStation[1]);
}
inline std::optional<Place> PickedDestination(const Endpoints& ends) {
  return PickedPlace(ends.DestLandmark, ends.DestGroup, ends.DestGroupStations, ends.DestLine[1],
                     ends.DestStation[1]);
}

}  // namespace sorvela
