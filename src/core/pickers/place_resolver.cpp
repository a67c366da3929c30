// Typed place names: the place a rider's text names, and the names offered while typing one.
#include "core/pickers/place_resolver.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/pickers/reading_folding.h"
#include "core/text/width_folding.h"

namespace sorvela {
namespace {

// The one name of the network (a landmark's or a station's) that folds alike with `text`, when
// there is exactly one.
std::optional<std::string> NameFoldedAlike(const Network& network, std::string_view text) {
  const std::string wanted = FoldKana(text);
  std::optional<std::string> found;
  const auto consider = [&](std::string_view name) {
    if (FoldKana(name) != wanted || (found && *found == name)) {
      return true;
    }
    if (found) {
      return false;  // two names: neither is meant more than the other
    }
    found = std::string(name);
    return true;
  };
  for (int16_t m = 1; m <= network.LandmarkCount; ++m) {
    if (!consider(network.Landmarks[static_cast<std::size_t>(m)].LandmarkName.view())) {
      return std::nullopt;
    }
  }
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      if (!consider(line.StationName[static_cast<std::size_t>(s)].view())) {
        return std::nullopt;
      }
    }
  }
  return found;
}

bool NamesAPlace(const Network& network, std::string_view name);

// The names of the network whose reading `text` is (IsReadAs), each once, in the reading file's
// order.
std::vector<std::string_view> NamesReadAs(const Network& network, std::string_view text) {
  std::vector<std::string_view> names;
  if (network.nameReadings.readings.empty()) {
    return names;
  }
  const std::string wanted = FoldReading(text);
  for (const NameReading& reading : network.nameReadings.readings) {
    if (IsReadAs(reading, wanted) &&
        std::find(names.begin(), names.end(), reading.name) == names.end()) {
      names.push_back(reading.name);
    }
  }
  // A reading file may name what the set does not hold.
  std::erase_if(names, [&](std::string_view name) { return !NamesAPlace(network, name); });
  return names;
}

// Goes through the lines and their stations in table order and compares names exactly. The order
// matters later: the first station found supplies a group's caption, and choices are listed in
// this order. A name that occurs twice on one line gives two entries.
std::vector<StationRef> StationsNamed(const Network& network, std::string_view name) {
  std::vector<StationRef> stations;
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      if (line.StationName[static_cast<std::size_t>(s)] == name) {
        stations.push_back({l, s});
      }
    }
  }
  return stations;
}

bool NamesAPlace(const Network& network, std::string_view name) {
  for (int16_t m = 1; m <= network.LandmarkCount; ++m) {
    if (network.Landmarks[static_cast<std::size_t>(m)].LandmarkName == name) {
      return true;
    }
  }
  return !StationsNamed(network, name).empty();
}

ResolvedPlace GroupPlace(const Network& network, const std::vector<StationRef>& group) {
  return {Place::Group(group), GroupName(network, group)};
}

ResolvedPlace StationPlace(const StationRef& ref, std::string name) {
  return {Place::Station(ref.line, ref.station), std::move(name)};
}

PlaceResolution Found(ResolvedPlace place) {
  return {ResolveOutcome::kFound, std::move(place), {}};
}

// One station, or the choice between them.
PlaceResolution OneStation(const Network& network, const std::vector<StationRef>& stations,
                           std::string_view text) {
  // Callers pass at least one station; an empty list would come out as ambiguous with no choices.
  if (stations.size() == 1) {
    return Found(StationPlace(stations.front(), std::string(text)));
  }
  // Each choice is named by its qualified name instead of the typed text, so that name can be
  // resolved again through ByQualifiedName.
  PlaceResolution resolution{ResolveOutcome::kAmbiguous, std::nullopt, {}};
  for (const StationRef& ref : stations) {
    resolution.choices.push_back(
        StationPlace(ref, QualifiedStationName(network, ref.line, ref.station)));
  }
  return resolution;
}

