// The shortest-route search: breadth-first, one level per step, moves and transfers alike.
#pragma once

#include <cstdint>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/search_state.h"

namespace sorvela {

// Runs the search from the current level (the seeds in level 1, SearchLevel 1) to its end: the
// quota met, the level limit (code 1) or a full record table (code 2). Every record of one
// level moves one station along its line or transfers once; the records so created make the
// next level, so routes are found in order of their number of stops. Allocates nothing.
void SearchShortest(const Network& network, const Endpoints& endpoints, SearchState& search,
                    int16_t multiplicity, FoundRouteFilter* filter = nullptr);

}  // namespace sorvela
