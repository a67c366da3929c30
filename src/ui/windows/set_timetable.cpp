// Reading the set's timetable for the windows, and the one message when it cannot be read.
#include "ui/windows/set_timetable.h"

#include "core/network/load_failure_texts.h"
#include "core/window_texts.h"
#include "platform/timetable_file.h"
#include "ui/windows/forms.h"

namespace sorvela {

void OpenSetTimetable(Forms& forms, const std::filesystem::path& directory,
                      std::string_view lineFileName) {
  SetTimetable found = ReadSetTimetable(directory, lineFileName);
  forms.timetable = std::move(found.timetable);
  if (!found.missing && !forms.timetable) {
    forms.messageBox(TimetableFailureMessage(found.unread, found.path, found.formatError),
                     kErrorCaption);
  }
}

}  // namespace sorvela