PlaceResolution ByStationName(const Network& network, std::string_view text,
                              const std::vector<StationRef>& stations) {
  const std::vector<std::vector<StationRef>> places = SameNamedPlaces(network, stations);
  if (places.size() == 1) {
    return places.front().size() == 1
               ? Found(StationPlace(places.front().front(), std::string(text)))
               : Found({Place::Group(places.front()), std::string(text)});
  }
  PlaceResolution resolution{ResolveOutcome::kAmbiguous, std::nullopt, {}};
  for (const std::vector<StationRef>& place : places) {
    resolution.choices.push_back(
        place.size() == 1
            ? StationPlace(place.front(),
                           QualifiedStationName(network, place.front().line, place.front().station))
            : GroupPlace(network, place));
  }
  return resolution;
}

// "name (n路線)", as the completer offers a group of a name that holds several: that group.
std::optional<PlaceResolution> ByGroupName(const Network& network, std::string_view text) {
  const std::size_t open = text.rfind(" (");
  if (open == std::string_view::npos) {
    return std::nullopt;
  }
  const std::vector<StationRef> named = StationsNamed(network, text.substr(0, open));
  if (named.size() < 2) {
    return std::nullopt;
  }
  std::vector<ResolvedPlace> matching;
  for (const std::vector<StationRef>& place : SameNamedPlaces(network, named)) {
    if (place.size() >= 2 && GroupName(network, place) == text) {
      matching.push_back(GroupPlace(network, place));
    }
  }
  if (matching.empty()) {
    return std::nullopt;
  }
  if (matching.size() == 1) {
    return Found(std::move(matching.front()));
  }
  return PlaceResolution{ResolveOutcome::kAmbiguous, std::nullopt, std::move(matching)};
}

// "name (operator line)": the stations so named, or none when the text has not that form.
std::vector<StationRef> ByQualifiedName(const Network& network, std::string_view text) {
  std::vector<StationRef> stations;
  // The empty test must come first, because back() is undefined on an empty view. The closing
  // bracket then rules out most texts before any table is read.
  if (text.empty() || text.back() != ')') {
    return stations;
  }
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      const std::string_view name = line.StationName[static_cast<std::size_t>(s)];
      // The prefix comparison is cheap and spares building a qualified string for every station in
      // the network.
      if (text.size() > name.size() && text.substr(0, name.size()) == name &&
          QualifiedStationName(network, l, s) == text) {
        stations.push_back({l, s});
      }
    }
  }
  return stations;
}

// OPERATOR/LINE/STATION: the stations so named, or none when the text has not three parts.
std::vector<StationRef> ByFullName(const Network& network, std::string_view text) {
  std::vector<StationRef> stations;
  const std::size_t first = text.find('/');
  const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
  // Exactly two slashes are accepted; a text with fewer or more is left to the later steps of
  // ResolvePlaceName.
  if (second == std::string_view::npos || text.find('/', second + 1) != std::string_view::npos) {
    return stations;
  }
  const std::string_view operatorName = text.substr(0, first);
  // For "A/B/C" the slashes are at 1 and 3, so the line name starts at 2 and has length 3 - 1 - 1
  // = 1.
  const std::string_view lineName = text.substr(first + 1, second - first - 1);
  const std::string_view stationName = text.substr(second + 1);
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
    if (line.OperatorName != operatorName || line.LineName != lineName) {
      continue;
    }
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      if (line.StationName[static_cast<std::size_t>(s)] == stationName) {
        stations.push_back({l, s});
      }
    }
  }
  return stations;
}

PlaceResolution ByReading(const Network& network, std::string_view text);

}  // namespace

// Which lines a rider can get between, lines and transfer points taken both ways: a number
// for each line, the same for lines that reach one another.
namespace {

std::vector<int16_t> ReachableLineSets(const Network& network) {
  std::vector<int16_t> set(static_cast<std::size_t>(network.LineCount) + 1);
  for (int16_t l = 0; l <= network.LineCount; ++l) {
    set[static_cast<std::size_t>(l)] = l;
  }
  const auto root = [&](int16_t l) {
    while (set[static_cast<std::size_t>(l)] != l) {
      l = set[static_cast<std::size_t>(l)] =
          set[static_cast<std::size_t>(set[static_cast<std::size_t>(l)])];
    }
    return l;
  };
  for (int16_t p = 1; p <= network.XferPointCount; ++p) {
    const TransferPointRecord& point = network.XferPoints[static_cast<std::size_t>(p)];
    int16_t first = 0;
    for (int16_t b = 1; b <= point.BranchCount && b <= kMaxBranches; ++b) {
      const int16_t line = point.BranchLineIndex[static_cast<std::size_t>(b)];
      if (line < 1 || line > network.LineCount) {
        continue;
      }
      if (first == 0) {
        first = line;
      } else {
        set[static_cast<std::size_t>(root(line))] = root(first);
      }
    }
  }
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    set[static_cast<std::size_t>(l)] = root(l);
  }
  return set;
}

}  // namespace

