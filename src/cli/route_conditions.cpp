// The route command's conditions.
#include "cli/route_conditions.h"

#include <CLI/App.hpp>
#include <algorithm>

#include "cli/option_values.h"
#include "cli/place_syntax.h"
#include "cli/reporting.h"
#include "cli/stations_command.h"
#include "core/text/number_parsing.h"

namespace sorvela {
namespace {

// Turns the typed conditions of a route search into SearchConditions, and those into JSON.
// DeclareConditions binds the options to a ConditionArguments, whose texts ResolveConditions later
// matches against the loaded network. Places go through ResolveConditionPlace, where an exact
// station name stands for all stations of that name. The first text that cannot be resolved ends
// the work, so a caller gets a full set of conditions or nothing. The order names here have no
// entry for kFound, and ConditionsJson relies on that.
const Choices<RouteOrder> kOrderNames = {{"transfers", RouteOrder::kTransfersThenStops},
                                         {"stops", RouteOrder::kStopsThenTransfers}};

// Only the part before the colon has to be a number: "3:5" and "3:x" both count as indices, and
// ResolvePlace judges the rest, while "A:5" does not count.
bool IsIndexSyntax(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon != std::string::npos && ParseNumber(std::string_view(text).substr(0, colon))) {
    return true;
  }
  // The length test keeps a lone "@" from being taken for an index.
  return text.size() > 1 && text.front() == '@' && ParseNumber(std::string_view(text).substr(1));
}

// Compares whole names exactly, so a part of a name does not match. Lines and stations are counted
// from 1, and the scan stops at the first match because the caller needs no more than yes or no.
bool NamesAStation(const Network& network, const std::string& text) {
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      if (line.StationName[static_cast<std::size_t>(s)] == std::string_view(text)) {
        return true;
      }
    }
  }
  return false;
}

// These words are the "kind" values of the JSON output, so changing one changes what its readers
// see. The return after the switch covers a value outside the three kinds.
std::string_view KindName(ConditionPlace::Kind kind) {
  switch (kind) {
    case ConditionPlace::Kind::kStation:
      return "station";
    case ConditionPlace::Kind::kStationName:
      return "name";
    case ConditionPlace::Kind::kLandmark:
      return "landmark";
  }
  return {};
}

std::string PlaceSyntax(const ConditionPlace& place) {
  switch (place.kind) {
    case ConditionPlace::Kind::kStation:
      return PlaceIndexText({place.line, place.station, 0});
    case ConditionPlace::Kind::kLandmark:
      return PlaceIndexText({0, 0, place.landmark});
    case ConditionPlace::Kind::kStationName:
      break;
  }
  return place.name;
}

Json PlacesJson(const Network& network, const std::vector<ConditionPlace>& places) {
  Json json = Json::array();
  for (const ConditionPlace& place : places) {
    json.push_back({{"kind", KindName(place.kind)},
                    {"place", PlaceSyntax(place)},
                    {"text", ConditionPlaceText(network, place)}});
  }
  return json;
}

// Keeps the order of the texts, which matters for --via, whose places are passed in the order
// given. One failure drops the whole list. No texts give an empty list, which callers must not
// confuse with the empty optional of a failure.
std::optional<std::vector<ConditionPlace>> ResolvePlaces(std::ostream& err, const Network& network,
                                                         const std::string& option,
                                                         const std::vector<std::string>& texts) {
  std::vector<ConditionPlace> places;
  for (const std::string& text : texts) {
    const std::optional<ConditionPlace> place = ResolveConditionPlace(err, network, option, text);
    if (!place) {
      return std::nullopt;
    }
    places.push_back(*place);
  }
  return places;
}

}  // namespace

// The options keep references to the fields of the arguments, so that object must outlive the
// parse.
void DeclareConditions(CLI::App& subcommand, ConditionArguments& arguments) {
  // One value each time, and every time kept: "--via A --via B".
  const auto repeated = [&](const std::string& option, std::vector<std::string>& values,
                            const std::string& valueName) {
    // Without expected(1) an option bound to a vector would go on taking the words after it, so in
    // "--via A B C" it would swallow B and C, meant as FROM and TO.
    subcommand.add_option(option, values)
        ->type_name(valueName)
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  };
  repeated("--via", arguments.via, "PLACE");
  repeated("--avoid", arguments.avoid, "PLACE");
  repeated("--avoid-line", arguments.avoidLines, "LINE");
  repeated("--only-operator", arguments.onlyOperators, "NAME");
  repeated("--no-change-at", arguments.noChangeAt, "PLACE");
  AddChoice(subcommand, "--sort", arguments.order, kOrderNames);
  subcommand.add_flag("--distinct", arguments.distinct);
}

