// Dates and times in and out of the timed commands, and naming their stations.
#include "cli/timed_operands.h"

#include "cli/place_syntax.h"
#include "cli/reporting.h"

namespace sorvela {
namespace {

// The whole number of `count` digits at `text[at]`, or -1.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t k = at; k < at + count; ++k) {
    if (k >= text.size() || text[k] < '0' || text[k] > '9') {
      return -1;
    }
    value = value * 10 + (text[k] - '0');
  }
  return value;
}

}  // namespace

std::optional<DateTime> ParseDateTime(std::string_view text) {
  using namespace std::chrono;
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

CLI::Option* AddDateTimeOption(CLI::App& app, const std::string& name,
                               std::optional<DateTime>& target) {
  CLI::Validator form(
      [](std::string& value) -> std::string {
        return ParseDateTime(value) ? std::string() : "\"YYYY-MM-DD HH:MM\", not " + value;
      },
      "");
  return app
      .add_option_function<std::string>(
          name, [&target](const std::string& value) { target = ParseDateTime(value); })
      ->type_name("\"YYYY-MM-DD HH:MM\"")
      ->check(form);
}

std::optional<DateTime> ParseDate(std::string_view text) {
  return text.size() == 10 ? ParseDateTime(std::string(text) + " 00:00") : std::nullopt;
}

CLI::Option* AddDateOption(CLI::App& app, const std::string& name,
                           std::optional<DateTime>& target) {
  CLI::Validator form(
      [](std::string& value) -> std::string {
        return ParseDate(value) ? std::string() : "YYYY-MM-DD, not " + value;
      },
      "");
  return app
      .add_option_function<std::string>(
          name, [&target](const std::string& value) { target = ParseDate(value); })
      ->type_name("YYYY-MM-DD")
      ->check(form);
}

std::optional<timetable::StationLookup> ResolveStation(std::ostream& err,
                                                       const timetable::Timetable& table,
                                                       std::string_view role,
                                                       const std::string& text) {
  timetable::StationLookup lookup = timetable::LookUpStation(table, text, kMaxListedCandidates);
  if (lookup.stops.empty()) {
    UsageError(err, std::string(role) + ": " + lookup.error);
    ListCandidates(err, lookup.candidates, lookup.candidateCount);
    return std::nullopt;
  }
  return lookup;
}

Json StopJson(const timetable::Timetable& table, uint32_t stop) {
  return {{"stop", std::string(table.Text(table.stops[stop].id))},
          {"name", std::string(table.Text(table.stops[stop].name))}};
}

}  // namespace sorvela
