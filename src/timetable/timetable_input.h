// A feed's timetable as the importer hands it over, before stations are made and it is encoded.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sorvela::timetable {

// A time of a service day in seconds after its noon less twelve hours, as the feed writes it
// ("25:10:00" is 90600); kUntimed for a stop the feed gives no time at.
inline constexpr int32_t kUntimed = -1;

struct InputStop {
  std::string id;       // stop_id
  std::string name;     // stop_name, UTF-8 as the feed gives it
  int32_t parent = -1;  // index in TimetableInput::stops of its parent station, -1 for none
  bool hasPosition = false;
  double lat = 0;
  double lon = 0;
};

struct InputStopTime {
  int32_t stop = 0;  // index in TimetableInput::stops
  int32_t arrival = kUntimed;
  int32_t departure = kUntimed;
  uint8_t pickup = 0;   // pickup_type: 1 forbids boarding here
  uint8_t dropOff = 0;  // drop_off_type: 1 forbids leaving here
};

struct InputTrip {
  std::string id;        // trip_id
  std::string route;     // the route's name as riders see it (short name, else long name)
  std::string headsign;  // trip_headsign, may be empty
  int32_t service = 0;   // index in TimetableInput::services
  std::vector<InputStopTime> stopTimes;  // in stop_sequence order
};

// calendar.txt and calendar_dates.txt of one service_id; dates as YYYYMMDD.
struct InputService {
  std::string id;
  int32_t startDate = 0;  // 0 with endDate 0: no calendar.txt row, only exceptions
  int32_t endDate = 0;
  uint8_t weekdays = 0;  // bit 0 Monday ... bit 6 Sunday
  std::vector<std::pair<int32_t, uint8_t>>
      exceptions;  // (date, exception_type: 1 added, 2 removed)
};

// A frequencies.txt row: the trip runs every headway from start while before end, its times
// shifted so that its first departure is each such start.
struct InputFrequency {
  int32_t trip = 0;  // index in TimetableInput::trips
  int32_t start = 0;
  int32_t end = 0;
  int32_t headway = 0;
};

// A transfers.txt row of type 2 (minSeconds applies) or 3 (the change is forbidden).
struct InputTransfer {
  int32_t fromStop = 0;
  int32_t toStop = 0;
  int32_t type = 0;
  int32_t minSeconds = 0;
};

struct TimetableInput {
  std::string timeZone;  // the agency's, e.g. "Asia/Tokyo"
  std::vector<InputStop> stops;
  std::vector<InputTrip> trips;
  std::vector<InputService> services;
  std::vector<InputFrequency> frequencies;
  std::vector<InputTransfer> transfers;
  // Stops of one name (white space collapsed) at most this far apart are one station; 0: only
  // parent stations join stops.
  double joinWithinMetres = 400;
};

}  // namespace sorvela::timetable
