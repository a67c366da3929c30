// The program's one state object: everything that outlives a window, shared by all windows.
#pragma once

#include <cstdint>

#include "core/display/route_path.h"
#include "core/network/network_tables.h"
#include "core/pickers/endpoints.h"
#include "core/search/search_state.h"

namespace sorvela {

// Created once by main on the heap (it is several megabytes) and handed by reference to every
// window and to the core functions, which take only the parts they read and write.
struct Program {
  Network network;
  Endpoints endpoints;
  SearchState search;
  int16_t Multiplicity = 1;  // route count 0..10, set by the main window's scroll bar
  RoutePathTable RoutePath{};
  PlaceHitTable places;
};

}  // namespace sorvela
