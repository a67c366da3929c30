// One place a rider names as an end of a route: a line's station, a group, or a landmark.
#pragma once

#include <cstdint>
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

}  // namespace sorvela
