// Typed place names: the place a rider's text names, and the names offered while typing one.
#include "core/pickers/place_resolver.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/text/width_folding.h"

namespace sorvela {
namespace {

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

// Whether one transfer point holds every one of `stations` (and they fit one endpoint).
bool JoinedByOnePoint(const Network& network, const std::vector<StationRef>& stations) {
  if (stations.size() < 2 || stations.size() > static_cast<std::size_t>(kMaxCandidates)) {
    return false;
  }
  const auto pointOf = [&](const StationRef& ref) {
    return network.Lines[static_cast<std::size_t>(ref.line)]
        .XferPoint[static_cast<std::size_t>(ref.station)];
  };
  const int16_t point = pointOf(stations.front());
  if (point == 0) {
    return false;
  }
  for (const StationRef& ref : stations) {
    if (pointOf(ref) != point) {
      return false;
    }
  }
  return true;
}

ResolvedPlace StationPlace(const StationRef& ref, std::string name) {
  return {PlaceKind::kStation, 0, {ref}, std::move(name)};
}

PlaceResolution Found(ResolvedPlace place) {
  return {ResolveOutcome::kFound, std::move(place), {}};
}

// One station, or the choice between them.
PlaceResolution OneStation(const Network& network, const std::vector<StationRef>& stations,
                           std::string_view text) {
  if (stations.size() == 1) {
    return Found(StationPlace(stations.front(), std::string(text)));
  }
  PlaceResolution resolution{ResolveOutcome::kAmbiguous, std::nullopt, {}};
  for (const StationRef& ref : stations) {
    resolution.choices.push_back(
        StationPlace(ref, QualifiedStationName(network, ref.line, ref.station)));
  }
  return resolution;
}

PlaceResolution ByStationName(const Network& network, std::string_view text,
                              const std::vector<StationRef>& stations) {
  if (JoinedByOnePoint(network, stations)) {
    return Found({PlaceKind::kGroup, 0, stations, std::string(text)});
  }
  return OneStation(network, stations, text);
}

// "name (operator line)": the stations so named, or none when the text has not that form.
std::vector<StationRef> ByQualifiedName(const Network& network, std::string_view text) {
  std::vector<StationRef> stations;
  if (text.empty() || text.back() != ')') {
    return stations;
  }
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      const std::string_view name = line.StationName[static_cast<std::size_t>(s)];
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
  if (second == std::string_view::npos || text.find('/', second + 1) != std::string_view::npos) {
    return stations;
  }
  const std::string_view operatorName = text.substr(0, first);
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

}  // namespace

std::string QualifiedStationName(const Network& network, int16_t line, int16_t station) {
  const LineRecord& record = network.Lines[static_cast<std::size_t>(line)];
  return std::string(record.StationName[static_cast<std::size_t>(station)].view()) + " (" +
         record.OperatorName + " " + record.LineName + ")";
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
      return Found({PlaceKind::kLandmark, m, {}, std::string(text)});
    }
  }
  if (const std::vector<StationRef> named = StationsNamed(network, text); !named.empty()) {
    return ByStationName(network, text, named);
  }
  if (const std::vector<StationRef> named = ByQualifiedName(network, text); !named.empty()) {
    return OneStation(network, named, text);
  }
  return {};
}

std::optional<EndpointCaption> PickPlace(Endpoints& endpoints, const Network& network,
                                         const ResolvedPlace& place) {
  switch (place.kind) {
    case PlaceKind::kLandmark:
      return PickLandmark(endpoints, network, place.landmark,
                          network.Landmarks[static_cast<std::size_t>(place.landmark)].LandmarkName);
    case PlaceKind::kGroup: {
      const StationRef& first = place.stations.front();
      const LineRecord& line = network.Lines[static_cast<std::size_t>(first.line)];
      return PickGroup(endpoints, place.stations,
                       GroupCaption(line.StationName[static_cast<std::size_t>(first.station)],
                                    static_cast<int16_t>(place.stations.size())));
    }
    case PlaceKind::kStation:
      break;
  }
  const StationRef& ref = place.stations.front();
  return PickStation(endpoints, network, ref.line, ref.station);
}

std::string FoldForCompletion(std::string_view text) {
  // Most names hold no space and nothing of the two widths (both lie in U+FF01..U+FF9F, UTF-8
  // lead bytes EF BC..EF BE): those fold to themselves, without decoding.
  const bool plain = text.find_first_of(" \t\xEF") == std::string_view::npos &&
                     text.find("\xE3\x80\x80") == std::string_view::npos;
  return plain ? std::string(text) : FoldSpacesAndWidth(text);
}

PlaceNameIndex MakePlaceNameIndex(const Network& network) {
  PlaceNameIndex index;
  const auto add = [&](std::string name) {
    index.starts.push_back(index.folded.size());
    index.folded += FoldForCompletion(name);
    index.folded += '\0';
    index.names.push_back(std::move(name));
  };
  // A station named as a landmark is offered once: the name resolves to the landmark.
  std::unordered_set<std::string_view> landmarkNames;
  for (int16_t m = 1; m <= network.LandmarkCount; ++m) {
    const std::string_view name = network.Landmarks[static_cast<std::size_t>(m)].LandmarkName;
    if (landmarkNames.insert(name).second) {
      add(std::string(name));
    }
  }
  // Each station name once, in the order it is first met, with all its stations.
  std::unordered_map<std::string_view, std::size_t> seen;
  std::vector<std::pair<std::string_view, std::vector<StationRef>>> names;
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      const std::string_view name = line.StationName[static_cast<std::size_t>(s)];
      const auto [at, fresh] = seen.try_emplace(name, names.size());
      if (fresh) {
        names.push_back({name, {}});
      }
      names[at->second].second.push_back({l, s});
    }
  }
  std::unordered_set<std::string> qualifiedNames;
  index.names.reserve(index.names.size() + names.size());
  index.starts.reserve(index.starts.size() + names.size());
  for (const auto& [name, stations] : names) {
    if (landmarkNames.contains(name)) {
      continue;
    }
    if (stations.size() == 1 || JoinedByOnePoint(network, stations)) {
      add(std::string(name));
      continue;
    }
    for (const StationRef& ref : stations) {
      // Two stations of one name on one line read alike; one of them is offered.
      std::string qualified = QualifiedStationName(network, ref.line, ref.station);
      if (qualifiedNames.insert(qualified).second) {
        add(std::move(qualified));
      }
    }
  }
  return index;
}

std::vector<std::string> CompletePlaceNames(const PlaceNameIndex& index, std::string_view typed,
                                            std::size_t limit) {
  std::vector<std::string> matches;
  const std::string wanted = FoldForCompletion(typed);
  // A NUL would match across the end of a name.
  if (wanted.empty() || wanted.find('\0') != std::string::npos) {
    return matches;
  }
  std::vector<std::size_t> inside;
  const std::string_view all = index.folded;
  for (std::size_t at = all.find(wanted); at != std::string_view::npos && matches.size() < limit;) {
    const auto next = std::upper_bound(index.starts.begin(), index.starts.end(), at);
    const auto k = static_cast<std::size_t>(next - index.starts.begin()) - 1;
    if (at == index.starts[k]) {
      matches.push_back(index.names[k]);
    } else if (inside.size() < limit) {
      inside.push_back(k);
    }
    // On to the next name: one match for each.
    at = next == index.starts.end() ? std::string_view::npos : all.find(wanted, *next);
  }
  for (std::size_t k = 0; k < inside.size() && matches.size() < limit; ++k) {
    matches.push_back(index.names[inside[k]]);
  }
  return matches;
}

}  // namespace sorvela
