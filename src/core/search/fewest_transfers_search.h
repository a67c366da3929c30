// The fewest-transfers search: lines first, transfers held back until the lines are used up.
#pragma once

#include <cstdint>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/search_state.h"

namespace sorvela {

// Runs the search from the current level to its end. Records move only along lines; the
// transfers they could make are collected as pending transfers, and a level that creates no
// record puts all of them into the search at once as the next level. Routes are thus found in
// order of their number of transfers. Ends with the quota, with nothing left to explore (code
// 0), at the level limit (1), with a full record table (2) or a full pending table (3).
//
// A pending transfer that arrives at a destination candidate is entered like a transfer of the
// shortest search: it needs the candidate's entry allowance, uses it up and is a found route.
// Without that, a destination at a transfer point could only be found along its own line.
void SearchFewestTransfers(const Network& network, const Endpoints& endpoints, SearchState& search,
                           int16_t multiplicity, FoundRouteFilter* filter = nullptr);

}  // namespace sorvela
