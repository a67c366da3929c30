// The departures command: the next rides from a station, as text or JSON.
#include "cli/departures_command.h"

#include <CLI/App.hpp>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/option_values.h"
#include "cli/reporting.h"
#include "cli/timed_operands.h"
#include "cli/timetable_loading.h"
#include "timetable/departures.h"

namespace sorvela {
namespace {

using timetable::Departure;
using timetable::Timetable;

constexpr int kMaxCount = 1000;
constexpr int kDefaultCount = 10;

constexpr CommandTexts kDeparturesTexts = {
    .name = "departures",
    .synopsis = "departures STATION",
    .summary = "the next departures from STATION, by the set's timetable",
    .help = R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] departures STATION
           --at "YYYY-MM-DD HH:MM" [--count N]

Prints the next departures from STATION at the time given or later, by the
set's timetable (BASE.TTB beside the line file): the time, the route, the
headsign and the stop, of every ride that may be boarded there and goes on.
The JSON document also gives the day's first and last departure from there,
of the rides of that date's own services.

  --at     the time, in the feed's local time
  --count  at most this many departures, 1 to 1000 (default 10)

STATION is a station's name as the feed gives it (a parent station's or a
stop's, white space collapsed), or stop:ID for one stop. The exit status is 1
when there is no departure, and 2 when the name names no station or several,
or the set has no timetable that can be read.
)"};

struct DeparturesAnswer {
  const Timetable& table;
  std::chrono::sys_days date;
  std::vector<Departure> departures;
  timetable::DayDepartures day;
};

Json DepartureJson(const DeparturesAnswer& answer, const Departure& departure) {
  const Timetable& table = answer.table;
  const timetable::Trip& trip = table.trips[departure.trip];
  return {{"departure", IsoTime(answer.date, departure.time)},
          {"route", std::string(table.Text(trip.route))},
          {"headsign", std::string(table.Text(trip.headsign))},
          {"trip", std::string(table.Text(trip.id))},
          {"stop", StopJson(table, departure.stop)}};
}

Json DayEndJson(const DeparturesAnswer& answer, const std::optional<Departure>& departure) {
  return departure ? DepartureJson(answer, *departure) : Json(nullptr);
}

Json RenderJson(const DeparturesAnswer& answer) {
  Json departures = Json::array();
  for (const Departure& departure : answer.departures) {
    departures.push_back(DepartureJson(answer, departure));
  }
  return {{"departures", std::move(departures)},
          {"first", DayEndJson(answer, answer.day.first)},
          {"last", DayEndJson(answer, answer.day.last)}};
}

class DeparturesCommand : public Command {
 public:
  const CommandTexts& Texts() const override { return kDeparturesTexts; }

  void Declare(CLI::App& subcommand) override {
    subcommand.add_option("STATION", station_)->required();
    AddDateTimeOption(subcommand, "--at", at_)->required();
    subcommand.add_option("--count", count_)
        ->type_name("N")
        ->check(NumberFrom(1, kMaxCount, "a number from 1 to " + std::to_string(kMaxCount)));
  }

  int Run(const Invocation& invocation) override {
    const std::optional<Timetable> table = LoadTimetable(invocation);
    if (!table) {
      return kExitUsage;
    }
    const auto station = ResolveStation(invocation.err, *table, "STATION", station_);
    if (!station) {
      return kExitUsage;
    }
    const DeparturesAnswer answer{
        *table, at_->date,
        timetable::NextDepartures(*table, station->stops, at_->date, at_->seconds,
                                  static_cast<std::size_t>(count_)),
        timetable::FirstAndLastDepartures(*table, station->stops, at_->date)};
    if (invocation.options.json) {
      PrintJson(invocation.out, RenderJson(answer), kTimedJsonFormat);
    } else {
      invocation.out << timetable::DeparturesText(*table, answer.date, answer.departures);
    }
    if (answer.departures.empty()) {
      return Fail(invocation.err, "no departure from " + station->name, kExitNothingFound);
    }
    return kExitSuccess;
  }

 private:
  std::string station_;
  std::optional<DateTime> at_;
  int count_ = kDefaultCount;
};

}  // namespace

std::unique_ptr<Command> MakeDeparturesCommand() {
  return std::make_unique<DeparturesCommand>();
}

}  // namespace sorvela
