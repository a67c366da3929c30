// The last journey of a day: the latest time leaving at which still arrives, found by halving.
#include "timetable/last_journey.h"

#include <algorithm>

namespace sorvela::timetable {
namespace {

int32_t LatestDeparture(const std::vector<Journey>& journeys) {
  int32_t latest = INT32_MIN;
  for (const Journey& journey : journeys) {
    latest = std::max(latest, journey.departure);
  }
  return latest;
}

}  // namespace

std::vector<Journey> LastJourneys(const Timetable& table, const JourneyQuery& query) {
  JourneySearch search(table);
  JourneyQuery asked = query;
  asked.dateServicesOnly = true;
  // Leaving later only takes journeys away. The day's rides all leave before kMaxStoredTime, so
  // the latest time from which some journey still leaves lies between a journey found and it;
  // a journey found leaving at d shows that leaving at d still arrives.
  asked.time = -kDaySeconds;
  const std::vector<Journey> first = search.DepartAt(asked);
  if (first.empty()) {
    return {};
  }
  int32_t reaching = LatestDeparture(first);
  int32_t failing = kMaxStoredTime + 1;
  while (failing - reaching > 1) {
    asked.time = reaching + (failing - reaching) / 2;
    const std::vector<Journey> later = search.DepartAt(asked);
    if (later.empty()) {
      failing = asked.time;
    } else {
      reaching = LatestDeparture(later);
    }
  }
  // Those leaving at the latest time alone.
  asked.time = reaching;
  return search.DepartAt(asked);
}

}  // namespace sorvela::timetable
