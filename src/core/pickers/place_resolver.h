// Typed place names: the place a rider's text names, and the names offered while typing one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/network_tables.h"
#include "core/pickers/endpoint_picking.h"
#include "core/pickers/endpoints.h"

namespace sorvela {

enum class PlaceKind : int8_t { kStation, kLandmark, kGroup };

// One end of a route as a text names it.
struct ResolvedPlace {
  PlaceKind kind = PlaceKind::kStation;
  int16_t landmark = 0;              // kLandmark
  std::vector<StationRef> stations;  // kStation: the one station; kGroup: every station
  std::string name;                  // a text that names exactly this place
  friend bool operator==(const ResolvedPlace&, const ResolvedPlace&) = default;
};

enum class ResolveOutcome : int8_t { kFound, kAmbiguous, kUnknown };

struct PlaceResolution {
  ResolveOutcome outcome = ResolveOutcome::kUnknown;
  std::optional<ResolvedPlace> place;  // kFound
  // kAmbiguous: each station of that name, named "name (operator line)" (QualifiedStationName).
  std::vector<ResolvedPlace> choices;
};

// Resolves, in this order, by exact names:
//   OPERATOR/LINE/STATION     that station
//   a landmark's name         that landmark (the first of that name)
//   a station's name          the one station of that name; several that one transfer point
//                             joins are a group, taken together as one endpoint's candidates;
//                             several it does not join are ambiguous
//   "name (operator line)"    that station, as the completer offers an ambiguous name
//   "name (n路線)"            that group of a name that holds several places
//   a name with kana folded   as the name it folds alike with (FoldKana), when only one does
// Several stations of one full or qualified name are ambiguous; anything else is unknown.
PlaceResolution ResolvePlaceName(const Network& network, std::string_view text);

// Every station a place stands for: its one, a group's all, a landmark's linked ones.
std::vector<StationRef> PlaceStations(const Network& network, const ResolvedPlace& place);

// "name (operator line)": a station told apart from others of its name.
std::string QualifiedStationName(const Network& network, int16_t line, int16_t station);

// Gives `place` to the endpoint PickState selects, as a pick from the pickers would: the
// station picker, the landmark picker under the landmark's name, or a group.
std::optional<EndpointCaption> PickPlace(Endpoints& endpoints, const Network& network,
                                         const ResolvedPlace& place);

// Gives the place a station is to the endpoint PickState selects, as a click on the station in
// the map means it: the group of its name that holds it (as its name typed would), else the one
// station.
std::optional<EndpointCaption> PickStationsPlace(Endpoints& endpoints, const Network& network,
                                                 int16_t line, int16_t station);

// Every name the completer offers for a loaded set, in table order: landmark names first, then
// each station name once (or, for stations that share a name unjoined, each qualified). Their
// folded forms are kept end to end, each followed by a NUL, so that a match is one scan.
struct PlaceNameIndex {
  std::vector<std::string> names;
  std::string folded;
  std::vector<std::size_t> starts;  // where each name's folded form begins in `folded`
};
PlaceNameIndex MakePlaceNameIndex(const Network& network);

// The names that begin with `typed`, then those that contain it elsewhere, ignoring the
// difference between full- and half-width katakana, ASCII letters and digits; at most `limit`.
std::vector<std::string> CompletePlaceNames(const PlaceNameIndex& index, std::string_view typed,
                                            std::size_t limit);

// What the completer offers for `typed`: the names that hold it (CompletePlaceNames), else the
// nearest names (NearestPlaceNames), so that a typo still offers what was meant.
std::vector<std::string> OfferPlaceNames(const PlaceNameIndex& index, std::string_view typed,
                                         std::size_t limit);

// The text a place name is compared by while typing: widths made one (FoldSpacesAndWidth), and
// the kana folded as FoldKana folds them.
std::string FoldForCompletion(std::string_view text);

// Kana as riders type them alike: ヶ and ヵ as ケ and カ, small kana as their large forms
// (ッ as ツ, ょ as よ). Everything else is kept.
std::string FoldKana(std::string_view text);

// The place names nearest to `text` by edit distance (characters inserted, removed or changed),
// nearest first and in table order among equals: the names that differ in at most a third of
// their characters (one at least), at most `limit`. For an unknown name, "did you mean".
std::vector<std::string> NearestPlaceNames(const Network& network, std::string_view text,
                                           std::size_t limit);
std::vector<std::string> NearestPlaceNames(const PlaceNameIndex& index, std::string_view text,
                                           std::size_t limit);

}  // namespace sorvela
