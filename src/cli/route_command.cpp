// The route command: its options, naming its two places, and the exit status of a search.
#include "cli/route_command.h"

#include <CLI/App.hpp>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/network_loading.h"
#include "cli/option_values.h"
#include "cli/reporting.h"
#include "cli/route_conditions.h"
#include "cli/route_query.h"

namespace sorvela {
namespace {

constexpr CommandTexts kRouteTexts = {
    .name = "route",
    .synopsis = "route FROM TO",
    .summary = "the routes from FROM to TO, and the stops of each",
    .help = R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] route FROM TO
           [--kind shortest|fewest-transfers] [--mode single|strong|weak]
           [--count N] [--detail all|K] [--ranked]
           [--via PLACE]... [--avoid PLACE]... [--avoid-line LINE]...
           [--only-operator NAME]... [--no-change-at PLACE]...
           [--sort transfers|stops] [--distinct]

Searches for routes from FROM to TO as the search button does, and prints what
the found-routes window shows: its rows, its count and its status. Then, for
every route found (--detail all) or route K alone, what the route window shows:
its rows, and its heads with the summary under them.

  --kind    shortest (最短路, the default) or fewest-transfers (最少乗換)
  --mode    single (単一路, the default), strong (複数路強) or weak (複数路弱)
  --count   the route count, 0 to 10 (default 1)
  --detail  all (the default), or the number of one route
  --ranked  the route search window's answer: the N best routes by the kind
            (fewest-transfers: fewest transfers, then fewest stops; shortest:
            fewest stops, then fewest transfers), none passing a station twice,
            near-copies left out; --mode is not used, a count of 0 asks for 10

Conditions, as the 探索条件 window sets them (each but --sort and --distinct
may be given again):

  --via            pass PLACE, up to three in the order given; searched leg
                   by leg and joined there
  --avoid          enter no station of PLACE
  --avoid-line     use no station of LINE (an index, or OPERATOR/LINE)
  --only-operator  use only the lines of operator NAME (with others given too)
  --no-change-at   change lines at no station of PLACE
  --sort           transfers (then stops) or stops (then transfers); without
                   it the routes stay in the order found
  --distinct       drop a route that passes a station name twice, and one that
                   passes the same stations as a route before it

FROM and TO are places: LINE:STATION, @LANDMARK, a landmark's or a station's
name (the stations of one name that a transfer point joins are one place, as a
landmark's stations are), NAME (OPERATOR LINE) as the route search window
offers it, OPERATOR/LINE/STATION, or a text that names exactly one station or
landmark. A condition's PLACE is named the same way, but a text that is exactly
a station's name stands for every station of that name. The exit status is 1
when no route is found, and 2 when the conditions leave FROM, TO or a via place
no station.
)"};

// Why a search under conditions did not start, as the command line says it.
std::string RefusalMessage(ConditionRefusal refusal, std::size_t via) {
  // The via number is used for kViaClosed alone, to say which via place was closed. A refusal of
  // kNone ends in the empty text below; RunLoaded tests for kNone before it asks for a message.
  switch (refusal) {
    case ConditionRefusal::kOriginClosed:
      return "the conditions keep out every station of FROM";
    case ConditionRefusal::kDestinationClosed:
      return "the conditions keep out every station of TO";
    case ConditionRefusal::kViaClosed:
      return "the conditions keep out every station of via place " + std::to_string(via);
    case ConditionRefusal::kTooManyVia:
      return "at most " + std::to_string(kMaxViaPlaces) + " via places";
    case ConditionRefusal::kNone:
      break;
  }
  return {};
}

// The place an operand names; nothing after saying why there is none.
std::optional<Place> ResolveOperand(std::ostream& err, const Network& network,
                                    std::string_view role, const std::string& text) {
  const PlaceLookup lookup = ResolvePlace(network, text);
  if (!lookup.place) {
    // The role leads the message, so a failed destination reads "TO: " followed by the lookup's
    // reason. The caller prints nothing more and just returns the usage status.
    UsageError(err, std::string(role) + ": " + lookup.error);
    ListCandidates(err, lookup.candidates, lookup.candidateCount);
  }
  return lookup.place;
}

class RouteCommand : public LoadingCommand {
 public:
  const CommandTexts& Texts() const override { return kRouteTexts; }

  void Declare(CLI::App& subcommand) override {
    subcommand.add_option("FROM", from_)->required();
    subcommand.add_option("TO", to_)->required();
    AddChoice(subcommand, "--kind", query_.kind, kSearchKindNames);
    AddChoice(subcommand, "--mode", query_.mode, kRouteModeNames);
    subcommand.add_option("--count", query_.Multiplicity)
        ->type_name("N")
        ->check(NumberFrom(0, kMaxMultiplicity,
                           "a number from 0 to " + std::to_string(kMaxMultiplicity)));
    subcommand.add_option("--detail", options_.detail)
        ->type_name("all|K")
        ->transform(NumberFrom(1, kMaxFoundRoutes,
                               "all or a route from 1 to " + std::to_string(kMaxFoundRoutes), "all",
                               kEveryRoute));
    subcommand.add_flag("--ranked", options_.ranked);
    DeclareConditions(subcommand, conditionArguments_);
  }

 protected:
  int RunLoaded(const Invocation& invocation, Program& program) override {
    RouteQuery query = query_;
    query.origin = ResolveOperand(invocation.err, program.network, "FROM", from_);
    if (!query.origin) {
      return kExitUsage;
    }
    query.destination = ResolveOperand(invocation.err, program.network, "TO", to_);
    if (!query.destination) {
      return kExitUsage;
    }
    std::optional<SearchConditions> conditions =
        ResolveConditions(invocation.err, program.network, conditionArguments_);
    if (!conditions) {
      return kExitUsage;
    }
    query.conditions = std::move(*conditions);
    const RouteAnswer answer = AnswerRoute(program, query, options_);
    if (answer.refusal != ConditionRefusal::kNone) {
      return UsageError(invocation.err, RefusalMessage(answer.refusal, answer.refusedVia));
    }
    PrintAnswer(invocation, answer);
    const auto found = static_cast<int16_t>(answer.depths.size());
    if (found == 0) {
      return kExitNothingFound;
    }
    if (options_.detail > found) {
      return Fail(invocation.err,
                  "there is no route " + std::to_string(options_.detail) + "; the search found " +
                      std::to_string(found),
                  kExitNothingFound);
    }
    return kExitSuccess;
  }

 private:
  std::string from_;
  std::string to_;
  RouteQuery query_;  // the kind, mode and count given; the ends and conditions once named
  RouteOptions options_;
  ConditionArguments conditionArguments_;
};

}  // namespace

std::unique_ptr<Command> MakeRouteCommand() {
  return std::make_unique<RouteCommand>();
}

}  // namespace sorvela
