// The program's one state object: everything that outlives a window, shared by all windows.
#pragma once

#include <cstdint>

#include "display/route_path.h"
#include "network/network_tables.h"
#include "pickers/endpoints.h"
#include "search/search_state.h"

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
