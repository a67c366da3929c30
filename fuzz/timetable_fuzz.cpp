// Fuzz target: any bytes as a set's timetable (BASE.TTB). The reader refuses them with a reason
// or gives a timetable whose every index the search follows is in range; then a journey, an
// arrive-by search and the departures from its first station must answer with legs of real
// trips and stops.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "timetable/departures.h"
#include "timetable/journey_search.h"
#include "timetable/timetable_reading.h"

namespace {

using namespace sorvela::timetable;
using sorvela::fuzz::Require;

constexpr std::chrono::sys_days kDate{std::chrono::year{2027} / 1 / 4};

void CheckJourneys(const Timetable& table, const std::vector<Journey>& journeys) {
  for (const Journey& journey : journeys) {
    Require(!journey.legs.empty() && journey.transfers >= 0, "a journey without rides");
    for (const Leg& leg : journey.legs) {
      Require(leg.fromStop < table.stops.size() && leg.toStop < table.stops.size(),
              "a leg's stop out of range");
      if (leg.kind == LegKind::kRide) {
        Require(leg.trip < table.trips.size(), "a ride's trip out of range");
        const Pattern& pattern = table.patterns[table.trips[leg.trip].pattern];
        Require(leg.boardPosition < leg.alightPosition && leg.alightPosition < pattern.stopCount,
                "a ride's positions out of order");
        Require(leg.departure <= leg.arrival, "a ride arriving before it leaves");
      }
    }
  }
}

void Search(const Timetable& table) {
  if (table.stations.empty()) {
    return;
  }
  const auto stopsOf = [&](uint32_t station) {
    return std::vector<uint32_t>(table.stationStops.begin() + table.stationStopBegin[station],
                                 table.stationStops.begin() + table.stationStopBegin[station + 1]);
  };
  JourneyQuery query{stopsOf(0), stopsOf(static_cast<uint32_t>(table.stations.size() - 1)), kDate,
                     8 * 3600};
  JourneySearch search(table);
  CheckJourneys(table, search.DepartAt(query));
  // Arriving by a time takes a few dozen searches: on small timetables only, to keep runs fast.
  if (table.times.size() < 2000) {
    query.time = 20 * 3600;
    CheckJourneys(table, search.ArriveBy(query));
  }
  for (const Departure& departure : NextDepartures(table, query.origins, kDate, 0, 20)) {
    Require(departure.trip < table.trips.size() && departure.stop < table.stops.size(),
            "a departure out of range");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TimetableRead read = ReadTimetable(bytes);
  Require(read.timetable.has_value() != !read.error.empty(), "a read with both or neither");
  if (!read.timetable) {
    return 0;
  }
  const Timetable& table = *read.timetable;
  for (const ChangeEdge& edge : table.changes) {
    Require(edge.to < table.stops.size(), "a change to no stop");
  }
  for (const Trip& trip : table.trips) {
    Require(trip.service < table.services.size() && trip.pattern < table.patterns.size(),
            "a trip's service or pattern out of range");
  }
  Search(table);
  return 0;
}
