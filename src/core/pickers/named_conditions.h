// A search's conditions by names rather than table numbers, so that they outlive a loaded set.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/network/network_tables.h"
#include "core/search/search_conditions.h"

namespace sorvela {

// A condition's place: one line's station by its operator, line and name; every station of a
// name; a landmark by its name.
struct NamedPlace {
  ConditionPlace::Kind kind = ConditionPlace::Kind::kStationName;
  std::string operatorName{};  // kStation
  std::string lineName{};      // kStation
  std::string name{};
  friend bool operator==(const NamedPlace&, const NamedPlace&) = default;
};

struct NamedLine {
  std::string operatorName;
  std::string lineName;
  friend bool operator==(const NamedLine&, const NamedLine&) = default;
};

struct NamedConditions {
  std::vector<NamedPlace> via{};
  std::vector<NamedPlace> avoid{};
  std::vector<NamedLine> avoidLines{};
  std::vector<std::string> onlyOperators{};
  std::vector<NamedPlace> noChangeAt{};
  RouteOrder order = RouteOrder::kFound;
  bool distinct = false;

  friend bool operator==(const NamedConditions&, const NamedConditions&) = default;
};

// The conditions by the names the loaded set gives their places and lines.
NamedConditions NameConditions(const Network& network, const SearchConditions& conditions);

// The conditions those names are in the loaded set: a station by its operator, line and name, a
// name that some station has, a landmark by the first of its name, a line by its operator and
// name. Nothing when one of them names nothing here.
std::optional<SearchConditions> ResolveNamedConditions(const Network& network,
                                                       const NamedConditions& named);

}  // namespace sorvela
