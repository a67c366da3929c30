// The last journey of a day, by halving the day's departures from the origin.
#include "timetable/last_journey.h"

#include <algorithm>
#include <limits>

#include "timetable/departures.h"

namespace sorvela::timetable {
namespace {

// Every time a ride of the date's services may be boarded at one of `stops`, earliest first,
// each once.
std::vector<int32_t> DayDepartureTimes(const Timetable& table, const std::vector<uint32_t>& stops,
                                       std::chrono::sys_days date) {
  std::vector<int32_t> times;
  for (const Departure& departure :
       NextDepartures(table, stops, date, -kDaySeconds, std::numeric_limits<std::size_t>::max())) {
    if (departure.serviceDay == 0) {
      times.push_back(departure.time);
    }
  }
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  return times;
}

}  // namespace

std::vector<Journey> LastJourneys(const Timetable& table, const JourneyQuery& query) {
  const std::vector<int32_t> times = DayDepartureTimes(table, query.origins, query.date);
  JourneySearch search(table);
  JourneyQuery asked = query;
  asked.dateServicesOnly = true;
  // Leaving later only takes journeys away, so those that reach are a prefix of the times.
  std::size_t reaching = 0;  // times[0 .. reaching) are known to reach
  std::size_t unknown = times.size();
  std::vector<Journey> last;
  while (reaching < unknown) {
    const std::size_t middle = reaching + (unknown - reaching) / 2;
    asked.time = times[middle];
    std::vector<Journey> found = search.DepartAt(asked);
    if (found.empty()) {
      unknown = middle;
    } else {
      reaching = middle + 1;
      last = std::move(found);
    }
  }
  return last;
}

}  // namespace sorvela::timetable
