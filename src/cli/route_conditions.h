// The route command's conditions: their options, naming their places, and their JSON.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/json_output.h"
#include "core/network/network_tables.h"
#include "core/search/search_conditions.h"

namespace CLI {
class App;
}

namespace sorvela {

// The conditions as typed, named once the network is loaded.
struct ConditionArguments {
  std::vector<std::string> via;
  std::vector<std::string> avoid;
  std::vector<std::string> avoidLines;
  std::vector<std::string> onlyOperators;
  std::vector<std::string> noChangeAt;
  RouteOrder order = RouteOrder::kFound;
  bool distinct = false;
};

// --via, --avoid, --avoid-line, --only-operator, --no-change-at (each may be repeated),
// --sort transfers|stops and --distinct.
void DeclareConditions(CLI::App& subcommand, ConditionArguments& arguments);

// A condition's place: LINE:STATION, @LANDMARK and OPERATOR/LINE/STATION as an end is named;
// a text that is exactly a station's name stands for every station of that name; any other
// text names the one station or landmark whose name contains it. Nothing after saying why.
std::optional<ConditionPlace> ResolveConditionPlace(std::ostream& err, const Network& network,
                                                    const std::string& option,
                                                    const std::string& text);

// Every condition named, or nothing after saying why one is not.
std::optional<SearchConditions> ResolveConditions(std::ostream& err, const Network& network,
                                                  const ConditionArguments& arguments);

// {via: [PLACE], avoid: [PLACE], avoidLines: [{line, text}], onlyOperators: [string],
//  noChangeAt: [PLACE], sort, distinct}; PLACE {kind, place, text}.
Json ConditionsJson(const Network& network, const SearchConditions& conditions);

}  // namespace sorvela
