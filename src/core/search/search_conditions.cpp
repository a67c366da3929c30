// The stations the rider's conditions close or bar, and the conditions' texts.
#include "core/search/search_conditions.h"

#include <algorithm>
#include <limits>

#include "core/network/station_text.h"

namespace sorvela {
namespace {

// Turns the rider's conditions into station sets and display texts, and adds or removes conditions
// picked from window rows. Places are kept as names or table indexes and resolved by StationsOf
// only when a set is built, so an index outside the loaded tables yields no station. Numbering
// ties the list functions together: ConditionItemLines and RemoveConditionItem walk the same lists
// in the same order, so the position of a line in one is the item number for the other.
bool IsLoadedStation(const Network& network, int16_t line, int16_t station) {
  return line >= 1 && line <= network.LineCount && station >= 1 &&
         station <= network.Lines[line].StationCount;
}

void AddPlace(const Network& network, const ConditionPlace& place, StationSet& set) {
  for (const StationRef& ref : StationsOf(network, place)) {
    set.Add(ref.line, ref.station);
  }
}

void AddLine(const Network& network, int16_t line, StationSet& set) {
  // StationSet::Add does no range check of its own, so a line number outside the loaded network
  // has to stop here.
  if (line < 1 || line > network.LineCount) {
    return;
  }
  for (int16_t s = 1; s <= network.Lines[line].StationCount; ++s) {
    set.Add(line, s);
  }
}

std::string OperatorsText(const std::vector<std::string>& operators) {
  std::string text;
  for (const std::string& name : operators) {
    text += (text.empty() ? "" : "  ") + name;
  }
  return text;
}

std::string LineText(const Network& network, int16_t line) {
  // The bound is the table's capacity, not LineCount: a line beyond the loaded ones still has a
  // slot to read, while AddLine closes nothing for it.
  if (line < 1 || line > kMaxLines) {
    return {};
  }
  return network.Lines[line].OperatorName + "  " + network.Lines[line].LineName;
}

}  // namespace

std::vector<StationRef> StationsOf(const Network& network, const ConditionPlace& place) {
  std::vector<StationRef> stations;
  switch (place.kind) {
    case ConditionPlace::Kind::kStation:
      if (IsLoadedStation(network, place.line, place.station)) {
        stations.push_back({place.line, place.station});
      }
      break;
    case ConditionPlace::Kind::kStationName:
      for (int16_t l = 1; l <= network.LineCount; ++l) {
        const LineRecord& line = network.Lines[l];
        for (int16_t s = 1; s <= line.StationCount; ++s) {
          if (line.StationName[s] == std::string_view(place.name)) {
            stations.push_back({l, s});
          }
        }
      }
      break;
    case ConditionPlace::Kind::kLandmark:
      if (place.landmark >= 1 && place.landmark <= network.LandmarkCount) {
        const LandmarkRecord& landmark = network.Landmarks[place.landmark];
        for (int16_t a = 1; a <= landmark.AccessCount; ++a) {
          const StationRef ref{landmark.AccessLineIndex[a], landmark.AccessStationIndex[a]};
          // Access entries that name no loaded station are dropped, and a station listed twice is
          // kept once. Searching the result itself keeps the landmark's access order.
          if (IsLoadedStation(network, ref.line, ref.station) &&
              std::find(stations.begin(), stations.end(), ref) == stations.end()) {
            stations.push_back(ref);
          }
        }
      }
      break;
  }
  return stations;
}

StationSet ClosedStations(const Network& network, const SearchConditions& conditions) {
  StationSet closed;
  for (const ConditionPlace& place : conditions.avoid) {
    AddPlace(network, place, closed);
  }
  for (int16_t line : conditions.avoidLines) {
    AddLine(network, line, closed);
  }
  // An empty list means no restriction. Without this test no operator name would be found in it,
  // and every loaded line would be closed.
  if (!conditions.onlyOperators.empty()) {
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      const std::string& name = network.Lines[l].OperatorName;
      // Names must match exactly. With only operator A listed, a line run by B is closed from its
      // first station to its last.
      if (std::find(conditions.onlyOperators.begin(), conditions.onlyOperators.end(), name) ==
          conditions.onlyOperators.end()) {
        AddLine(network, l, closed);
      }
    }
  }
  return closed;
}

StationSet BarredStations(const Network& network, const SearchConditions& conditions) {
  StationSet barred;
  for (const ConditionPlace& place : conditions.noChangeAt) {
    AddPlace(network, place, barred);
  }
  return barred;
}

std::string ConditionPlaceText(const Network& network, const ConditionPlace& place) {
  switch (place.kind) {
    case ConditionPlace::Kind::kStation:
      return StationText(network, place.line, place.station, TextLength::kWhole);
    case ConditionPlace::Kind::kStationName:
      return place.name;
    case ConditionPlace::Kind::kLandmark:
      if (place.landmark >= 1 && place.landmark <= kMaxLandmarks) {
        return network.Landmarks[place.landmark].LandmarkName;
      }
      break;
  }
  return {};
}

