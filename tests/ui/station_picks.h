// Test helper: a station pick by names, as a picker makes it after its opener.
#pragma once

#include <string_view>

namespace sorvela {
struct Program;
}

namespace sorvela::testing {

// Moves PickState on as an opener does, then picks the station with these names; false when the
// loaded network has no such station.
bool PickStationByName(Program& program, std::string_view lineName, std::string_view stationName);

}  // namespace sorvela::testing