// The places the stations of one name are. One transfer point that holds several of them joins
// those into a group; the others belong with it when a rider can get between them. Two such
// points are two groups, and a station no point joins stays apart from them; stations a rider
// cannot get between are apart too. Groups first, largest first, then the single stations, each
// in table order.
std::vector<std::vector<StationRef>> SameNamedPlaces(const Network& network,
                                                     const std::vector<StationRef>& stations) {
  const auto pointOf = [&](const StationRef& ref) {
    return network.Lines[static_cast<std::size_t>(ref.line)]
        .XferPoint[static_cast<std::size_t>(ref.station)];
  };
  std::vector<int16_t> points;  // the points that join two or more of them
  for (const StationRef& ref : stations) {
    const int16_t point = pointOf(ref);
    if (point != 0 && std::find(points.begin(), points.end(), point) == points.end() &&
        std::count_if(stations.begin(), stations.end(),
                      [&](const StationRef& other) { return pointOf(other) == point; }) >= 2) {
      points.push_back(point);
    }
  }
  std::vector<std::vector<StationRef>> places;
  std::vector<StationRef> loose;
  if (points.size() >= 2) {
    for (const int16_t point : points) {
      places.emplace_back();
      for (const StationRef& ref : stations) {
        if (pointOf(ref) == point) {
          places.back().push_back(ref);
        }
      }
    }
    for (const StationRef& ref : stations) {
      if (std::find(points.begin(), points.end(), pointOf(ref)) == points.end()) {
        loose.push_back(ref);
      }
    }
  } else {
    // One point, or none: the stations a rider can get between are one place.
    const std::vector<int16_t> reach = ReachableLineSets(network);
    std::vector<int16_t> order;
    for (const StationRef& ref : stations) {
      const int16_t set = reach[static_cast<std::size_t>(ref.line)];
      const auto at = std::find(order.begin(), order.end(), set);
      if (at == order.end()) {
        order.push_back(set);
        places.push_back({ref});
      } else {
        places[static_cast<std::size_t>(at - order.begin())].push_back(ref);
      }
    }
    if (places.size() == 1) {
      return places;
    }
    std::vector<std::vector<StationRef>> groups;
    for (std::vector<StationRef>& place : places) {
      if (place.size() == 1) {
        loose.push_back(place.front());
      } else {
        groups.push_back(std::move(place));
      }
    }
    places = std::move(groups);
  }
  std::stable_sort(places.begin(), places.end(),
                   [](const auto& a, const auto& b) { return a.size() > b.size(); });
  for (const StationRef& ref : loose) {
    places.push_back({ref});
  }
  return places;
}

std::string GroupName(const Network& network, const std::vector<StationRef>& group) {
  const StationRef& first = group.front();
  return GroupCaption(network.Lines[static_cast<std::size_t>(first.line)]
                          .StationName[static_cast<std::size_t>(first.station)]
                          .view(),
                      static_cast<int16_t>(group.size()));
}

std::string QualifiedStationName(const Network& network, int16_t line, int16_t station) {
  const LineRecord& record = network.Lines[static_cast<std::size_t>(line)];
  return std::string(record.StationName[static_cast<std::size_t>(station)].view()) +
         StationQualifier(record);
}

std::string StationQualifier(const LineRecord& line) {
  return " (" + line.OperatorName + " " + line.LineName + ")";
}

