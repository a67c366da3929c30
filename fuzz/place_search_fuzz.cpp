// Fuzz target: the place-name search for any text over a loaded set (the sample set, or one
// read from the rest of the input, its reading file among them); the hits must be exactly the
// names that contain the text, in table order, and picking each must pick what its row shows.
// The names the completer offers for the text, by their names or readings, each names a place.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/display_limit.h"
#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/pickers/endpoint_picking.h"
#include "core/pickers/place_name_index.h"
#include "core/pickers/place_resolver.h"
#include "core/pickers/place_search.h"
#include "core/window_texts.h"
#include "fuzz_support.h"

namespace {

using sorvela::fuzz::Require;

bool Contains(std::string_view name, std::string_view text) {
  return name.find(text) != std::string_view::npos;
}

// The hits the search must find, counted from the tables; more than the capacity when it
// must overflow.
std::vector<sorvela::PlaceHitRecord> ExpectedHits(const sorvela::Network& network,
                                                  std::string_view text) {
  const std::string_view wanted = text.empty() ? std::string_view(" ") : text;
  std::vector<sorvela::PlaceHitRecord> hits;
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const sorvela::LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      if (Contains(line.StationName[static_cast<std::size_t>(s)], wanted)) {
        hits.push_back({.HitName = {},
                        .HitLineIndex = l,
                        .HitStationIndex = s,
                        .HitLandmarkIndex = 0,
                        .HitKind = sorvela::kStationHit});
      }
    }
  }
  for (int16_t m = 1; m <= network.LandmarkCount; ++m) {
    const std::string_view name = network.Landmarks[static_cast<std::size_t>(m)].LandmarkName;
    if (Contains(name, wanted)) {
      hits.push_back({.HitName = std::string(name),
                      .HitLineIndex = 0,
                      .HitStationIndex = 0,
                      .HitLandmarkIndex = m,
                      .HitKind = sorvela::kLandmarkHit});
    }
  }
  return hits;
}

// The row the window shows for `hit`, made here from the names alone: operator, line and station
// two spaces apart, or the landmark's name; past the display limit, its first characters and the
// cut mark. The names are decoded text, so every character begins with a byte that is no UTF-8
// continuation byte.
std::string ExpectedRow(const sorvela::Network& network, const sorvela::PlaceHitRecord& hit) {
  std::string text;
  if (hit.HitKind == sorvela::kStationHit) {
    const sorvela::LineRecord& line = network.Lines[static_cast<std::size_t>(hit.HitLineIndex)];
    text = line.OperatorName + "  " + line.LineName + "  " +
           std::string(line.StationName[static_cast<std::size_t>(hit.HitStationIndex)]);
  } else {
    text = network.Landmarks[static_cast<std::size_t>(hit.HitLandmarkIndex)].LandmarkName;
  }
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 &&
        ++characters == sorvela::kDisplayLimit) {
      // The limit's character begins here: the text is cut before it unless it is the last.
      std::size_t next = at + 1;
      while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) {
        ++next;
      }
      if (next < text.size()) {
        return text.substr(0, at) + std::string(sorvela::kCutMark);
      }
      break;
    }
  }
  return text;
}

struct KeptHit {
  int16_t kind;
  int16_t a;
  int16_t b;
  friend bool operator==(const KeptHit&, const KeptHit&) = default;
};

std::vector<KeptHit> Kept(const sorvela::PlaceHitTable& places) {
  std::vector<KeptHit> kept;
  for (int16_t k = 1; k <= places.PlaceHitCount; ++k) {
    const sorvela::PlaceHitRecord& hit = places.PlaceHits[static_cast<std::size_t>(k)];
    kept.push_back(hit.HitKind == sorvela::kStationHit
                       ? KeptHit{hit.HitKind, hit.HitLineIndex, hit.HitStationIndex}
                       : KeptHit{hit.HitKind, hit.HitLandmarkIndex, 0});
  }
  return kept;
}

