// A date and a time of day as riders and our files write them: "YYYY-MM-DD HH:MM".
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sorvela {

struct DateTime {
  std::chrono::sys_days date{};
  int32_t seconds = 0;  // after the date's midnight
};

namespace date_time_detail {

// The whole number of `count` digits at `text[at]`, or -1.
inline int Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t k = at; k < at + count; ++k) {
    if (k >= text.size() || text[k] < '0' || text[k] > '9') {
      return -1;
    }
    value = value * 10 + (text[k] - '0');
  }
  return value;
}

inline std::string TwoDigits(unsigned n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace date_time_detail

// "YYYY-MM-DD HH:MM" as a date and a time of day; nothing for any other text.
inline std::optional<DateTime> ParseDateTime(std::string_view text) {
  using namespace std::chrono;
  using date_time_detail::Digits;
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':') {
    return std::nullopt;
  }
  const int yearNumber = Digits(text, 0, 4);
  const int monthNumber = Digits(text, 5, 2);
  const int dayNumber = Digits(text, 8, 2);
  const int hour = Digits(text, 11, 2);
  const int minute = Digits(text, 14, 2);
  if (yearNumber < 0 || monthNumber < 0 || dayNumber < 0 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59) {
    return std::nullopt;
  }
  const year_month_day ymd(year(yearNumber), month(static_cast<unsigned>(monthNumber)),
                           day(static_cast<unsigned>(dayNumber)));
  if (!ymd.ok()) {
    return std::nullopt;
  }
  return DateTime{sys_days(ymd), hour * 3600 + minute * 60};
}

// The same form of a date and the seconds after its midnight, to the minute.
inline std::string DateTimeText(std::chrono::sys_days date, int32_t seconds) {
  using date_time_detail::TwoDigits;
  const std::chrono::year_month_day ymd{date};
  return std::to_string(static_cast<int>(ymd.year())) + "-" +
         TwoDigits(static_cast<unsigned>(ymd.month())) + "-" +
         TwoDigits(static_cast<unsigned>(ymd.day())) + " " +
         TwoDigits(static_cast<unsigned>(seconds / 3600)) + ":" +
         TwoDigits(static_cast<unsigned>(seconds / 60 % 60));
}

}  // namespace sorvela
