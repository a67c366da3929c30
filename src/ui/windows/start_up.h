// The load at start: the set the program begins with, and telling the user when it fails.
#pragma once

#include <filesystem>
#include <string_view>

#include "core/network/data_loading.h"

namespace sorvela {

struct Forms;
struct Program;

// Loads the set of the line file `lineFileName` in `directory` into the program's empty network
// (through forms.startupLoad). Exceeded capacities are shown in the overflow window as they
// happen; a file that stops the load for any other reason (missing, refused, unreadable, cut
// inside a record) is named in a message box, with why, before this returns. Whatever was
// loaded stays loaded. A set that loads whole has its timetable read (OpenSetTimetable).
LoadOutcome LoadAtStartUp(Program& program, Forms& forms, const std::filesystem::path& directory,
                          std::string_view lineFileName);

}  // namespace sorvela
