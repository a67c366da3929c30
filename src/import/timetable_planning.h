// The feed's timetable as the timetable file takes it: every trip of the chosen routes, whatever
// the data files' capacities cut.
#pragma once

#include "import/gtfs_feed.h"
#include "import/import_report.h"
#include "timetable/timetable_input.h"

namespace sorvela {

// The chosen trips of `feed` with their stop times in stop_sequence order, the stops they serve
// and those stops' parent stations, their services, frequencies and timed transfers, and the
// agency's time zone; stops of one name within `joinWithinMetres` are to be one station. A trip
// with fewer than two timed stops is left out, one without a time at its first or last stop
// counted (the timetable leaves those stops out); names are taken as the feed gives them, before
// any translation, without control characters. What it holds is counted into `counts`.
timetable::TimetableInput PlanTimetable(const Feed& feed, double joinWithinMetres,
                                        ReportedTimetable& counts);

}  // namespace sorvela
