// A station named by its operator, line and own name, as every list shows it.
#pragma once

#include <cstdint>
#include <string>

#include "core/display_limit.h"
#include "core/network/network_tables.h"

namespace sorvela {

// The line record at `line`, or null outside the tables: an index may outlive the data set it
// was picked from, and reading outside the arrays must never happen.
const LineRecord* LineAt(const Network& network, int16_t line);

// Operator, line and station name joined by two spaces each; an index outside the tables
// reads as an empty name. Cut to the display limit, unless `length` asks for the whole text.
std::string StationText(const Network& network, int16_t line, int16_t station, TextLength length);

}  // namespace sorvela
