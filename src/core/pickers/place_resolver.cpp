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

}  // namespace

bool JoinedByOnePoint(const Network& network, std::span<const StationRef> stations) {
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

namespace {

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

std::string StationQualifier(const LineRecord& line) {
  return " (" + line.OperatorName + " " + line.LineName + ")";
}

std::string QualifiedStationName(const Network& network, int16_t line, int16_t station) {
  const LineRecord& record = network.Lines[static_cast<std::size_t>(line)];
  return std::string(record.StationName[static_cast<std::size_t>(station)].view()) +
         StationQualifier(record);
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

}  // namespace sorvela
