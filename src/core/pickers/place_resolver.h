// Typed place names: the place a rider's text names, and the names offered while typing one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/pickers/endpoint_picking.h"
#include "core/pickers/place_name_index.h"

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
// Several stations of one full or qualified name are ambiguous; anything else is unknown.
PlaceResolution ResolvePlaceName(const Network& network, std::string_view text);

// "name (operator line)": a station told apart from others of its name.
std::string QualifiedStationName(const Network& network, int16_t line, int16_t station);
// What follows the station's name in it: " (operator line)".
std::string StationQualifier(const LineRecord& line);

// Whether one transfer point holds every one of `stations` (and they fit one endpoint).
bool JoinedByOnePoint(const Network& network, std::span<const StationRef> stations);

// Gives `place` to the endpoint PickState selects, as a pick from the pickers would: the
// station picker, the landmark picker under the landmark's name, or a group.
std::optional<EndpointCaption> PickPlace(Endpoints& endpoints, const Network& network,
                                         const ResolvedPlace& place);

}  // namespace sorvela
