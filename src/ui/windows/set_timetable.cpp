// Reading the set's timetable for the windows, and the one message when it cannot be read.
#include "ui/windows/set_timetable.h"

#include "core/network/load_failure_texts.h"
#include "core/window_texts.h"
#include "platform/timetable_file.h"
#include "ui/windows/forms.h"
#include "ui/windows/journey_list_window.h"
#include "ui/windows/route_search_window.h"

namespace sorvela {

void OpenSetTimetable(Forms& forms, const std::filesystem::path& directory,
                      std::string_view lineFileName) {
  SetTimetable found = ReadSetTimetable(directory, lineFileName);
  // The journeys and departures shown are the old timetable's, by its stop and trip numbers.
  forms.JourneyList.Unload();
  forms.JourneyDetail.Unload();
  forms.DepartureBoard.Unload();
  forms.timetable = std::move(found.timetable);
  if (RouteSearchWindow* search = forms.RouteSearch.Loaded()) {
    search->ShowTimeControls();
  }
  if (!found.missing && !forms.timetable) {
    forms.messageBox(TimetableFailureMessage(found.unread, found.path, found.formatError),
                     kErrorCaption);
  }
}

}  // namespace sorvela
