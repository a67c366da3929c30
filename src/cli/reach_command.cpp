// The reach command: its answer, its text and JSON, and its place on the command line.
#include "cli/reach_command.h"

#include <CLI/App.hpp>

#include "cli/commands.h"
#include "cli/network_loading.h"
#include "cli/option_values.h"
#include "cli/reporting.h"

namespace sorvela {

namespace {

// Where a reach starts: a group's stations, a landmark's, or the one station.
std::vector<StationRef> StartStations(const Network& network, const Place& from) {
  if (from.IsGroup()) {
    return from.group;
  }
  if (from.IsLandmark()) {
    return StationsOf(network, ConditionPlace::Landmark(from.landmark));
  }
  return StationsOf(network, ConditionPlace::Station(from.line, from.station));
}

}  // namespace

ReachAnswer AnswerReach(const Network& network, const Place& from, int16_t maxTransfers) {
  return {from, PlaceText(network, from),
          ReachTable(network, StartStations(network, from), maxTransfers)};
}

std::string RenderText(const ReachAnswer& answer) {
  std::string text;
  for (const ReachRow& row : answer.rows) {
    // A row keeps its three tabs even when nothing is reached: 0 transfers and 0 stations give 0,
    // tab, 0, tab, tab, with no stop count after the last one.
    text += std::to_string(row.transfers) + "\t" + std::to_string(row.stationCount) + "\t" +
            row.farthestName + "\t" +
            (row.farthestName.empty() ? std::string() : std::to_string(row.farthestStops)) + "\n";
  }
  return text;
}

Json RenderJson(const ReachAnswer& answer) {
  Json rows = Json::array();
  for (const ReachRow& row : answer.rows) {
    Json json = {{"transfers", row.transfers}, {"stations", row.stationCount}};
    // An empty name marks a row that reached nothing; the key is then left out instead of holding
    // an empty name.
    if (!row.farthestName.empty()) {
      json["farthest"] = {{"name", row.farthestName}, {"stops", row.farthestStops}};
    }
    rows.push_back(std::move(json));
  }
  Json from = {{"place", PlaceIndexText(answer.from)}, {"text", answer.text}};
  return {{"from", from}, {"reach", rows}};
}

namespace {

// The help spells out the range and the default in figures, while Declare and maxTransfers_ take
// them from constants, so both have to change together.
constexpr CommandTexts kReachTexts = {
    .name = "reach",
    .synopsis = "reach PLACE",
    .summary = "stations reached from PLACE with 0..N transfers",
    .help = R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] reach PLACE
           [--max-transfers N]

Prints, for 0, 1, ... N transfers (N 0 to 10, default 3), how many stations
(by name, PLACE's own not counted) can be reached with at most that many
transfers, and the farthest of them by stops with its count of stops: a
route's count, origin and station included, a transfer counting both of its
stations. One row each: the transfers, a tab, the stations, a tab, the
farthest name, a tab, its stops. PLACE is named as FROM of "route" is; from a
landmark every station serving it counts as the start.
)"};

class ReachCommand : public LoadingCommand {
 public:
  const CommandTexts& Texts() const override { return kReachTexts; }
  void Declare(CLI::App& subcommand) override {
    // CLI11 writes the parsed values into these members, so the command object must outlive the
    // parse.
    subcommand.add_option("PLACE", place_)->required();
    subcommand.add_option("--max-transfers", maxTransfers_)
        ->type_name("N")
        ->check(NumberFrom(0, kMaxReachTransfers,
                           "a number from 0 to " + std::to_string(kMaxReachTransfers)));
  }

 protected:
  int RunLoaded(const Invocation& invocation, Program& program) override {
    const PlaceLookup lookup = ResolvePlace(program.network, place_);
    // The reason is printed before the candidates, which belong to it, and the return keeps the
    // empty place from being dereferenced below.
    if (!lookup.place) {
      UsageError(invocation.err, "PLACE: " + lookup.error);
      ListCandidates(invocation.err, lookup.candidates, lookup.candidateCount);
      return kExitUsage;
    }
    PrintAnswer(invocation, AnswerReach(program.network, *lookup.place, maxTransfers_));
    return kExitSuccess;
  }

 private:
  std::string place_;
  int16_t maxTransfers_ = kDefaultReachTransfers;
};

}  // namespace

std::unique_ptr<Command> MakeReachCommand() {
  return std::make_unique<ReachCommand>();
}

}  // namespace sorvela
