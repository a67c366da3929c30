// Clearing the search state before a search, and the starting entry allowance of every station.
#pragma once

#include <cstdint>

#include "core/network/network_tables.h"
#include "core/search/search_state.h"

namespace sorvela {

// Sets every station's Mark over the whole table capacity by the route mode (Single and
// StrongMultiple: 0; WeakMultiple: 1 - multiplicity; None: left as they are), then clears the
// records, the level bounds and the counters. SearchLevel, the found-route entries and the
// pending transfers are left as they are: the next search writes them before reading them.
void ResetSearch(SearchState& search, RouteMode mode, int16_t multiplicity);

// Every Mark back to 0, as a state that never searched has them: for a newly loaded network.
void ClearMarks(SearchState& search);

}  // namespace sorvela
