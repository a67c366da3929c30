// Finding and reading a set's timetable (BASE.TTB beside its line file) for the CLI and the
// windows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/network/data_loading.h"
#include "timetable/timetable.h"

namespace sorvela {

// What reading a set's timetable found: the timetable, or no file at all (a set without one),
// or a file that could not be read or is no timetable, with why.
struct SetTimetable {
  std::optional<timetable::Timetable> timetable;
  std::string path;  // the file looked for
  bool missing = false;
  // When the file is there and unreadable: kUnreadable with its FileError (LoadFailureReason
  // and LoadFailureMessage word it); else kComplete.
  LoadOutcome unread;
  // When its bytes are read but are no timetable: the reader's reason, in English.
  std::string formatError;
};

// The timetable of the set whose line file is `lineFileName` in `directory`, found as the data
// files are (FindDataFile) and read through their bounded reading (ReadDataFile).
SetTimetable ReadSetTimetable(const std::filesystem::path& directory,
                              std::string_view lineFileName);

}  // namespace sorvela
