// Linking the names in the transfer and landmark tables to line and station numbers.
#pragma once

#include "core/network/network_tables.h"

namespace sorvela {

// Points every branch at its station and marks that station with its transfer point and branch.
// Expects all those index fields still 0; where names match more than once, the last match wins.
void LinkTransferPoints(Network& network);

// Points every access station of every landmark at its line and station; the last match wins.
void LinkLandmarks(Network& network);

}  // namespace sorvela
