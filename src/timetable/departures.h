// The next departures from a set of stops: every ride that may be boarded there, in time order.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "timetable/journey_search.h"
#include "timetable/timetable.h"

namespace sorvela::timetable {

struct Departure {
  int32_t time = 0;  // seconds after the date's midnight
  uint32_t stop = 0;
  uint32_t trip = 0;
  uint32_t position = 0;   // of the stop in the trip's pattern
  int32_t serviceDay = 0;  // -1, 0, 1 from the date
};

// The first `count` departures at `time` or later from `stops`, of the services of the date, the
// day before and the day after: where boarding is allowed and the trip goes on. By time, then stop
// and trip.
std::vector<Departure> NextDepartures(const Timetable& table, const std::vector<uint32_t>& stops,
                                      std::chrono::sys_days date, int32_t time, std::size_t count);

// The first and the last departure from `stops` of the rides of the date's own services (the
// last may be past 24:00); none when no ride of the day leaves there.
struct DayDepartures {
  std::optional<Departure> first;
  std::optional<Departure> last;
};
DayDepartures FirstAndLastDepartures(const Timetable& table, const std::vector<uint32_t>& stops,
                                     std::chrono::sys_days date);

// The ride of `departure` from its stop to the end of its trip, as a journey of one ride.
Journey RideOnward(const Timetable& table, const Departure& departure);

}  // namespace sorvela::timetable
