// The content of a cached layout: the key of the set it was made for, and reading and writing
// the positions. Where the file lives is the caller's (the XDG cache directory).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/network_tables.h"
#include "map/map_geometry.h"

namespace sorvela {

// A digest of everything the graph is built from (names, order, loops, links) and of how it is
// laid out (the style and the engine), so that another set, the same set edited, or the other
// style gets a layout of its own.
uint64_t LayoutKey(const Network& network, std::string_view operatorName, MapStyle style,
                   LayoutEngine engine);

// "map-0123456789abcdef.layout"
std::string LayoutFileName(uint64_t key);

// The positions of a layout: every place's, and for a schematic one the corners along each edge
// of the graph (in the order of its edges); a force layout has none.
struct LaidOutPlaces {
  std::vector<MapPoint> placeAt;
  std::vector<std::vector<MapPoint>> bendsAlong;
  friend bool operator==(const LaidOutPlaces&, const LaidOutPlaces&) = default;
};

// A header line with the key and the counts, then the positions as 32-bit floats, then each
// edge's count of corners and the corners.
std::string FormatLayout(uint64_t key, const LaidOutPlaces& laidOut);
// How far from the origin a layout of `placeCount` places can reach, in its points: every place
// given the room of a long edge and a ring in a row, with room to spare. Positions beyond it
// were not made by a layout.
double MostLayoutCoordinate(std::size_t placeCount);
// The positions, when `content` was written for `key` and holds `placeCount` of them and the
// corners of `bentEdgeCount` edges (0 for a force layout), each finite and within
// MostLayoutCoordinate.
std::optional<LaidOutPlaces> ParseLayout(std::string_view content, uint64_t key,
                                         std::size_t placeCount, std::size_t bentEdgeCount = 0);

}  // namespace sorvela
