// Stations from the feed's stops: a union of stops by parent station and by name nearby.
#include "timetable/station_building.h"

#include <map>
#include <numeric>

#include "timetable/nearby_join.h"

namespace sorvela::timetable {
namespace {

// The length of the white space at the start of `text`, 0 when it starts otherwise.
std::size_t WhiteSpaceAt(std::string_view text) {
  constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  if (!text.empty() && (text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r'))) {
    return 1;
  }
  return text.starts_with(kIdeographicSpace) ? kIdeographicSpace.size() : 0;
}

class StopUnion {
 public:
  explicit StopUnion(std::size_t count) : parent_(count) {
    std::iota(parent_.begin(), parent_.end(), std::size_t{0});
  }
  std::size_t Root(std::size_t stop) {
    while (parent_[stop] != stop) {
      parent_[stop] = parent_[parent_[stop]];
      stop = parent_[stop];
    }
    return stop;
  }
  // Joins the two sets; the root of the earlier stop's set stays the root.
  void Join(std::size_t a, std::size_t b) {
    std::size_t rootA = Root(a);
    std::size_t rootB = Root(b);
    if (rootA > rootB) {
      std::swap(rootA, rootB);
    }
    parent_[rootB] = rootA;
  }

 private:
  std::vector<std::size_t> parent_;
};

void JoinByParent(const TimetableInput& input, StopUnion& stations) {
  for (std::size_t stop = 0; stop < input.stops.size(); ++stop) {
    const int32_t parent = input.stops[stop].parent;
    if (parent >= 0 && static_cast<std::size_t>(parent) < input.stops.size()) {
      stations.Join(stop, static_cast<std::size_t>(parent));
    }
  }
}

void JoinByName(const TimetableInput& input, const std::vector<std::string>& collapsed,
                StopUnion& stations) {
  if (input.joinWithinMetres <= 0) {
    return;
  }
  std::map<std::string_view, std::vector<std::size_t>> byName;
  for (std::size_t stop = 0; stop < input.stops.size(); ++stop) {
    if (input.stops[stop].hasPosition) {
      byName[collapsed[stop]].push_back(stop);
    }
  }
  for (const auto& [name, stops] : byName) {
    std::vector<Position> places;
    places.reserve(stops.size());
    for (const std::size_t stop : stops) {
      places.push_back({input.stops[stop].lat, input.stops[stop].lon});
    }
    for (const auto& [a, b] : NearbyJoins(places, input.joinWithinMetres)) {
      stations.Join(stops[a], stops[b]);
    }
  }
}

// The stop that names a station: the first of its stops that is another's parent and has none
// itself, else its first stop.
std::vector<std::size_t> NamingStops(const TimetableInput& input, StopUnion& stations) {
  std::vector<bool> isParent(input.stops.size());
  for (const InputStop& stop : input.stops) {
    if (stop.parent >= 0 && static_cast<std::size_t>(stop.parent) < input.stops.size()) {
      isParent[static_cast<std::size_t>(stop.parent)] = true;
    }
  }
  constexpr std::size_t kNone = SIZE_MAX;
  std::vector<std::size_t> naming(input.stops.size(), kNone);
  for (std::size_t stop = 0; stop < input.stops.size(); ++stop) {
    const std::size_t root = stations.Root(stop);
    const bool topParent = isParent[stop] && input.stops[stop].parent < 0;
    if (naming[root] == kNone ||
        (topParent && !(isParent[naming[root]] && input.stops[naming[root]].parent < 0))) {
      naming[root] = stop;
    }
  }
  return naming;
}

}  // namespace

std::string CollapseWhiteSpace(std::string_view text) {
  std::string collapsed;
  bool pendingSpace = false;
  while (!text.empty()) {
    if (const std::size_t space = WhiteSpaceAt(text); space > 0) {
      pendingSpace = !collapsed.empty();
      text.remove_prefix(space);
      continue;
    }
    if (pendingSpace) {
      collapsed += ' ';
      pendingSpace = false;
    }
    collapsed += text[0];
    text.remove_prefix(1);
  }
  return collapsed;
}

BuiltStations BuildStations(const TimetableInput& input) {
  std::vector<std::string> collapsed;
  collapsed.reserve(input.stops.size());
  for (const InputStop& stop : input.stops) {
    collapsed.push_back(CollapseWhiteSpace(stop.name));
  }
  StopUnion stations(input.stops.size());
  JoinByParent(input, stations);
  JoinByName(input, collapsed, stations);
  const std::vector<std::size_t> naming = NamingStops(input, stations);

  BuiltStations built;
  built.stationOfStop.resize(input.stops.size());
  std::vector<uint32_t> numberOfRoot(input.stops.size(), UINT32_MAX);
  for (std::size_t stop = 0; stop < input.stops.size(); ++stop) {
    const std::size_t root = stations.Root(stop);
    if (numberOfRoot[root] == UINT32_MAX) {
      numberOfRoot[root] = static_cast<uint32_t>(built.names.size());
      built.names.push_back(collapsed[naming[root]]);
    }
    built.stationOfStop[stop] = numberOfRoot[root];
  }
  return built;
}

}  // namespace sorvela::timetable
