// Typed place names: the place a rider's text names, and the names offered while typing one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/network/place.h"
#include "core/pickers/endpoint_picking.h"
#include "core/pickers/place_name_index.h"

namespace sorvela {

enum class PlaceKind : int8_t { kStation, kLandmark, kGroup };

// Which of the three a place is.
PlaceKind KindOf(const Place& place);

// One end of a route as a text names it.
struct ResolvedPlace {
  Place place;
  std::string name;  // a text that names exactly this place
  friend bool operator==(const ResolvedPlace&, const ResolvedPlace&) = default;
};

// The place a resolved text names, without the text.
inline const Place& AsPlace(const ResolvedPlace& resolved) {
  return resolved.place;
}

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
//   a name's reading          kana or romaji, as the set's reading file gives it (IsReadAs): the
//                             place of that name; readings of several names are ambiguous
// Several stations of one full or qualified name are ambiguous; anything else is unknown.
PlaceResolution ResolvePlaceName(const Network& network, std::string_view text);

// "name (operator line)": a station told apart from others of its name.
std::string QualifiedStationName(const Network& network, int16_t line, int16_t station);
// What follows the station's name in it: " (operator line)".
std::string StationQualifier(const LineRecord& line);

// Gives `place` to the endpoint PickState selects, as a pick from the pickers would: the
// station picker, the landmark picker under the landmark's name, or a group.
std::optional<EndpointCaption> PickPlace(Endpoints& endpoints, const Network& network,
                                         const Place& place);
std::optional<EndpointCaption> PickPlace(Endpoints& endpoints, const Network& network,
                                         const ResolvedPlace& place);

struct PickedEnds {
  std::optional<EndpointCaption> origin;
  std::optional<EndpointCaption> destination;
  FrameColours colours;  // of the origin/destination window afterwards
};

// Sets both endpoints to places, as the window's labels and two picks would: the origin, then
// the destination. PickState is left at 2.
PickedEnds PickEnds(Endpoints& endpoints, const Network& network, const Place& origin,
                    const Place& destination);

// Gives the place a station is to the endpoint PickState selects, as a click on the station in
// the map means it: the group of its name that holds it (as its name typed would), else the one
// station.
std::optional<EndpointCaption> PickStationsPlace(Endpoints& endpoints, const Network& network,
                                                 int16_t line, int16_t station);

// The places the stations of one name are (see the resolver's rule): a group per place that
// holds several of them, largest first, then the single stations, each in table order.
std::vector<std::vector<StationRef>> SameNamedPlaces(const Network& network,
                                                     const std::vector<StationRef>& stations);

// "name (n路線)": a group of same-named stations told apart from the other places of its name.
std::string GroupName(const Network& network, const std::vector<StationRef>& group);

}  // namespace sorvela
