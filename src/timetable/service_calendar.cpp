// Services by date: exceptions first, then the calendar's range and weekdays.
#include "timetable/service_calendar.h"

#include <algorithm>

namespace sorvela::timetable {

int32_t DateNumber(std::chrono::sys_days date) {
  const std::chrono::year_month_day ymd(date);
  return static_cast<int32_t>(int{ymd.year()} * 10000 +
                              static_cast<int>(unsigned{ymd.month()}) * 100 +
                              static_cast<int>(unsigned{ymd.day()}));
}

std::chrono::sys_days DateOfNumber(int32_t number) {
  using namespace std::chrono;
  return sys_days(year_month_day(year(number / 10000),
                                 month(static_cast<unsigned>(number / 100 % 100)),
                                 day(static_cast<unsigned>(number % 100))));
}

bool RunsOn(const Timetable& table, const Service& service, std::chrono::sys_days date) {
  const int32_t number = DateNumber(date);
  const auto first = table.exceptions.begin() + service.firstException;
  const auto last = first + service.exceptionCount;
  const auto exception = std::lower_bound(
      first, last, number,
      [](const ServiceException& item, int32_t wanted) { return item.date < wanted; });
  if (exception != last && exception->date == number) {
    return exception->type == 1;
  }
  if (number < service.startDate || number > service.endDate) {
    return false;
  }
  // iso_encoding: Monday 1 ... Sunday 7; bit 0 is Monday.
  const unsigned weekday = std::chrono::weekday(date).iso_encoding() - 1;
  return (service.weekdays >> weekday & 1) != 0;
}

}  // namespace sorvela::timetable
