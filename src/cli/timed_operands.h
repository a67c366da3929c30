// What the timed commands share: a date and time on the command line, a station named, times out.
#pragma once

#include <CLI/App.hpp>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/json_output.h"
#include "core/text/date_time_text.h"
#include "timetable/journey_text.h"
#include "timetable/station_lookup.h"
#include "timetable/timetable.h"

namespace sorvela {

// The JSON documents of journey and departures have a format of their own.
inline constexpr int kTimedJsonFormat = 1;

// A checked option of that form; `target` gets its value.
CLI::Option* AddDateTimeOption(CLI::App& app, const std::string& name,
                               std::optional<DateTime>& target);

// "YYYY-MM-DD" as a date (at its midnight); nothing for any other text.
std::optional<DateTime> ParseDate(std::string_view text);
// A checked option of that form.
CLI::Option* AddDateOption(CLI::App& app, const std::string& name, std::optional<DateTime>& target);

using timetable::ClockTime;
using timetable::IsoTime;
using timetable::StopText;

// The stops an operand names; nothing after saying why there are none, with candidates.
std::optional<timetable::StationLookup> ResolveStation(std::ostream& err,
                                                       const timetable::Timetable& table,
                                                       std::string_view role,
                                                       const std::string& text);

// A stop's JSON {"stop": ID, "name": NAME}.
Json StopJson(const timetable::Timetable& table, uint32_t stop);

}  // namespace sorvela
