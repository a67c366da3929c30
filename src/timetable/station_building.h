// Stations from the feed's stops: stops of one parent station, and stops of one name close by.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "timetable/timetable_input.h"

namespace sorvela::timetable {

// `text` with every run of white space (ASCII's and the ideographic space) one space, and none at
// either end.
std::string CollapseWhiteSpace(std::string_view text);

struct BuiltStations {
  std::vector<uint32_t> stationOfStop;  // one per input stop
  std::vector<std::string> names;       // one per station, white space collapsed
};

// Stops that share a parent station (directly or through its own parent) are one station, and
// so are stops of one name (white space collapsed) at most input.joinWithinMetres apart, by a
// chain of such pairs; 0 turns the joining by name off. A station is named by its parent station,
// or else by its first stop. Stations are numbered in the order of their first stop.
BuiltStations BuildStations(const TimetableInput& input);

}  // namespace sorvela::timetable
