// Asking timed journeys and writing them out: the times, the stops, each ride, walk and change.
#include "timetable/journey_text.h"

#include <algorithm>
#include <utility>

namespace sorvela::timetable {
namespace {

// `value` from 0 to 99 as two digits.
std::string TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::string DateText(std::chrono::sys_days date) {
  const std::chrono::year_month_day ymd(date);
  const int yearNumber = int{ymd.year()};
  return TwoDigits(yearNumber / 100) + TwoDigits(yearNumber % 100) + "-" +
         TwoDigits(static_cast<int>(unsigned{ymd.month()})) + "-" +
         TwoDigits(static_cast<int>(unsigned{ymd.day()}));
}

// The date `seconds` after `date`'s midnight falls on, and the seconds after that date's.
std::pair<std::chrono::sys_days, int32_t> Normalised(std::chrono::sys_days date, int32_t seconds) {
  constexpr int32_t kDay = 86400;
  const int32_t days = seconds >= 0 ? seconds / kDay : -((-seconds + kDay - 1) / kDay);
  return {date + std::chrono::days(days), seconds - days * kDay};
}

std::string TransfersText(int transfers) {
  return std::to_string(transfers) + (transfers == 1 ? " transfer" : " transfers");
}

std::string StopId(const Timetable& table, uint32_t stop) {
  return "stop:" + std::string(table.Text(table.stops[stop].id));
}

std::string WalkText(const Timetable& table, const Leg& leg) {
  const std::string seconds = std::to_string(leg.seconds) + " s ";
  if (IsChangeWithinStation(table, leg)) {
    const Station& station = table.stations[table.stops[leg.fromStop].station];
    return "  change  " + seconds + "within " + std::string(table.Text(station.name)) + " (" +
           StopId(table, leg.fromStop) + " to " + StopId(table, leg.toStop) + ")\n";
  }
  return "  walk  " + seconds + "from " + StopText(table, leg.fromStop) + " to " +
         StopText(table, leg.toStop) + "\n";
}

std::string TripText(const Timetable& table, const Trip& trip) {
  std::string text(table.Text(trip.route));
  if (!table.Text(trip.headsign).empty()) {
    text += " for " + std::string(table.Text(trip.headsign));
  }
  return text + " (trip " + std::string(table.Text(trip.id)) + ")\n";
}

std::string LegText(const JourneyAnswer& answer, const Leg& leg) {
  const Timetable& table = answer.table;
  if (leg.kind == LegKind::kWalk) {
    return WalkText(table, leg);
  }
  return "  ride  " + ClockTime(answer.date, leg.departure) + " " + StopText(table, leg.fromStop) +
         " - " + ClockTime(answer.date, leg.arrival) + " " + StopText(table, leg.toStop) +
         "\n        " + TripText(table, table.trips[leg.trip]);
}

std::string JourneyHeading(const JourneyAnswer& answer, std::size_t k) {
  const Journey& journey = answer.journeys[k];
  return "journey " + std::to_string(k + 1) + ": " + ClockTime(answer.date, journey.departure) +
         " - " + ClockTime(answer.date, journey.arrival) + ", " + TransfersText(journey.transfers) +
         "\n";
}

// A ride stop by stop: its route and headsign, then each stop of its pattern from where it is
// boarded to where it is left, with the time it leaves there (arrives, at the last).
std::string RideDetail(const JourneyAnswer& answer, const Leg& leg) {
  const Timetable& table = answer.table;
  const Trip& trip = table.trips[leg.trip];
  const Pattern& pattern = table.patterns[trip.pattern];
  std::string text = "  " + TripText(table, trip);
  for (uint32_t at = leg.boardPosition; at <= leg.alightPosition; ++at) {
    const uint32_t stop = table.patternStops[pattern.firstStop + at].stop;
    const StopTime& times = table.times[trip.firstTime + at];
    const bool last = at == leg.alightPosition;
    const char* mark = at == leg.boardPosition ? "発 " : last ? "着 " : "   ";
    const int32_t time = (last ? times.arrival : times.departure) + leg.offset;
    text += std::string("    ") + mark + ClockTime(answer.date, time) + " " +
            StopText(table, stop) + "\n";
  }
  return text;
}

}  // namespace

std::string IsoTime(std::chrono::sys_days date, int32_t seconds) {
  const auto [day, time] = Normalised(date, seconds);
  return DateText(day) + "T" + TwoDigits(time / 3600) + ":" + TwoDigits(time / 60 % 60) + ":" +
         TwoDigits(time % 60);
}

std::string ClockTime(std::chrono::sys_days date, int32_t seconds) {
  const auto [day, time] = Normalised(date, seconds);
  std::string text = TwoDigits(time / 3600) + ":" + TwoDigits(time / 60 % 60);
  if (time % 60 != 0) {
    text += ":" + TwoDigits(time % 60);
  }
  if (day != date) {
    text += " " + DateText(day);
  }
  return text;
}

std::string StopText(const Timetable& table, uint32_t stop) {
  return std::string(table.Text(table.stops[stop].name)) + " (" + StopId(table, stop) + ")";
}

bool IsChangeWithinStation(const Timetable& table, const Leg& leg) {
  return leg.kind == LegKind::kWalk &&
         table.stops[leg.fromStop].station == table.stops[leg.toStop].station;
}

std::string LookupProblemText(std::string_view typed, const StationLookup& lookup) {
  std::string text = "「" + std::string(typed) + "」で決まる時刻表の駅はありません";
  for (std::size_t k = 0; k < lookup.candidates.size(); ++k) {
    text += (k == 0 ? "。候補: " : ", ") + lookup.candidates[k];
  }
  if (lookup.candidateCount > lookup.candidates.size()) {
    text += " ほか";
  }
  return text;
}

std::vector<Journey> AskJourneys(const Timetable& table, const JourneyQuery& query, TimeMode mode,
                                 std::size_t count) {
  JourneySearch search(table);
  std::vector<Journey> journeys = mode == TimeMode::kDepartAt
                                      ? search.DepartRange(query, kDepartRangeSeconds, count)
                                      : search.ArriveBy(query);
  std::stable_sort(journeys.begin(), journeys.end(),
                   [](const Journey& a, const Journey& b) { return a.departure < b.departure; });
  if (journeys.size() > count) {
    journeys.resize(count);
  }
  return journeys;
}

std::string JourneysText(const JourneyAnswer& answer) {
  std::string text;
  for (std::size_t k = 0; k < answer.journeys.size(); ++k) {
    text += JourneyHeading(answer, k);
    for (const Leg& leg : answer.journeys[k].legs) {
      text += LegText(answer, leg);
    }
  }
  return text;
}

std::string JourneyDetailText(const JourneyAnswer& answer, std::size_t k) {
  std::string text = JourneyHeading(answer, k);
  for (const Leg& leg : answer.journeys[k].legs) {
    text += leg.kind == LegKind::kWalk ? WalkText(answer.table, leg) : RideDetail(answer, leg);
  }
  return text;
}

std::string JourneyRowText(std::chrono::sys_days date, const Journey& journey) {
  // To the minute, as a printed timetable shows it: leaving no later, arriving no earlier.
  const auto floorMinute = [](int32_t seconds) {
    return seconds >= 0 ? seconds / 60 * 60 : -((-seconds + 59) / 60 * 60);
  };
  const int32_t departure = floorMinute(journey.departure);
  const int32_t arrival = -floorMinute(-journey.arrival);
  return ClockTime(date, departure) + " 発 → " + ClockTime(date, arrival) + " 着  " +
         std::to_string((arrival - departure) / 60) + "分  乗換" +
         std::to_string(journey.transfers) + "回";
}

std::size_t FastestJourney(const std::vector<Journey>& journeys) {
  const auto fastest =
      std::min_element(journeys.begin(), journeys.end(), [](const Journey& a, const Journey& b) {
        const int32_t aTime = a.arrival - a.departure;
        const int32_t bTime = b.arrival - b.departure;
        return aTime != bTime ? aTime < bTime : a.transfers < b.transfers;
      });
  return static_cast<std::size_t>(fastest - journeys.begin());
}

}  // namespace sorvela::timetable
