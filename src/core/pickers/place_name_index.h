// The names the route search window's boxes offer while a place is typed, made once for a set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/network_tables.h"

namespace sorvela {

// Every name the completer offers for a loaded set, in table order: landmark names first, then
// each station name once (or, for stations that share a name unjoined, each qualified). The
// names and their folded forms are each kept end to end, each followed by a NUL, so that a
// match is one scan over one buffer and the index is four blocks, however many names it holds.
struct PlaceNameIndex {
  std::string names;
  std::vector<uint32_t> nameStarts;  // where each name begins in `names`
  std::string folded;
  std::vector<uint32_t> starts;  // where each name's folded form begins in `folded`

  std::size_t size() const { return starts.size(); }
  std::string_view Name(std::size_t k) const;
};
PlaceNameIndex MakePlaceNameIndex(const Network& network);

// The names that begin with `typed`, then those that contain it elsewhere, ignoring the
// difference between full- and half-width katakana, ASCII letters and digits; at most `limit`.
std::vector<std::string> CompletePlaceNames(const PlaceNameIndex& index, std::string_view typed,
                                            std::size_t limit);

// The text a place name is compared by while typing: widths made one (FoldSpacesAndWidth).
std::string FoldForCompletion(std::string_view text);

}  // namespace sorvela
