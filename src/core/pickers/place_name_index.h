// The names the route search window's boxes offer while a place is typed, made once for a set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/network_tables.h"

namespace sorvela {

// Every name the completer offers for a loaded set, in table order: landmark names first, then
// each station name once (or, for stations that share a name unjoined, each qualified by its
// line). Their folded forms are kept end to end, each followed by a NUL, so that a match is one
// scan over one buffer; each name's own text is kept once, with the line that qualifies it.
// Made once for each loaded set, in a few blocks however many names it holds.
struct PlaceNameIndex {
  struct Entry {
    uint32_t start = 0;   // where its name begins in `names`
    uint32_t length = 0;  // the name's bytes
    int16_t line = 0;     // the line whose qualifier follows it, or 0
  };
  std::string folded;
  std::vector<uint32_t> starts;  // where each name's folded form begins in `folded`
  std::vector<Entry> entries;
  std::string names;                    // the names' own texts, each once
  std::vector<std::string> qualifiers;  // for each line: " (operator line)"

  std::size_t size() const { return entries.size(); }
  std::string Name(std::size_t k) const;
};
PlaceNameIndex MakePlaceNameIndex(const Network& network);

// The names that begin with `typed`, then those that contain it elsewhere, ignoring the
// difference between full- and half-width katakana, ASCII letters and digits; at most `limit`.
std::vector<std::string> CompletePlaceNames(const PlaceNameIndex& index, std::string_view typed,
                                            std::size_t limit);

// The text a place name is compared by while typing: widths made one (FoldSpacesAndWidth).
std::string FoldForCompletion(std::string_view text);

}  // namespace sorvela
