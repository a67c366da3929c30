// Which services run on a date: calendar.txt's weekdays and dates, calendar_dates.txt's exceptions.
#pragma once

#include <chrono>
#include <cstdint>

#include "timetable/timetable.h"

namespace sorvela::timetable {

// YYYYMMDD of a date, and back.
int32_t DateNumber(std::chrono::sys_days date);
std::chrono::sys_days DateOfNumber(int32_t number);

// Whether `service` runs on `date`: an exception of that date decides (1 adds it, 2 removes
// it); otherwise it runs when the date is in its calendar's range and on one of its weekdays.
bool RunsOn(const Timetable& table, const Service& service, std::chrono::sys_days date);

}  // namespace sorvela::timetable
