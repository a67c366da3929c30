// The program's one state object: everything that outlives a window, shared by all windows.
#pragma once

#include <cstdint>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/route_path.h"
#include "core/search/route_query.h"
#include "core/search/search_state.h"

namespace sorvela {

// Created once by main on the heap (it is several megabytes) and handed by reference to every
// window and to the core functions, which take only the parts they read and write.
struct Program {
  Network network;
  Endpoints endpoints;
  SearchState search;
  RoutePathTable RoutePath{};
  PlaceHitTable places;
  // The current question: the kind, mode and route count (Multiplicity) the main window's
  // options and scroll bar set and show, and the rider's conditions on the next searches (none
  // at start, and none after another set is loaded, since they name its stations by number).
  // Its ends are those of the last search: picked, typed, or given on the command line.
  RouteQuery query;
};

}  // namespace sorvela