void SearchAndCheck(sorvela::PlaceHitTable& places, const sorvela::Network& network,
                    std::string_view text) {
  const std::vector<KeptHit> before = Kept(places);
  int reports = 0;
  const sorvela::OverflowReporter report = [&](int16_t code) {
    Require(code == sorvela::kTooManyPlaceHits, "an overflow of the hits reports code 6");
    ++reports;
  };
  const sorvela::PlaceSearchOutcome outcome =
      sorvela::SearchPlaceNames(places, network, text, report, sorvela::TextLength::kShown);
  const std::vector<sorvela::PlaceHitRecord> expected = ExpectedHits(network, text);

  if (expected.size() > static_cast<std::size_t>(sorvela::kMaxPlaceHits)) {
    Require(outcome.overflowed && reports == 1, "a 201st hit overflows once");
    Require(Kept(places) == before, "an overflowed search keeps the earlier hits");
    return;
  }
  Require(!outcome.overflowed && reports == 0, "up to 200 hits do not overflow");
  Require(places.PlaceHitCount == static_cast<int16_t>(expected.size()),
          "every name that contains the text is a hit");
  Require(outcome.rows.size() == std::max<std::size_t>(expected.size(), 1),
          "one row per hit, or the one row for none");
  if (expected.empty()) {
    Require(outcome.rows.front() == sorvela::kNoPlaceHitsRow, "no hit shows the row for none");
  }
  for (std::size_t k = 0; k < expected.size(); ++k) {
    Require(outcome.rows[k] == ExpectedRow(network, expected[k]), "each row shows its hit");
  }
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const sorvela::PlaceHitRecord& want = expected[k];
    const sorvela::PlaceHitRecord& got = places.PlaceHits[k + 1];
    Require(got.HitKind == want.HitKind, "the hits come in table order");
    if (want.HitKind == sorvela::kStationHit) {
      Require(got.HitLineIndex == want.HitLineIndex && got.HitStationIndex == want.HitStationIndex,
              "a station hit names its station");
      Require(
          outcome.rows[k] == sorvela::StationText(network, want.HitLineIndex, want.HitStationIndex,
                                                  sorvela::TextLength::kShown),
          "a station hit's row is its station text");
    } else {
      Require(got.HitLandmarkIndex == want.HitLandmarkIndex && got.HitName == want.HitName,
              "a landmark hit names its landmark");
      // A window shows a name cut at the display limit, as every other row.
      Require(outcome.rows[k] == sorvela::CutForDisplay(want.HitName, sorvela::TextLength::kShown),
              "a landmark hit's row is its name as shown");
    }
  }

  // Each row picks what it shows; the row past the hits (or the one for none) picks nothing.
  sorvela::Endpoints endpoints;
  sorvela::ClickEndpointLabel(endpoints, sorvela::Endpoint::kOrigin);
  for (int row = 0; row < places.PlaceHitCount; ++row) {
    const std::optional<sorvela::EndpointCaption> caption =
        sorvela::ClickPlaceHitRow(endpoints, network, places, row);
    Require(caption && caption->endpoint == sorvela::Endpoint::kOrigin &&
                caption->caption == outcome.rows[static_cast<std::size_t>(row)],
            "a hit's pick shows its row");
    const sorvela::PlaceHitRecord& hit = places.PlaceHits[static_cast<std::size_t>(row + 1)];
    if (hit.HitKind == sorvela::kStationHit) {
      Require(endpoints.OriginLandmark == 0 && endpoints.OriginLine[1] == hit.HitLineIndex &&
                  endpoints.OriginStation[1] == hit.HitStationIndex,
              "a station hit picks its station");
    } else {
      Require(endpoints.OriginLandmark == hit.HitLandmarkIndex, "a landmark hit picks it");
    }
  }
  Require(!sorvela::ClickPlaceHitRow(endpoints, network, places, places.PlaceHitCount),
          "the row past the hits picks nothing");
}

void CompleteAndCheck(const sorvela::Network& network, std::string_view text) {
  const sorvela::PlaceNameIndex index = sorvela::MakePlaceNameIndex(network);
  const std::vector<std::string> offered = sorvela::CompletePlaceNames(index, text, 10);
  Require(offered.size() <= 10, "the completer keeps to its limit");
  for (const std::string& name : offered) {
    Require(sorvela::ResolvePlaceName(network, name).outcome != sorvela::ResolveOutcome::kUnknown,
            "an offered name names a place");
  }
  // A text resolves, by a name or a reading, to nothing, one place or a choice.
  const sorvela::PlaceResolution resolution = sorvela::ResolvePlaceName(network, text);
  Require(resolution.place.has_value() == (resolution.outcome == sorvela::ResolveOutcome::kFound),
          "a found text has its place");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const auto sample = [] {
    auto network = std::make_unique<sorvela::Network>();
    sorvela::fuzz::LoadSampleSet(*network);
    return network;
  }();

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts = sorvela::fuzz::SplitParts(bytes, 5);
  const std::string_view text = parts.front();
  const sorvela::Network* network = sample.get();
  std::unique_ptr<sorvela::Network> loaded;
  if (parts.size() > 1) {
    parts.erase(parts.begin());
    loaded = std::make_unique<sorvela::Network>();
    sorvela::fuzz::LoadSetAtStart(*loaded, parts);
    network = loaded.get();
  }

  // Two searches in a row, so that an overflowing one has earlier hits to keep.
  auto places = std::make_unique<sorvela::PlaceHitTable>();
  SearchAndCheck(*places, *network, text.substr(0, text.size() / 2));
  SearchAndCheck(*places, *network, text);
  CompleteAndCheck(*network, text);
  return 0;
}
