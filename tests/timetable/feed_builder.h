// Small timetables written inline for the tests: stops, services and trips by their feed's terms.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "timetable/timetable.h"
#include "timetable/timetable_input.h"
#include "timetable/timetable_reading.h"

namespace sorvela::timetable::testing {

// "08:15" or "25:10:30" as seconds; "" as kUntimed.
int32_t Seconds(std::string_view text);

struct StopVisit {
  StopVisit(int32_t stopIndex, std::string_view arrivalTime, std::string_view departureTime = {},
            uint8_t pickupType = 0, uint8_t dropOffType = 0)
      : stop(stopIndex),
        arrival(arrivalTime),
        departure(departureTime),
        pickup(pickupType),
        dropOff(dropOffType) {}
  int32_t stop;
  std::string_view arrival;
  std::string_view departure;  // "" for the arrival's
  uint8_t pickup;
  uint8_t dropOff;
};

class FeedBuilder {
 public:
  // `weekdays`: those of its usual service, bit 0 Monday.
  explicit FeedBuilder(uint8_t weekdays = 0x7F);
  // Returns the stop's index.
  int32_t Stop(std::string id, std::string name, double lat, double lon, int32_t parent = -1);
  int32_t Service(std::string id, uint8_t weekdays, int32_t start, int32_t end,
                  std::vector<std::pair<int32_t, uint8_t>> exceptions = {});
  // Returns the trip's index.
  int32_t Trip(std::string id, int32_t service, std::initializer_list<StopVisit> visits,
               std::string route = "R", std::string headsign = "");
  void Frequency(int32_t trip, std::string_view start, std::string_view end, int32_t headway);
  void Transfer(int32_t from, int32_t to, int32_t type, int32_t minSeconds = 0);

  TimetableInput input;
  int32_t usual = 0;  // a service of 2027 on the weekdays given
};

// The input encoded and read back; fails the test when the reader refuses it.
Timetable Encoded(const TimetableInput& input);

// The stop of `id` in `table`.
uint32_t StopIndex(const Timetable& table, std::string_view id);

}  // namespace sorvela::timetable::testing
