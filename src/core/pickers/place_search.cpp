// The place-name search: station and landmark names that contain a text, and picking a hit.
#include "core/pickers/place_search.h"

#include <array>

#include "core/window_texts.h"

namespace sorvela {
namespace {

// A hit found but not yet kept; the table is written only when the search completes.
struct PendingHit {
  int16_t index;  // landmark index for a landmark hit, else line index
  int16_t station;
  int16_t kind;
};

bool Contains(std::string_view name, std::string_view text) {
  // UTF-8 is self-synchronising, so a byte match is a match of whole characters.
  return name.find(text) != std::string_view::npos;
}

// Calls `hit(j)` for each station j in first..last of `line` whose name contains `text`, in
// station order, until `hit` returns false; returns false then. Names stored one after another
// lie end to end (see Name), so a line's names are searched as a few long runs of text rather
// than one by one; a match that runs over the end of a name is none.
template <typename Hit>
bool ForEachStationHit(const LineRecord& line, int16_t stationCount, std::string_view text,
                       Hit&& hit) {
  const auto& names = line.StationName;
  int16_t j = 1;
  while (j <= stationCount) {
    if (names[j].empty()) {
      ++j;  // an empty name holds no text; the text searched for is never empty
      continue;
    }
    // The longest run of names from j on that lie end to end.
    const int16_t first = j;
    const char* const begin = names[j].data();
    const char* end = begin + names[j].size();
    while (j < stationCount && !names[j + 1].empty() && names[j + 1].data() == end) {
      ++j;
      end += names[j].size();
    }
    const int16_t last = j++;
    const std::string_view run(begin, static_cast<std::size_t>(end - begin));
    int16_t station = first;
    const auto endOf = [&](int16_t s) {
      return static_cast<std::size_t>(names[s].data() + names[s].size() - begin);
    };
    for (std::size_t at = run.find(text); at != std::string_view::npos;) {
      while (endOf(station) <= at) {
        ++station;
      }
      if (at + text.size() > endOf(station)) {
        at = run.find(text, at + 1);  // runs into the next name
        continue;
      }
      if (!hit(station)) {
        return false;
      }
      if (station == last) {
        break;
      }
      at = run.find(text, endOf(station));
      ++station;
    }
  }
  return true;
}

void Keep(PlaceHitTable& places, const std::array<PendingHit, kMaxPlaceHits + 1>& found,
          int16_t count, const Network& network) {
  for (int16_t k = 1; k <= count; ++k) {
    const PendingHit& hit = found[static_cast<std::size_t>(k)];
    PlaceHitRecord& record = places.PlaceHits[static_cast<std::size_t>(k)];
    record.HitKind = hit.kind;
    if (hit.kind == kStationHit) {
      // A station hit leaves HitName as it was.
      record.HitLineIndex = hit.index;
      record.HitStationIndex = hit.station;
    } else {
      record.HitName = network.Landmarks[static_cast<std::size_t>(hit.index)].LandmarkName;
      record.HitLandmarkIndex = hit.index;
    }
  }
  places.PlaceHitCount = count;
}

}  // namespace

PlaceSearchOutcome SearchPlaceNames(PlaceHitTable& places, const Network& network,
                                    std::string_view text, const OverflowReporter& report,
                                    TextLength length) {
  const std::string_view wanted = text.empty() ? kEmptyPlaceText : text;
  std::array<PendingHit, kMaxPlaceHits + 1> found;
  int16_t n = 0;
  PlaceSearchOutcome outcome;

  const auto add = [&](int16_t index, int16_t station, int16_t kind) {
    ++n;
    if (n > kMaxPlaceHits) {
      outcome.overflowed = true;
      if (report) {
        report(kTooManyPlaceHits);
      }
      return false;
    }
    found[static_cast<std::size_t>(n)] = {index, station, kind};
    return true;
  };

  const int16_t lineCount = network.LineCount;
  for (int16_t i = 1; i <= lineCount; ++i) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(i)];
    if (!ForEachStationHit(line, line.StationCount, wanted,
                           [&](int16_t j) { return add(i, j, kStationHit); })) {
      return outcome;
    }
  }
  const int16_t landmarkCount = network.LandmarkCount;
  for (int16_t i = 1; i <= landmarkCount; ++i) {
    if (Contains(network.Landmarks[static_cast<std::size_t>(i)].LandmarkName, wanted) &&
        !add(i, 0, kLandmarkHit)) {
      return outcome;
    }
  }

  Keep(places, found, n, network);
  outcome.rows = PlaceHitRows(places, network, length);
  return outcome;
}

std::vector<std::string> PlaceHitRows(const PlaceHitTable& places, const Network& network,
                                      TextLength length) {
  std::vector<std::string> rows;
  const int16_t count = places.PlaceHitCount;
  if (count <= 0) {
    rows.emplace_back(kNoPlaceHitsRow);
    return rows;
  }
  rows.reserve(static_cast<std::size_t>(count));
  for (int16_t k = 1; k <= count; ++k) {
    const PlaceHitRecord& hit = places.PlaceHits[static_cast<std::size_t>(k)];
    if (hit.HitKind == kStationHit) {
      rows.push_back(StationText(network, hit.HitLineIndex, hit.HitStationIndex, length));
    } else {
      rows.push_back(CutForDisplay(hit.HitName, length));
    }
  }
  return rows;
}

std::optional<EndpointCaption> ClickPlaceHitRow(Endpoints& endpoints, const Network& network,
                                                const PlaceHitTable& places, int row) {
  if (row < 0 || row >= places.PlaceHitCount) {
    return std::nullopt;
  }
  const PlaceHitRecord& hit = places.PlaceHits[static_cast<std::size_t>(row + 1)];
  if (hit.HitKind == kStationHit) {
    return PickStation(endpoints, network, hit.HitLineIndex, hit.HitStationIndex);
  }
  if (hit.HitKind == kLandmarkHit) {
    return PickLandmark(endpoints, network, hit.HitLandmarkIndex, hit.HitName);
  }
  return std::nullopt;
}

}  // namespace sorvela
