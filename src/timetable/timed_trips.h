// A feed's trip made fit to ride: its stops checked, its untimed stops timed, its times in order.
#pragma once

#include <optional>
#include <vector>

#include "timetable/timetable.h"
#include "timetable/timetable_input.h"

namespace sorvela::timetable {

struct TimedTrip {
  std::vector<PatternStop> stops;
  std::vector<StopTime> times;
};

// The trip's stops with a time at each, or nothing when fewer than two stops can be timed or a
// time lies beyond kMaxStoredTime. A stop time naming no stop is left out. A stop with only an
// arrival or only a departure takes it for both. Untimed stops between two timed ones get times
// in proportion to the distance along the stops (by their number when a position is missing),
// rounded down; untimed stops before the first timed one or after the last are left out. Times
// that run backwards are raised to the one before, so a ride never leaves before it arrives.
std::optional<TimedTrip> TimeTrip(const TimetableInput& input, const InputTrip& trip);

}  // namespace sorvela::timetable
