// What the user is told when a data file stops a load: the file and why, for the windows in
// Japanese and for sorvela-cli in English.
#pragma once

#include <string>
#include <string_view>

#include "core/network/data_loading.h"
#include "core/network/name_readings.h"

namespace sorvela {

// For the message box (titled kErrorCaption): one short sentence that names the file where
// `result` stopped and says why, cut to the display limit; empty for a complete load.
std::string LoadFailureMessage(const LoadOutcome& result);

// For the message box (titled kErrorCaption) when a set has loaded but its timetable has not:
// `unread` worded as LoadFailureMessage does when the file could not be read, else that the
// file at `path` is no timetable and the reader's `formatError`.
std::string TimetableFailureMessage(const LoadOutcome& unread, const std::string& path,
                                    std::string_view formatError);

// For the message box (titled kErrorCaption) when a set has loaded but its reading file was
// refused: worded as LoadFailureMessage when the file could not be read, else that the file is
// no reading file. Empty when nothing was refused.
std::string NameReadingsFailureMessage(const LoadedNameReadings& readings);

// Why the file of `result` was not loaded, in English for sorvela-cli, to follow "it": "was not
// found", "is a directory", "ends inside a record (line 3)". Empty for a complete load.
std::string LoadFailureReason(const LoadOutcome& result);

}  // namespace sorvela
