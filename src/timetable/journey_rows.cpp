// The journey window's and the departure board's rows.
#include "timetable/journey_rows.h"

namespace sorvela::timetable {
namespace {

std::string RouteAndHeadsign(const Timetable& table, const Trip& trip) {
  std::string text(table.Text(trip.route));
  if (!table.Text(trip.headsign).empty()) {
    text += "  " + std::string(table.Text(trip.headsign));
  }
  return text;
}

std::string Minutes(int32_t seconds) {
  return std::to_string((seconds + 59) / 60) + "分";
}

std::string StopName(const Timetable& table, uint32_t stop) {
  return std::string(table.Text(table.stops[stop].name));
}

void AddRide(const JourneyAnswer& answer, const Leg& leg, std::vector<JourneyRow>& rows) {
  const Timetable& table = answer.table;
  const Trip& trip = table.trips[leg.trip];
  const Pattern& pattern = table.patterns[trip.pattern];
  rows.push_back({RouteAndHeadsign(table, trip)});
  for (uint32_t at = leg.boardPosition; at <= leg.alightPosition; ++at) {
    const uint32_t stop = table.StopOf(pattern, at).stop;
    const StopTime& times = table.TimeOf(trip, at);
    const bool last = at == leg.alightPosition;
    // The ideographic space keeps a middle stop's time under the others beside 発 and 着.
    const char* mark = at == leg.boardPosition ? "発" : last ? "着" : "　";
    const int32_t time = (last ? times.arrival : times.departure) + leg.offset;
    rows.push_back({std::string("  ") + mark + " " + ClockTime(answer.date, time) + " " +
                        StopName(table, stop),
                    stop, time});
  }
}

std::string WalkRowText(const Timetable& table, const Leg& leg) {
  if (IsChangeWithinStation(table, leg)) {
    const Station& station = table.stations[table.stops[leg.fromStop].station];
    return "  乗換 " + Minutes(leg.seconds) + "  " + std::string(table.Text(station.name));
  }
  return "  徒歩 " + Minutes(leg.seconds) + "  " + StopName(table, leg.fromStop) + " → " +
         StopName(table, leg.toStop);
}

}  // namespace

std::vector<JourneyRow> JourneyRows(const JourneyAnswer& answer, std::size_t k) {
  std::vector<JourneyRow> rows;
  for (const Leg& leg : answer.journeys[k].legs) {
    if (leg.kind == LegKind::kRide) {
      AddRide(answer, leg, rows);
    } else {
      rows.push_back({WalkRowText(answer.table, leg)});
    }
  }
  return rows;
}

std::string DepartureRowText(const Timetable& table, std::chrono::sys_days date,
                             const Departure& departure) {
  return ClockTime(date, departure.time) + "  " +
         RouteAndHeadsign(table, table.trips[departure.trip]) + "  " +
         StopName(table, departure.stop);
}

std::string FirstAndLastText(std::chrono::sys_days date, const DayDepartures& day) {
  if (!day.first || !day.last) {
    return {};
  }
  return "始発 " + ClockTime(date, day.first->time) + "  最終 " + ClockTime(date, day.last->time);
}

}  // namespace sorvela::timetable
