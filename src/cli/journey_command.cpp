// The journey command: its options, the search they ask for, and the journeys as text or JSON.
#include "cli/journey_command.h"

#include <CLI/App.hpp>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/option_values.h"
#include "cli/reporting.h"
#include "cli/timed_operands.h"
#include "cli/timetable_loading.h"
#include "timetable/journey_search.h"
#include "timetable/journey_text.h"

namespace sorvela {
namespace {

using timetable::Journey;
using timetable::Leg;
using timetable::LegKind;
using timetable::Timetable;

constexpr int kMaxCount = 100;
constexpr int kDefaultCount = 5;
constexpr int kMaxChangeSeconds = 3600;

constexpr CommandTexts kJourneyTexts = {
    .name = "journey",
    .synopsis = "journey FROM TO",
    .summary = "timed journeys from FROM to TO, by the set's timetable",
    .help = R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] journey FROM TO
           (--depart "YYYY-MM-DD HH:MM" | --arrive "YYYY-MM-DD HH:MM" |
            --last YYYY-MM-DD)
           [--change-seconds N] [--max-transfers N] [--count N] [--detail K]

Searches the set's timetable (BASE.TTB beside the line file, written by
sorvela-cli import gtfs) for journeys from FROM to TO, and prints each with its
rides and walks, by departure.

  --depart          leave at this time or later: the journeys best in arrival
                    for their number of transfers, and those leaving in the
                    hour after the first
  --arrive          arrive by this time: the journeys leaving latest for their
                    number of transfers
  --last            the last journeys of that day: those leaving latest on rides
                    of the day's own services (past 24:00 too) that still
                    arrive on rides of those services; leaving any later does not
  --change-seconds  the time a change takes at one stop or within a station,
                    and the least a walk takes (default 120)
  --max-transfers   at most this many transfers, 0 to 8 (default 8)
  --count           at most this many journeys, 1 to 100 (default 5)
  --detail          print journey K of those stop by stop instead: every stop
                    of each ride with its time (発 where it is boarded, 着 where
                    it is left), and each walk or change with its seconds

Times are the feed's local times. FROM and TO are a station's name as the feed
gives it (a parent station's or a stop's, white space collapsed), or stop:ID
for one stop. The exit status is 1 when there is no journey, and 2 when a name
names no station or several, or the set has no timetable that can be read.
)"};

using timetable::JourneyAnswer;

Json LegJson(const JourneyAnswer& answer, const Leg& leg) {
  const Timetable& table = answer.table;
  if (leg.kind == LegKind::kWalk) {
    return {{"kind", timetable::IsChangeWithinStation(table, leg) ? "change" : "walk"},
            {"from", StopJson(table, leg.fromStop)},
            {"to", StopJson(table, leg.toStop)},
            {"seconds", leg.seconds}};
  }
  const timetable::Trip& trip = table.trips[leg.trip];
  return {{"kind", "ride"},
          {"route", std::string(table.Text(trip.route))},
          {"headsign", std::string(table.Text(trip.headsign))},
          {"trip", std::string(table.Text(trip.id))},
          {"from", StopJson(table, leg.fromStop)},
          {"departure", IsoTime(answer.date, leg.departure)},
          {"to", StopJson(table, leg.toStop)},
          {"arrival", IsoTime(answer.date, leg.arrival)}};
}

Json RenderJson(const JourneyAnswer& answer) {
  Json journeys = Json::array();
  for (const Journey& journey : answer.journeys) {
    Json legs = Json::array();
    for (const Leg& leg : journey.legs) {
      legs.push_back(LegJson(answer, leg));
    }
    journeys.push_back({{"departure", IsoTime(answer.date, journey.departure)},
                        {"arrival", IsoTime(answer.date, journey.arrival)},
                        {"transfers", journey.transfers},
                        {"legs", std::move(legs)}});
  }
  return {{"journeys", std::move(journeys)}};
}

class JourneyCommand : public Command {
 public:
  const CommandTexts& Texts() const override { return kJourneyTexts; }