bool AddRowCondition(SearchConditions& conditions, const Network& network, RowCondition condition,
                     const RowPlace& place) {
  const bool isStation = IsLoadedStation(network, place.line, place.station);
  if (!isStation && !(place.landmark >= 1 && place.landmark <= network.LandmarkCount)) {
    return false;
  }
  const ConditionPlace named =
      isStation ? ConditionPlace::StationName(network.Lines[place.line].StationName[place.station])
                : ConditionPlace::Landmark(place.landmark);
  const auto addPlace = [&](std::vector<ConditionPlace>& places, bool room) {
    if (!room || std::find(places.begin(), places.end(), named) != places.end()) {
      return false;
    }
    places.push_back(named);
    return true;
  };
  switch (condition) {
    case RowCondition::kVia:
      return addPlace(conditions.via, ViaPlacesFit(conditions.via.size() + 1));
    case RowCondition::kAvoid:
      return addPlace(conditions.avoid, true);
    case RowCondition::kNoChangeAt:
      return addPlace(conditions.noChangeAt, true);
    case RowCondition::kAvoidLine:
      if (!isStation || std::find(conditions.avoidLines.begin(), conditions.avoidLines.end(),
                                  place.line) != conditions.avoidLines.end()) {
        return false;
      }
      conditions.avoidLines.push_back(place.line);
      return true;
    case RowCondition::kOnlyOperator: {
      if (!isStation) {
        return false;
      }
      const std::string& name = network.Lines[place.line].OperatorName;
      auto& only = conditions.onlyOperators;
      if (std::find(only.begin(), only.end(), name) != only.end()) {
        return false;
      }
      only.push_back(name);
      return true;
    }
  }
  return false;
}

std::optional<RowPlace> RouteRowPlace(const Endpoints& endpoints, const RoutePathTable& routePath,
                                      int16_t stopCount, int row) {
  // These bounds come before any table access: they keep the index row + 1 used for a stop between
  // 1 and kMaxRouteStops.
  if (stopCount < 2 || stopCount > kMaxRouteStops || row < 0) {
    return std::nullopt;
  }
  if (endpoints.OriginLandmark > 0) {
    if (row == 0) {
      return RowPlace{0, 0, endpoints.OriginLandmark};
    }
    // Shifts the row so that 0 is the first stop. With landmarks at both ends and 4 stops, row 0
    // is the origin landmark, rows 1 to 4 become 0 to 3 and read stops 1 to 4, and row 5 becomes
    // 4, the destination landmark.
    --row;
  }
  if (row < stopCount) {
    const RouteStop& stop = routePath[static_cast<std::size_t>(row + 1)];
    return RowPlace{stop.Line, stop.Station, 0};
  }
  if (endpoints.DestLandmark > 0 && row == stopCount) {
    return RowPlace{0, 0, endpoints.DestLandmark};
  }
  return std::nullopt;
}

std::vector<std::string> ConditionItemLines(const Network& network,
                                            const SearchConditions& conditions) {
  std::vector<std::string> lines;
  const auto add = [&](std::string_view label, const std::string& what) {
    lines.push_back(std::string(label) + "  " + what);
  };
  for (const ConditionPlace& place : conditions.via) {
    add(kViaLabel, ConditionPlaceText(network, place));
  }
  for (const ConditionPlace& place : conditions.avoid) {
    add(kAvoidLabel, ConditionPlaceText(network, place));
  }
  for (int16_t line : conditions.avoidLines) {
    add(kAvoidLineLabel, LineText(network, line));
  }
  // All operators share one line and so take up one item number, which RemoveConditionItem counts
  // the same way.
  if (!conditions.onlyOperators.empty()) {
    add(kOnlyOperatorLabel, OperatorsText(conditions.onlyOperators));
  }
  for (const ConditionPlace& place : conditions.noChangeAt) {
    add(kNoChangeAtLabel, ConditionPlaceText(network, place));
  }
  return lines;
}

bool RemoveConditionItem(SearchConditions& conditions, std::size_t item) {
  // Either erases the item or lowers `item` by the size of the list, leaving it relative to the
  // next one. With 2 via places, 1 avoided place and 1 avoided line, item 3 becomes 1, then 0, and
  // removes the avoided line.
  const auto take = [&item](auto& values) {
    if (item < values.size()) {
      values.erase(values.begin() + static_cast<std::ptrdiff_t>(item));
      return true;
    }
    item -= values.size();
    return false;
  };
  // The short-circuit is needed: after an erasure `item` is not lowered, so a further call could
  // erase from the next list as well.
  if (take(conditions.via) || take(conditions.avoid) || take(conditions.avoidLines)) {
    return true;
  }
  // When no operator is set there is no such line, so no number may be used up for it.
  if (!conditions.onlyOperators.empty()) {
    if (item == 0) {
      conditions.onlyOperators.clear();
      return true;
    }
    --item;
  }
  // An item past the last list also ends here, returning false with the conditions unchanged.
  return take(conditions.noChangeAt);
}

std::vector<std::string> ConditionLines(const Network& network,
                                        const SearchConditions& conditions) {
  // The removable items come first, so their positions stay valid item numbers. The order and
  // thinning lines that follow have none, and passing their positions to RemoveConditionItem
  // removes nothing.
  std::vector<std::string> lines = ConditionItemLines(network, conditions);
  // The found order adds no line, which keeps the result empty for default conditions.
  if (conditions.order == RouteOrder::kTransfersThenStops) {
    lines.emplace_back(kOrderTransfersText);
  } else if (conditions.order == RouteOrder::kStopsThenTransfers) {
    lines.emplace_back(kOrderStopsText);
  }
  if (conditions.distinct) {
    lines.emplace_back(kDistinctText);
  }
  return lines;
}

std::string ConditionsSummary(const Network& network, const SearchConditions& conditions) {
  const std::vector<std::string> lines = ConditionLines(network, conditions);
  // Returning early avoids a caption with nothing after it.
  if (lines.empty()) {
    return {};
  }
  std::string text(kConditionsCaption);
  text += ": ";
  for (std::size_t k = 0; k < lines.size(); ++k) {
    text += (k == 0 ? "" : " / ") + lines[k];
  }
  return text;
}

}  // namespace sorvela
