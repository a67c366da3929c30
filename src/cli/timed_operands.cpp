// Dates and times in and out of the timed commands, and naming their stations.
#include "cli/timed_operands.h"

#include "cli/place_syntax.h"
#include "cli/reporting.h"

namespace sorvela {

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
