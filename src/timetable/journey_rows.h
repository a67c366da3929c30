// The rows the journey window and the departure board show, one line each, in Japanese.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "timetable/departures.h"
#include "timetable/journey_text.h"

namespace sorvela::timetable {

inline constexpr uint32_t kNoStop = UINT32_MAX;

// A row of a journey stop by stop: a ride's route and headsign, a stop with its time, or a walk
// or change with its minutes.
struct JourneyRow {
  std::string text;
  uint32_t stop = kNoStop;  // the stop a stop's row shows
  int32_t time = 0;         // when the journey is there, for a stop's row
};

// Journey `k` of `answer`: each ride's "瑞波環状線  外回り", then its stops from where it is
// boarded to where it is left, "  発 08:15 白鳥" … "  着 08:52 瑞波港", and between two rides
// "  徒歩 3分  A → B" or "  乗換 2分  瑞波".
std::vector<JourneyRow> JourneyRows(const JourneyAnswer& answer, std::size_t k);

// "08:15  瑞波環状線  外回り  白鳥": a departure board's row.
std::string DepartureRowText(const Timetable& table, std::chrono::sys_days date,
                             const Departure& departure);

// "始発 05:31  最終 24:10" of a day's first and last departures; empty when there is none.
std::string FirstAndLastText(std::chrono::sys_days date, const DayDepartures& day);

}  // namespace sorvela::timetable