  void Declare(CLI::App& subcommand) override {
    subcommand.add_option("FROM", from_)->required();
    subcommand.add_option("TO", to_)->required();
    CLI::Option* depart = AddDateTimeOption(subcommand, "--depart", depart_);
    CLI::Option* arrive = AddDateTimeOption(subcommand, "--arrive", arrive_);
    CLI::Option* last = AddDateOption(subcommand, "--last", last_);
    depart->excludes(arrive);
    depart->excludes(last);
    arrive->excludes(last);
    subcommand.add_option("--change-seconds", changeSeconds_)
        ->type_name("N")
        ->check(NumberFrom(0, kMaxChangeSeconds,
                           "a number of seconds from 0 to " + std::to_string(kMaxChangeSeconds)));
    subcommand.add_option("--max-transfers", maxTransfers_)
        ->type_name("N")
        ->check(NumberFrom(0, timetable::kMaxTransfers,
                           "a number from 0 to " + std::to_string(timetable::kMaxTransfers)));
    subcommand.add_option("--count", count_)
        ->type_name("N")
        ->check(NumberFrom(1, kMaxCount, "a number from 1 to " + std::to_string(kMaxCount)));
    subcommand.add_option("--detail", detail_)
        ->type_name("K")
        ->check(NumberFrom(1, kMaxCount, "a number from 1 to " + std::to_string(kMaxCount)));
  }

  int Run(const Invocation& invocation) override {
    if (!depart_ && !arrive_ && !last_) {
      return UsageError(invocation.err, "give --depart, --arrive or --last" + SeeHelp("journey"));
    }
    if (detail_ && invocation.options.json) {
      return UsageError(invocation.err,
                        "--detail prints text; the JSON document holds every leg already");
    }
    const std::optional<Timetable> table = LoadTimetable(invocation);
    if (!table) {
      return kExitUsage;
    }
    const auto from = ResolveStation(invocation.err, *table, "FROM", from_);
    if (!from) {
      return kExitUsage;
    }
    const auto to = ResolveStation(invocation.err, *table, "TO", to_);
    if (!to) {
      return kExitUsage;
    }
    if (from->stops == to->stops) {
      return UsageError(invocation.err, "FROM and TO name the same stops");
    }
    const DateTime when = depart_ ? *depart_ : arrive_ ? *arrive_ : *last_;
    const timetable::TimeMode mode = depart_   ? timetable::TimeMode::kDepartAt
                                     : arrive_ ? timetable::TimeMode::kArriveBy
                                               : timetable::TimeMode::kLastOfDay;
    timetable::JourneyQuery query{from->stops,  to->stops,      when.date,
                                  when.seconds, changeSeconds_, maxTransfers_};
    const JourneyAnswer answer{
        *table, when.date,
        timetable::AskJourneys(*table, query, mode, static_cast<std::size_t>(count_))};
    if (detail_) {
      return PrintDetail(invocation, answer, *detail_);
    }
    if (invocation.options.json) {
      PrintJson(invocation.out, RenderJson(answer), kTimedJsonFormat);
    } else {
      invocation.out << timetable::JourneysText(answer);
    }
    if (answer.journeys.empty()) {
      return Fail(invocation.err, "no journey from " + from->name + " to " + to->name,
                  kExitNothingFound);
    }
    return kExitSuccess;
  }

 private:
  static int PrintDetail(const Invocation& invocation, const JourneyAnswer& answer, int k) {
    if (static_cast<std::size_t>(k) > answer.journeys.size()) {
      return Fail(invocation.err,
                  "no journey " + std::to_string(k) + ": " +
                      std::to_string(answer.journeys.size()) + " found",
                  kExitNothingFound);
    }
    invocation.out << timetable::JourneyDetailText(answer, static_cast<std::size_t>(k - 1));
    return kExitSuccess;
  }

  std::string from_;
  std::string to_;
  std::optional<DateTime> depart_;
  std::optional<DateTime> arrive_;
  std::optional<DateTime> last_;
  int32_t changeSeconds_ = timetable::kDefaultChangeSeconds;
  int maxTransfers_ = timetable::kMaxTransfers;
  int count_ = kDefaultCount;
  std::optional<int> detail_;
};

}  // namespace

std::unique_ptr<Command> MakeJourneyCommand() {
  return std::make_unique<JourneyCommand>();
}

}  // namespace sorvela
