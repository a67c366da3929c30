// A search's conditions by names rather than table numbers, so that they outlive a loaded set.
#include "core/pickers/named_conditions.h"

#include <cstddef>

namespace sorvela {
namespace {

NamedPlace NamePlace(const Network& network, const ConditionPlace& place) {
  switch (place.kind) {
    case ConditionPlace::Kind::kStation: {
      const LineRecord& line = network.Lines[static_cast<std::size_t>(place.line)];
      return {place.kind, line.OperatorName, line.LineName,
              line.StationName[static_cast<std::size_t>(place.station)]};
    }
    case ConditionPlace::Kind::kStationName:
      return {place.kind, {}, {}, place.name};
    case ConditionPlace::Kind::kLandmark:
      break;
  }
  return {
      place.kind, {}, {}, network.Landmarks[static_cast<std::size_t>(place.landmark)].LandmarkName};
}

std::vector<NamedPlace> NamePlaces(const Network& network,
                                   const std::vector<ConditionPlace>& places) {
  std::vector<NamedPlace> named;
  for (const ConditionPlace& place : places) {
    named.push_back(NamePlace(network, place));
  }
  return named;
}

std::optional<int16_t> FindLine(const Network& network, const std::string& operatorName,
                                const std::string& lineName) {
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
    if (line.OperatorName == operatorName && line.LineName == lineName) {
      return l;
    }
  }
  return std::nullopt;
}

std::optional<int16_t> FindStation(const LineRecord& line, const std::string& name) {
  for (int16_t s = 1; s <= line.StationCount; ++s) {
    if (line.StationName[static_cast<std::size_t>(s)] == name) {
      return s;
    }
  }
  return std::nullopt;
}

bool AnyStationNamed(const Network& network, const std::string& name) {
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    if (FindStation(network.Lines[static_cast<std::size_t>(l)], name)) {
      return true;
    }
  }
  return false;
}

std::optional<ConditionPlace> ResolvePlace(const Network& network, const NamedPlace& place) {
  switch (place.kind) {
    case ConditionPlace::Kind::kStation: {
      const std::optional<int16_t> line = FindLine(network, place.operatorName, place.lineName);
      if (!line) {
        return std::nullopt;
      }
      const std::optional<int16_t> station =
          FindStation(network.Lines[static_cast<std::size_t>(*line)], place.name);
      if (!station) {
        return std::nullopt;
      }
      return ConditionPlace::Station(*line, *station);
    }
    case ConditionPlace::Kind::kStationName:
      if (!AnyStationNamed(network, place.name)) {
        return std::nullopt;
      }
      return ConditionPlace::StationName(place.name);
    case ConditionPlace::Kind::kLandmark:
      break;
  }
  for (int16_t k = 1; k <= network.LandmarkCount; ++k) {
    if (network.Landmarks[static_cast<std::size_t>(k)].LandmarkName == place.name) {
      return ConditionPlace::Landmark(k);
    }
  }
  return std::nullopt;
}

bool ResolvePlaces(const Network& network, const std::vector<NamedPlace>& named,
                   std::vector<ConditionPlace>& places) {
  for (const NamedPlace& place : named) {
    const std::optional<ConditionPlace> resolved = ResolvePlace(network, place);
    if (!resolved) {
      return false;
    }
    places.push_back(*resolved);
  }
  return true;
}

}  // namespace

NamedConditions NameConditions(const Network& network, const SearchConditions& conditions) {
  NamedConditions named;
  named.via = NamePlaces(network, conditions.via);
  named.avoid = NamePlaces(network, conditions.avoid);
  for (const int16_t l : conditions.avoidLines) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
    named.avoidLines.push_back({line.OperatorName, line.LineName});
  }
  named.onlyOperators = conditions.onlyOperators;
  named.noChangeAt = NamePlaces(network, conditions.noChangeAt);
  named.order = conditions.order;
  named.distinct = conditions.distinct;
  return named;
}

std::optional<SearchConditions> ResolveNamedConditions(const Network& network,
                                                       const NamedConditions& named) {
  SearchConditions conditions;
  if (!ResolvePlaces(network, named.via, conditions.via) ||
      !ResolvePlaces(network, named.avoid, conditions.avoid) ||
      !ResolvePlaces(network, named.noChangeAt, conditions.noChangeAt)) {
    return std::nullopt;
  }
  for (const NamedLine& line : named.avoidLines) {
    const std::optional<int16_t> found = FindLine(network, line.operatorName, line.lineName);
    if (!found) {
      return std::nullopt;
    }
    conditions.avoidLines.push_back(*found);
  }
  for (const std::string& name : named.onlyOperators) {
    bool found = false;
    for (int16_t l = 1; l <= network.LineCount && !found; ++l) {
      found = network.Lines[static_cast<std::size_t>(l)].OperatorName == name;
    }
    if (!found) {
      return std::nullopt;
    }
  }
  conditions.onlyOperators = named.onlyOperators;
  conditions.order = named.order;
  conditions.distinct = named.distinct;
  return conditions;
}

}  // namespace sorvela
