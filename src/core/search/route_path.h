// The displayed route: its stops, origin first, rebuilt from the search records.
#pragma once

#include <array>
#include <cstdint>

#include "core/network/network_tables.h"
#include "core/search/search_state.h"

namespace sorvela {

inline constexpr int16_t kMaxRouteStops = kMaxLevels;

struct RouteStop {
  int16_t Line = 0;
  int16_t Station = 0;
  // 1 at a first or last stop that shares its transfer point with its neighbour.
  int16_t ChangeHere = 0;
};

using RoutePathTable = Table<RouteStop, kMaxRouteStops>;

}  // namespace sorvela