std::optional<ConditionPlace> ResolveConditionPlace(std::ostream& err, const Network& network,
                                                    const std::string& option,
                                                    const std::string& text) {
  // The exact name has to be tested before ResolvePlace, which would settle on a single station or
  // a group joined by one transfer point. Index forms skip the test, so "3:5" stays an index
  // whatever the stations are called.
  if (!IsIndexSyntax(text) && NamesAStation(network, text)) {
    return ConditionPlace::StationName(text);
  }
  const PlaceLookup lookup = ResolvePlace(network, text);
  if (!lookup.place) {
    UsageError(err, option + ": " + lookup.error);
    ListCandidates(err, lookup.candidates, lookup.candidateCount);
    return std::nullopt;
  }
  if (lookup.place->IsLandmark()) {
    return ConditionPlace::Landmark(lookup.place->landmark);
  }
  return ConditionPlace::Station(lookup.place->line, lookup.place->station);
}

std::optional<SearchConditions> ResolveConditions(std::ostream& err, const Network& network,
                                                  const ConditionArguments& arguments) {
  if (!ViaPlacesFit(arguments.via.size())) {
    UsageError(err, "--via: at most " + std::to_string(kMaxViaPlaces) + " places, not " +
                        std::to_string(arguments.via.size()));
    return std::nullopt;
  }
  SearchConditions conditions;
  conditions.order = arguments.order;
  conditions.distinct = arguments.distinct;
  const auto via = ResolvePlaces(err, network, "--via", arguments.via);
  const auto avoid = via ? ResolvePlaces(err, network, "--avoid", arguments.avoid) : std::nullopt;
  const auto noChange =
      avoid ? ResolvePlaces(err, network, "--no-change-at", arguments.noChangeAt) : std::nullopt;
  if (!noChange) {
    return std::nullopt;
  }
  conditions.via = *via;
  conditions.avoid = *avoid;
  conditions.noChangeAt = *noChange;
  for (const std::string& text : arguments.avoidLines) {
    const int16_t line = ResolveLine(err, network, text);
    if (line == 0) {
      return std::nullopt;
    }
    conditions.avoidLines.push_back(line);
  }
  for (const std::string& name : arguments.onlyOperators) {
    std::vector<std::string> operators;
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      const std::string& op = network.Lines[static_cast<std::size_t>(l)].OperatorName;
      if (std::find(operators.begin(), operators.end(), op) == operators.end()) {
        operators.push_back(op);
      }
    }
    if (std::find(operators.begin(), operators.end(), name) == operators.end()) {
      UsageError(err, "--only-operator: no line is run by \"" + name + "\"; the operators are");
      ListCandidates(
          err,
          {operators.begin(), operators.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                      operators.size(), kMaxListedCandidates))},
          operators.size());
      return std::nullopt;
    }
    conditions.onlyOperators.push_back(name);
  }
  return conditions;
}

Json ConditionsJson(const Network& network, const SearchConditions& conditions) {
  Json lines = Json::array();
  for (int16_t line : conditions.avoidLines) {
    const LineRecord& record = network.Lines[static_cast<std::size_t>(line)];
    lines.push_back({{"line", line}, {"text", record.OperatorName + "  " + record.LineName}});
  }
  const std::string_view order = ChoiceName(kOrderNames, conditions.order);
  // The order kFound has no name in kOrderNames; its empty name is written as "found", so "sort"
  // is never blank for a search without --sort.
  return {{"via", PlacesJson(network, conditions.via)},
          {"avoid", PlacesJson(network, conditions.avoid)},
          {"avoidLines", lines},
          {"onlyOperators", conditions.onlyOperators},
          {"noChangeAt", PlacesJson(network, conditions.noChangeAt)},
          {"sort", order.empty() ? std::string_view("found") : order},
          {"distinct", conditions.distinct}};
}

}  // namespace sorvela
