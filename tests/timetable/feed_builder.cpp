// Small inline timetables for the tests.
#include "timetable/feed_builder.h"

#include <gtest/gtest.h>

#include "timetable/timetable_encoding.h"

namespace sorvela::timetable::testing {

int32_t Seconds(std::string_view text) {
  if (text.empty()) {
    return kUntimed;
  }
  int32_t parts[3] = {0, 0, 0};
  int part = 0;
  for (const char c : text) {
    if (c == ':') {
      ++part;
    } else {
      parts[part] = parts[part] * 10 + (c - '0');
    }
  }
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

FeedBuilder::FeedBuilder(uint8_t weekdays) {
  input.timeZone = "Asia/Tokyo";
  usual = Service("usual", weekdays, 20270101, 20271231);
}

int32_t FeedBuilder::Stop(std::string id, std::string name, double lat, double lon,
                          int32_t parent) {
  input.stops.push_back({std::move(id), std::move(name), parent, true, lat, lon});
  return static_cast<int32_t>(input.stops.size() - 1);
}

int32_t FeedBuilder::Service(std::string id, uint8_t weekdays, int32_t start, int32_t end,
                             std::vector<std::pair<int32_t, uint8_t>> exceptions) {
  input.services.push_back({std::move(id), start, end, weekdays, std::move(exceptions)});
  return static_cast<int32_t>(input.services.size() - 1);
}

int32_t FeedBuilder::Trip(std::string id, int32_t service, std::initializer_list<StopVisit> visits,
                          std::string route, std::string headsign) {
  InputTrip trip{std::move(id), std::move(route), std::move(headsign), service, {}};
  for (const StopVisit& visit : visits) {
    const int32_t arrival = Seconds(visit.arrival);
    const int32_t departure = visit.departure.empty() ? arrival : Seconds(visit.departure);
    trip.stopTimes.push_back({visit.stop, arrival, departure, visit.pickup, visit.dropOff});
  }
  input.trips.push_back(std::move(trip));
  return static_cast<int32_t>(input.trips.size() - 1);
}

void FeedBuilder::Frequency(int32_t trip, std::string_view start, std::string_view end,
                            int32_t headway) {
  input.frequencies.push_back({trip, Seconds(start), Seconds(end), headway});
}

void FeedBuilder::Transfer(int32_t from, int32_t to, int32_t type, int32_t minSeconds) {
  input.transfers.push_back({from, to, type, minSeconds});
}

Timetable Encoded(const TimetableInput& input) {
  TimetableRead read = ReadTimetable(EncodeTimetable(input));
  EXPECT_TRUE(read.timetable.has_value()) << read.error;
  return read.timetable ? std::move(*read.timetable) : Timetable{};
}

uint32_t StopIndex(const Timetable& table, std::string_view id) {
  for (uint32_t stop = 0; stop < table.stops.size(); ++stop) {
    if (table.Text(table.stops[stop].id) == id) {
      return stop;
    }
  }
  ADD_FAILURE() << "no stop " << id;
  return 0;
}

}  // namespace sorvela::timetable::testing
