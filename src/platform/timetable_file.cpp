// Reading BASE.TTB: the bounded read of a data file, then the timetable reader.
#include "platform/timetable_file.h"

#include "platform/data_files.h"
#include "platform/fresh_pages.h"
#include "timetable/timetable_reading.h"

namespace sorvela {

SetTimetable ReadSetTimetable(const std::filesystem::path& directory,
                              std::string_view lineFileName) {
  SetTimetable found;
  const DataFileContent content =
      ReadDataFile(FindDataFile(directory, TimetableFileName(lineFileName)));
  found.path = content.path;
  if (content.error == FileError::kNotFound) {
    found.missing = true;
    return found;
  }
  if (content.error != FileError::kNone) {
    found.unread.end = LoadEnd::kUnreadable;
    found.unread.path = content.path;
    found.unread.fileError = content.error;
    found.unread.fileSize = content.size;
    return found;
  }
  timetable::TimetableRead read = timetable::ReadTimetable(content.bytes, AdviseHugePages);
  found.timetable = std::move(read.timetable);
  if (!found.timetable) {
    found.formatError = std::move(read.error);
  }
  return found;
}

}  // namespace sorvela
