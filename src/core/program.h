// The program's one state object: everything that outlives a window, shared by all windows.
#pragma once

#include <cstdint>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/route_path.h"
#include "core/search/search_conditions.h"
#include "core/search/search_state.h"

namespace sorvela {

// The settings a start gives, before the user touches the main window: 最短路, 単一路, route
// count 1. The windows open with them and a command-line query starts from them.
struct StartSettings {
  SearchKind kind = SearchKind::Shortest;
  RouteMode mode = RouteMode::Single;
  int16_t routeCount = 1;  // Multiplicity
};
inline constexpr StartSettings kStartSettings{};

// Created once by main on the heap (it is several megabytes) and handed by reference to every
// window and to the core functions, which take only the parts they read and write.
struct Program {
  Network network;
  Endpoints endpoints;
  SearchState search;
  // The route count 0..10, set by the main window's scroll bar.
  int16_t Multiplicity = kStartSettings.routeCount;
  RoutePathTable RoutePath{};
  PlaceHitTable places;
  // The rider's conditions on the next searches; none at start, and none after another set
  // is loaded, since they name its stations by number.
  SearchConditions conditions;
};

}  // namespace sorvela
