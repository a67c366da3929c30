// Naming an origin or destination on the command line: by indices, by full name, or by a text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/network/place.h"

namespace sorvela {

// The most candidates an error lists.
inline constexpr std::size_t kMaxListedCandidates = 10;

struct PlaceLookup {
  std::optional<Place> place;
  // Otherwise: why, in one line, and up to ten places it might have meant (PlaceText of each),
  // with how many there were in all.
  std::string error;
  std::vector<std::string> candidates;
  std::size_t candidateCount = 0;
};

// Resolves, in this order:
//   LINE:STATION        indices, as the line and station lists number them
//   @LANDMARK           an index, as the landmark list numbers it
//   a typed place name  as the route search window resolves it (ResolvePlaceName): a landmark's
//                       or a station's exact name (a group when one transfer point joins its
//                       stations), "name (operator line)", OPERATOR/LINE/STATION
//   any other text      the one station or landmark whose name contains it, by the place-name
//                       search's rule (exact characters, at any position)
// A text that matches nothing lists the places whose names contain it when spaces and width
// are ignored.
PlaceLookup ResolvePlace(const Network& network, std::string_view text);

// How a place is written on the command line, then its text: "3:5  operator  line  station",
// "@2  landmark", "1:1+2:1  新宿 (2路線)".
std::string PlaceText(const Network& network, const Place& place);

// Just the syntax: "3:5", "@2", or a group's stations "1:1+2:1".
std::string PlaceIndexText(const Place& place);

}  // namespace sorvela
