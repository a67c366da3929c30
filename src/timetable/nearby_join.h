// Which of a set of places lie near enough to be one: a grid over the sphere, not every pair.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace sorvela::timetable {

struct Position {
  double lat = 0;  // degrees
  double lon = 0;
};

// Pairs (indices into `places`) whose joining makes one group of every two places at most
// `metres` apart (haversine), directly or through others: the groups are those that comparing
// every pair would give, found without comparing every pair. A place with a coordinate that is
// not finite is near nothing.
std::vector<std::pair<uint32_t, uint32_t>> NearbyJoins(const std::vector<Position>& places,
                                                       double metres);

}  // namespace sorvela::timetable
