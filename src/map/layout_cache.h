// The content of a cached layout: the key of the set it was made for, and reading and writing
// the positions. Where the file lives is the caller's (the XDG cache directory).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/network_tables.h"
#include "map/map_layout.h"

namespace sorvela {

// A digest of everything the graph is built from (names, order, loops, links) and of how it is
// laid out, so that another set, or the same set edited, gets a layout of its own.
uint64_t LayoutKey(const Network& network, std::string_view operatorName, LayoutEngine engine);

// "map-0123456789abcdef.layout"
std::string LayoutFileName(uint64_t key);

// A header line with the key and the count, then the positions as 32-bit floats.
std::string FormatLayout(uint64_t key, const std::vector<MapPoint>& placeAt);
// How far from the origin a layout of `placeCount` places can reach, in its points: every place
// given the room of a long edge and a ring in a row, with room to spare. Positions beyond it
// were not made by a layout.
double MostLayoutCoordinate(std::size_t placeCount);
// The positions, when `content` was written for `key` and holds `placeCount` of them, each
// finite and within MostLayoutCoordinate.
std::optional<std::vector<MapPoint>> ParseLayout(std::string_view content, uint64_t key,
                                                 std::size_t placeCount);

}  // namespace sorvela
