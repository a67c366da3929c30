// The open set's timetable: read when a set loads, shared by every window through the Forms.
#pragma once

#include <filesystem>
#include <string_view>

namespace sorvela {

struct Forms;

// Replaces forms.timetable with that of the set of `lineFileName` in `directory`: none
// when the set has no timetable file; none, after a message box that says why, when the file
// cannot be read or is no timetable. The network is left as it is either way.
void OpenSetTimetable(Forms& forms, const std::filesystem::path& directory,
                      std::string_view lineFileName);

}  // namespace sorvela
