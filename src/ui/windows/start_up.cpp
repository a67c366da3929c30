// The load at start and its message.
#include "ui/windows/start_up.h"

#include "core/network/load_failure_texts.h"
#include "core/program.h"
#include "core/window_texts.h"
#include "ui/windows/forms.h"
#include "ui/windows/overflow_window.h"
#include "ui/windows/set_readings.h"
#include "ui/windows/set_timetable.h"

namespace sorvela {

LoadOutcome LoadAtStartUp(Program& program, Forms& forms, const std::filesystem::path& directory,
                          std::string_view lineFileName) {
  const LoadOutcome result =
      forms.startupLoad(program.network, directory, lineFileName, ReportOverflowTo(forms));
  // A value with no room has had its message in the overflow window already.
  const bool toldAlready = result.end == LoadEnd::kNoRoom;
  if (!result.Complete() && !toldAlready) {
    forms.messageBox(LoadFailureMessage(result), kErrorCaption);
  }
  // A set that did not load whole has had its message; its timetable would only add another.
  if (result.Complete()) {
    OpenSetTimetable(forms, directory, lineFileName);
    TellRefusedReadings(forms, program.network);
  }
  return result;
}

}  // namespace sorvela
