// The timetable's file (BASE.TTB) written from the importer's input: stations made, then encoded.
#pragma once

#include <string>

#include "timetable/timetable_input.h"

namespace sorvela::timetable {

// The bytes of BASE.TTB for this input: its stations built (parent stations, and stops of one
// name within input.joinWithinMetres), its trips grouped by stop pattern. Every trip of the input
// is kept; the input is expected to be consistent (indices in range), which the importer ensures.
std::string EncodeTimetable(const TimetableInput& input);

}  // namespace sorvela::timetable
