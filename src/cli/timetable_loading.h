// Reading the set's timetable (BASE.TTB beside its line file) for the timed commands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "timetable/timetable.h"

namespace sorvela {

// The file name of the timetable of the set whose line file is `lineFileName`: its base name
// with .TTB ("NUVA.EKI" gives "NUVA.TTB").
std::string TimetableFileName(std::string_view lineFileName);

// The set's timetable, read through the bounded reading of data files. Nothing, after saying
// why on stderr, when the set has none or it cannot be read (exit status kExitUsage).
std::optional<timetable::Timetable> LoadTimetable(const Invocation& invocation);

}  // namespace sorvela
