// The names the route search window's boxes offer while a place is typed, made once for a set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/network_tables.h"

namespace sorvela {

// Every name the completer offers for a loaded set, in table order: landmark names first, then
// each station name once (or, for a name whose stations are several places, each group as
// "name (n路線)" and each station apart qualified by its line). Their folded forms are kept end to
// end, each followed by a NUL, so that a match is one scan over one buffer; each name's own text is
// kept once, with the line that qualifies it. Made once for each loaded set, in a few blocks
// however many names it holds.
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
  // The readings of the names, when the set has them: each name's kana and romaji as FoldReading
  // folds them, end to end and each followed by a NUL, once for all the entries of the name (they
  // follow one another): the first of them and how many there are.
  struct ReadEntries {
    uint32_t first = 0;
    uint32_t count = 0;
  };
  std::string readings;
  std::vector<uint32_t> readingStarts;
  std::vector<ReadEntries> readingEntries;

  std::size_t size() const { return entries.size(); }
  std::string Name(std::size_t k) const;
};
PlaceNameIndex MakePlaceNameIndex(const Network& network);

// The names that begin with `typed`, then those that contain it elsewhere, ignoring the
// difference between full- and half-width katakana, ASCII letters and digits; at most `limit`.
// A name whose reading (in hiragana, katakana or romaji) begins with or holds `typed` is found
// as well, after the names that hold it as it is written.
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
// their characters (one at least), at most `limit`; with the set's readings, the names whose
// reading is so near the text too (FoldReading). For an unknown name, "did you mean".
std::vector<std::string> NearestPlaceNames(const Network& network, std::string_view text,
                                           std::size_t limit);
std::vector<std::string> NearestPlaceNames(const PlaceNameIndex& index, std::string_view text,
                                           std::size_t limit);

}  // namespace sorvela
