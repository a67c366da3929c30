// Finding and reading BASE.TTB, and the one line that says why it could not be.
#include "cli/timetable_loading.h"

#include <filesystem>

#include "cli/reporting.h"
#include "core/network/load_failure_texts.h"
#include "platform/data_files.h"
#include "timetable/timetable_reading.h"

namespace sorvela {

std::string TimetableFileName(std::string_view lineFileName) {
  return std::filesystem::path(lineFileName).replace_extension(".TTB").string();
}

std::optional<timetable::Timetable> LoadTimetable(const Invocation& invocation) {
  const GlobalOptions& options = invocation.options;
  const std::string name = TimetableFileName(options.eki);
  const DataFileContent content = ReadDataFile(FindDataFile(options.dir, name));
  if (content.error == FileError::kNotFound) {
    UsageError(invocation.err, "the set has no timetable: " + content.path +
                                   " was not found (sorvela-cli import gtfs writes one)");
    return std::nullopt;
  }
  if (content.error != FileError::kNone) {
    LoadOutcome unread;
    unread.end = LoadEnd::kUnreadable;
    unread.path = content.path;
    unread.fileError = content.error;
    unread.fileSize = content.size;
    UsageError(invocation.err,
               "cannot read the timetable " + content.path + ": it " + LoadFailureReason(unread));
    return std::nullopt;
  }
  timetable::TimetableRead read = timetable::ReadTimetable(content.bytes);
  if (!read.timetable) {
    UsageError(invocation.err, "cannot read the timetable " + content.path + ": " + read.error);
    return std::nullopt;
  }
  return std::move(read.timetable);
}

}  // namespace sorvela
