// Typed place names: the place a rider's text names, and the names offered while typing one.
#include "core/pickers/place_resolver.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/network/data_check.h"
#include "core/text/utf8.h"

namespace sorvela {
namespace {

// The large kana of a small one, ヶ and ヵ as the ケ and カ they are read as; any other code point
// as it is.
char32_t LargeKana(char32_t c) {
  switch (c) {
    case U'ヶ':
      return U'ケ';
    case U'ヵ':
      return U'カ';
    case U'ゕ':
      return U'か';
    case U'ゖ':
      return U'け';
    case U'っ':
      return U'つ';
    case U'ッ':
      return U'ツ';
    case U'ゎ':
      return U'わ';
    case U'ヮ':
      return U'ワ';
    default:
      break;
  }
  const bool smallVowel = (c >= U'ぁ' && c <= U'ぉ') || (c >= U'ァ' && c <= U'ォ');
  const bool smallY =
      c == U'ゃ' || c == U'ゅ' || c == U'ょ' || c == U'ャ' || c == U'ュ' || c == U'ョ';
  // Each small kana sits just before its large one; the vowels alternate small and large.
  if ((smallVowel && (c - U'ぁ') % 2 == 0 && c <= U'ぉ') ||
      (smallVowel && c >= U'ァ' && (c - U'ァ') % 2 == 0) || smallY) {
    return c + 1;
  }
  return c;
}

std::u32string CodePoints(std::string_view text) {
  std::u32string points;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, at);
    points.push_back(Utf8CodePoint(text.substr(at, length)));
    at += length;
  }
  return points;
}

// Levenshtein's distance, one row at a time.
std::size_t EditDistance(const std::u32string& a, const std::u32string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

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

// Which lines a rider can get between, lines and transfer points taken both ways: a number
// for each line, the same for lines that reach one another.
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

ResolvedPlace GroupPlace(const Network& network, const std::vector<StationRef>& group) {
  return {PlaceKind::kGroup, 0, group, GroupName(network, group)};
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
  const std::vector<std::vector<StationRef>> places = SameNamedPlaces(network, stations);
  if (places.size() == 1) {
    return places.front().size() == 1
               ? Found(StationPlace(places.front().front(), std::string(text)))
               : Found({PlaceKind::kGroup, 0, places.front(), std::string(text)});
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

std::vector<StationRef> PlaceStations(const Network& network, const ResolvedPlace& place) {
  if (place.kind != PlaceKind::kLandmark) {
    return place.stations;
  }
  std::vector<StationRef> stations;
  if (place.landmark < 1 || place.landmark > network.LandmarkCount) {
    return stations;
  }
  const LandmarkRecord& landmark = network.Landmarks[static_cast<std::size_t>(place.landmark)];
  for (int16_t a = 1; a <= landmark.AccessCount && a <= kMaxAccess; ++a) {
    const StationRef ref{landmark.AccessLineIndex[static_cast<std::size_t>(a)],
                         landmark.AccessStationIndex[static_cast<std::size_t>(a)]};
    if (ref.line != 0 && ref.station != 0) {
      stations.push_back(ref);
    }
  }
  return stations;
}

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
  if (std::optional<PlaceResolution> group = ByGroupName(network, text)) {
    return *std::move(group);
  }
  if (const std::optional<std::string> name = NameFoldedAlike(network, text);
      name && *name != text) {
    return ResolvePlaceName(network, *name);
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

std::string FoldForCompletion(std::string_view text) {
  // Most names hold no space and nothing of the two widths (both lie in U+FF01..U+FF9F, UTF-8
  // lead bytes EF BC..EF BE): those fold to themselves, without decoding.
  const bool plain = text.find_first_of(" \t\xEF") == std::string_view::npos &&
                     text.find("\xE3\x80\x80") == std::string_view::npos;
  return FoldKana(plain ? text : std::string_view(FoldSpacesAndWidth(text)));
}

std::string FoldKana(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, at);
    const std::string_view character = text.substr(at, length);
    at += length;
    // Kana are three bytes led by E3 81..E3 83; anything else is copied as it is.
    if (length != 3 || character[0] != '\xE3') {
      folded += character;
      continue;
    }
    const char32_t large = LargeKana(Utf8CodePoint(character));
    AppendUtf8(folded, large);
  }
  return folded;
}

std::vector<std::string> NearestPlaceNames(const PlaceNameIndex& index, std::string_view text,
                                           std::size_t limit) {
  const std::u32string wanted = CodePoints(FoldForCompletion(text));
  if (wanted.empty() || limit == 0) {
    return {};
  }
  const std::size_t most = std::max<std::size_t>(1, wanted.size() / 3);
  std::vector<std::pair<std::size_t, std::size_t>> near;  // distance, index
  for (std::size_t k = 0; k < index.names.size(); ++k) {
    const std::size_t begin = index.starts[k];
    const std::size_t end = index.folded.find('\0', begin);
    const std::u32string name =
        CodePoints(std::string_view(index.folded).substr(begin, end - begin));
    const std::size_t gap =
        name.size() > wanted.size() ? name.size() - wanted.size() : wanted.size() - name.size();
    if (gap > most) {
      continue;
    }
    const std::size_t distance = EditDistance(wanted, name);
    if (distance > 0 && distance <= most) {
      near.emplace_back(distance, k);
    }
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (std::size_t k = 0; k < near.size() && names.size() < limit; ++k) {
    names.push_back(index.names[near[k].second]);
  }
  return names;
}

std::vector<std::string> OfferPlaceNames(const PlaceNameIndex& index, std::string_view typed,
                                         std::size_t limit) {
  std::vector<std::string> names = CompletePlaceNames(index, typed, limit);
  return names.empty() ? NearestPlaceNames(index, typed, limit) : names;
}

std::vector<std::string> NearestPlaceNames(const Network& network, std::string_view text,
                                           std::size_t limit) {
  return NearestPlaceNames(MakePlaceNameIndex(network), text, limit);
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
    if (stations.size() == 1) {
      add(std::string(name));
      continue;
    }
    const std::vector<std::vector<StationRef>> places = SameNamedPlaces(network, stations);
    if (places.size() == 1) {
      add(std::string(name));
      continue;
    }
    for (const std::vector<StationRef>& place : places) {
      // Two stations of one name on one line read alike; one of them is offered.
      std::string offered = place.size() == 1 ? QualifiedStationName(network, place.front().line,
                                                                     place.front().station)
                                              : GroupName(network, place);
      if (qualifiedNames.insert(offered).second) {
        add(std::move(offered));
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