PlaceResolution ResolvePlaceName(const Network& network, std::string_view text) {
  if (text.empty()) {
    return {};
  }
  // First, as sorvela-cli has always taken it: a name with slashes is rarely a place's own.
  if (const std::vector<StationRef> named = ByFullName(network, text); !named.empty()) {
    return OneStation(network, named, text);
  }
  for (int16_t m = 1; m <= network.LandmarkCount; ++m) {
    if (network.Landmarks[static_cast<std::size_t>(m)].LandmarkName == text) {
      return Found({Place::Landmark(m), std::string(text)});
    }
  }
  if (const std::vector<StationRef> named = StationsNamed(network, text); !named.empty()) {
    return ByStationName(network, text, named);
  }
  if (const std::vector<StationRef> named = ByQualifiedName(network, text); !named.empty()) {
    return OneStation(network, named, text);
  }
  if (std::optional<PlaceResolution> group = ByGroupName(network, text)) {
    return *std::move(group);
  }
  if (const std::optional<std::string> name = NameFoldedAlike(network, text);
      name && *name != text) {
    return ResolvePlaceName(network, *name);
  }
  return ByReading(network, text);
}

namespace {

// The place of the one name `text` reads as; the places of several names are a choice.
PlaceResolution ByReading(const Network& network, std::string_view text) {
  const std::vector<std::string_view> names = NamesReadAs(network, text);
  if (names.size() == 1) {
    return ResolvePlaceName(network, names.front());
  }
  PlaceResolution resolution{
      names.empty() ? ResolveOutcome::kUnknown : ResolveOutcome::kAmbiguous, std::nullopt, {}};
  for (const std::string_view name : names) {
    PlaceResolution named = ResolvePlaceName(network, name);
    if (named.place) {
      resolution.choices.push_back(std::move(*named.place));
    }
    for (ResolvedPlace& choice : named.choices) {
      resolution.choices.push_back(std::move(choice));
    }
  }
  return resolution;
}

}  // namespace

PlaceKind KindOf(const Place& place) {
  return place.IsLandmark() ? PlaceKind::kLandmark
         : place.IsGroup()  ? PlaceKind::kGroup
                            : PlaceKind::kStation;
}

std::optional<EndpointCaption> PickPlace(Endpoints& endpoints, const Network& network,
                                         const Place& place) {
  if (place.IsLandmark()) {
    return PickLandmark(endpoints, network, place.landmark,
                        network.Landmarks[static_cast<std::size_t>(place.landmark)].LandmarkName);
  }
  if (place.IsGroup()) {
    const StationRef& first = place.group.front();
    const LineRecord& line = network.Lines[static_cast<std::size_t>(first.line)];
    return PickGroup(endpoints, place.group,
                     GroupCaption(line.StationName[static_cast<std::size_t>(first.station)],
                                  static_cast<int16_t>(place.group.size())));
  }
  return PickStation(endpoints, network, place.line, place.station);
}

std::optional<EndpointCaption> PickPlace(Endpoints& endpoints, const Network& network,
                                         const ResolvedPlace& place) {
  return PickPlace(endpoints, network, place.place);
}

PickedEnds PickEnds(Endpoints& endpoints, const Network& network, const Place& origin,
                    const Place& destination) {
  PickedEnds picks;
  ClickEndpointLabel(endpoints, Endpoint::kOrigin);
  picks.origin = PickPlace(endpoints, network, origin);
  picks.colours = ClickEndpointLabel(endpoints, Endpoint::kDestination);
  picks.destination = PickPlace(endpoints, network, destination);
  return picks;
}

std::optional<EndpointCaption> PickStationsPlace(Endpoints& endpoints, const Network& network,
                                                 int16_t line, int16_t station) {
  if (line >= 1 && line <= network.LineCount && station >= 1 &&
      station <= network.Lines[static_cast<std::size_t>(line)].StationCount) {
    const std::string_view name = network.Lines[static_cast<std::size_t>(line)]
                                      .StationName[static_cast<std::size_t>(station)];
    const StationRef picked{line, station};
    for (const std::vector<StationRef>& place :
         SameNamedPlaces(network, StationsNamed(network, name))) {
      if (place.size() >= 2 && std::find(place.begin(), place.end(), picked) != place.end()) {
        return PickPlace(endpoints, network, GroupPlace(network, place));
      }
    }
  }
  return PickStation(endpoints, network, line, station);
}

}  // namespace sorvela
