// The completer's names: one pass over the tables into flat buffers, and matching on each key.
#include "core/pickers/place_name_index.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "core/pickers/place_resolver.h"
#include "core/pickers/reading_folding.h"
#include "core/text/utf8.h"
#include "core/text/width_folding.h"

namespace sorvela {
namespace {

// The large kana of a small one, ヶ and ヵ as the ケ and カ they are read as; any other code point
// as it is.
char32_t LargeKana(char32_t c) {
  switch (c) {
    case U'ヶ':
      return U'ケ';
    case U'ヵ':
      return U'カ';
    case U'ゕ':
      return U'か';
    case U'ゖ':
      return U'け';
    case U'っ':
      return U'つ';
    case U'ッ':
      return U'ツ';
    case U'ゎ':
      return U'わ';
    case U'ヮ':
      return U'ワ';
    default:
      break;
  }
  const bool smallVowel = (c >= U'ぁ' && c <= U'ぉ') || (c >= U'ァ' && c <= U'ォ');
  const bool smallY =
      c == U'ゃ' || c == U'ゅ' || c == U'ょ' || c == U'ャ' || c == U'ュ' || c == U'ョ';
  // Each small kana sits just before its large one; the vowels alternate small and large.
  if ((smallVowel && (c - U'ぁ') % 2 == 0 && c <= U'ぉ') ||
      (smallVowel && c >= U'ァ' && (c - U'ァ') % 2 == 0) || smallY) {
    return c + 1;
  }
  return c;
}

std::u32string CodePoints(std::string_view text) {
  std::u32string points;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, at);
    points.push_back(Utf8CodePoint(text.substr(at, length)));
    at += length;
  }
  return points;
}

// Levenshtein's distance, one row at a time.
std::size_t EditDistance(const std::u32string& a, const std::u32string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Most names hold no space and nothing of the two widths (both lie in U+FF01..U+FF9F, UTF-8
// lead bytes EF BC..EF BE): those fold to themselves, without decoding.
bool FoldsToItself(std::string_view text) {
  // One pass over the bytes: names are short, and a search for each byte would pass them thrice.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == ' ' || byte == '\t' || byte == 0xEF) {
      return false;
    }
    if (byte == 0xE3 && text.substr(i, 3) == "\xE3\x80\x80") {
      return false;
    }
  }
  return true;
}

// Whether `text` may hold a kana that FoldKana changes: kana are led by E3 81..E3 83.
bool MayHoldKana(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\xE3' && (text[i + 1] >= '\x81' && text[i + 1] <= '\x83')) {
      return true;
    }
  }
  return false;
}

void AppendFolded(std::string& out, std::string_view text) {
  if (FoldsToItself(text)) {
    out += MayHoldKana(text) ? FoldKana(text) : std::string(text);
  } else {
    out += FoldKana(FoldSpacesAndWidth(text));
  }
}

// The station names of a set, each numbered once in the order it is first met, with the
// stations of each number listed together, in table order: flat arrays and an open-addressed
// table that keeps each name's hash, no block per name.
class StationNames {
 public:
  explicit StationNames(const Network& network) {
    std::size_t total = 0;
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      total += static_cast<std::size_t>(network.Lines[static_cast<std::size_t>(l)].StationCount);
    }
    // Three quarters full at most: the table is the one part read at random, and a smaller one
    // stays in the cache.
    std::size_t capacity = 64;
    while (capacity * 3 < total * 4) {
      capacity *= 2;
    }
    slots_.assign(capacity, Slot{});
    names_.reserve(total);
    std::vector<uint32_t> numberOf;
    numberOf.reserve(total);
    // A line's names hashed first and their slots fetched ahead, so that the table's cache
    // misses overlap instead of coming one after another.
    std::vector<std::size_t> hashes;
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
      hashes.resize(static_cast<std::size_t>(std::max<int16_t>(line.StationCount, 0)) + 1);
      for (int16_t s = 1; s <= line.StationCount; ++s) {
        const auto k = static_cast<std::size_t>(s);
        hashes[k] = std::hash<std::string_view>{}(line.StationName[k].view());
        __builtin_prefetch(&slots_[hashes[k] & (slots_.size() - 1)]);
      }
      for (int16_t s = 1; s <= line.StationCount; ++s) {
        const auto k = static_cast<std::size_t>(s);
        numberOf.push_back(Number(line.StationName[k].view(), hashes[k]));
      }
    }
    // Each number's stations together: a counting sort of the stations by number.
    first_.assign(names_.size() + 1, 0);
    for (const uint32_t number : numberOf) {
      ++first_[number + 1];
    }
    for (std::size_t k = 1; k < first_.size(); ++k) {
      first_[k] += first_[k - 1];
    }
    stations_.resize(total);
    std::vector<uint32_t> next(first_.begin(), first_.end() - 1);
    std::size_t at = 0;
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      for (int16_t s = 1; s <= network.Lines[static_cast<std::size_t>(l)].StationCount; ++s) {
        stations_[next[numberOf[at++]]++] = StationRef{l, s};
      }
    }
  }

  std::size_t size() const { return names_.size(); }
  std::size_t StationCount() const { return stations_.size(); }
  std::string_view Name(std::size_t number) const { return names_[number]; }
  std::span<const StationRef> Stations(std::size_t number) const {
    return std::span<const StationRef>(stations_).subspan(first_[number],
                                                          first_[number + 1] - first_[number]);
  }

  // The number of `name`, if a station has it.
  std::optional<uint32_t> Find(std::string_view name) const {
    const std::size_t hash = std::hash<std::string_view>{}(name);
    const auto shortHash = static_cast<uint32_t>(hash >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask; slots_[slot].number != 0; slot = (slot + 1) & mask) {
      const Slot& entry = slots_[slot];
      if (entry.hash == shortHash && names_[entry.number - 1] == name) {
        return entry.number - 1;
      }
    }
    return std::nullopt;
  }

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t number = 0;  // a number + 1, or 0 for a free slot
  };

  uint32_t Number(std::string_view name, std::size_t hash) {
    const auto shortHash = static_cast<uint32_t>(hash >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      Slot& entry = slots_[slot];
      if (entry.number == 0) {
        names_.push_back(name);
        entry = {shortHash, static_cast<uint32_t>(names_.size())};
        return entry.number - 1;
      }
      if (entry.hash == shortHash && names_[entry.number - 1] == name) {
        return entry.number - 1;
      }
    }
  }

  std::vector<Slot> slots_;
  std::vector<std::string_view> names_;
  std::vector<uint32_t> first_;  // where each number's stations begin in stations_
  std::vector<StationRef> stations_;
};

// What the index will hold, chosen first so that its buffers are sized once.
struct Offered {
  std::string_view name;
  std::string_view read;      // the station or landmark name whose readings it takes
  int16_t line = 0;           // qualified by this line, or 0
  bool foldsToItself = true;  // found while the buffers are sized
};

// `captions` keeps the texts of the groups offered ("新宿 (13路線)"), which no table holds.
std::vector<Offered> ChooseNames(const Network& network, const std::vector<std::string>& qualifiers,
                                 std::deque<std::string>& captions) {
  std::vector<Offered> offered;
  std::unordered_set<std::string_view> landmarkNames;
  // A station named as a landmark is offered once: the name resolves to the landmark.
  for (int16_t m = 1; m <= network.LandmarkCount; ++m) {
    const std::string_view name = network.Landmarks[static_cast<std::size_t>(m)].LandmarkName;
    if (landmarkNames.insert(name).second) {
      offered.push_back({name, name, 0, true});
    }
  }
  const StationNames stations(network);
  offered.reserve(offered.size() + stations.StationCount());
  std::vector<bool> landmarkNamed(stations.size(), false);
  for (const std::string_view name : landmarkNames) {
    if (const std::optional<uint32_t> number = stations.Find(name)) {
      landmarkNamed[*number] = true;
    }
  }
  // A number for each distinct qualifier: two lines of one operator and name qualify alike.
  std::unordered_map<std::string_view, std::size_t> qualifierNumbers;
  std::vector<std::size_t> qualifierOf(qualifiers.size(), 0);
  for (std::size_t l = 1; l < qualifiers.size(); ++l) {
    qualifierOf[l] =
        qualifierNumbers.try_emplace(qualifiers[l], qualifierNumbers.size()).first->second;
  }
  // Which name last took each qualifier: two stations of one name on one line read alike, and
  // one of them is offered.
  std::vector<std::size_t> qualifiedFor(qualifiers.size(), stations.size());
  for (std::size_t n = 0; n < stations.size(); ++n) {
    const std::string_view name = stations.Name(n);
    if (landmarkNamed[n]) {
      continue;
    }
    const std::span<const StationRef> named = stations.Stations(n);
    if (named.size() == 1) {
      offered.push_back({name, name, 0, true});
      continue;
    }
    const std::vector<std::vector<StationRef>> places =
        SameNamedPlaces(network, std::vector<StationRef>(named.begin(), named.end()));
    if (places.size() == 1) {
      offered.push_back({name, name, 0, true});
      continue;
    }
    for (const std::vector<StationRef>& place : places) {
      if (place.size() >= 2) {
        captions.push_back(GroupName(network, place));
        offered.push_back({captions.back(), name, 0, true});
        continue;
      }
      const StationRef& ref = place.front();
      std::size_t& last = qualifiedFor[qualifierOf[static_cast<std::size_t>(ref.line)]];
      if (last != n) {
        last = n;
        offered.push_back({name, name, ref.line, true});
      }
    }
  }
  return offered;
}

// Each entry's readings, after the names: what FoldReading makes of their kana and romaji.
void AddReadings(PlaceNameIndex& index, const std::vector<NameReading>& readings,
                 const std::vector<Offered>& offered) {
  if (readings.empty()) {
    return;
  }
  std::unordered_map<std::string_view, std::vector<std::string>> keysOf;
  for (const NameReading& reading : readings) {
    std::vector<std::string>& keys = keysOf[reading.name];
    for (const std::string_view text :
         {std::string_view(reading.kana), std::string_view(reading.romaji)}) {
      std::string key = FoldReading(text);
      if (!key.empty() && key.find('\0') == std::string::npos &&
          std::find(keys.begin(), keys.end(), key) == keys.end()) {
        keys.push_back(std::move(key));
      }
    }
  }
  // The entries of one name follow one another: its keys once for all of them.
  for (std::size_t first = 0; first < offered.size();) {
    std::size_t end = first + 1;
    while (end < offered.size() && offered[end].read.data() == offered[first].read.data()) {
      ++end;
    }
    if (const auto at = keysOf.find(offered[first].read); at != keysOf.end()) {
      for (const std::string& key : at->second) {
        index.readingStarts.push_back(static_cast<uint32_t>(index.readings.size()));
        index.readingEntries.push_back(
            {static_cast<uint32_t>(first), static_cast<uint32_t>(end - first)});
        index.readings += key;
        index.readings.push_back('\0');
      }
    }
    first = end;
  }
}

// The keys of `keys` (each followed by a NUL, beginning at `starts`) that begin with `wanted`,
// then those that hold it elsewhere, one hit for each key, as many of each as `limit`.
struct KeyHits {
  std::vector<std::size_t> starting;
  std::vector<std::size_t> inside;
};
KeyHits FindInKeys(std::string_view keys, const std::vector<uint32_t>& starts,
                   std::string_view wanted, std::size_t limit) {
  // memmem, not find: glibc's is a two-way search that skips ahead, where find tests each place
  // the first byte occurs, and the lead bytes of kanji recur throughout the names.
  const auto findFrom = [&](std::size_t from) {
    const void* hit =
        ::memmem(keys.data() + from, keys.size() - from, wanted.data(), wanted.size());
    return hit == nullptr ? std::string_view::npos
                          : static_cast<std::size_t>(static_cast<const char*>(hit) - keys.data());
  };
  KeyHits hits;
  for (std::size_t at = keys.empty() ? std::string_view::npos : findFrom(0);
       at != std::string_view::npos && hits.starting.size() < limit;) {
    const auto next = std::upper_bound(starts.begin(), starts.end(), at);
    const auto k = static_cast<std::size_t>(next - starts.begin()) - 1;
    if (at == starts[k]) {
      hits.starting.push_back(k);
    } else if (hits.inside.size() < limit) {
      hits.inside.push_back(k);
    }
    // On to the next key: one hit for each.
    at = next == starts.end() ? std::string_view::npos : findFrom(*next);
  }
  return hits;
}

}  // namespace

std::string PlaceNameIndex::Name(std::size_t k) const {
  const Entry& entry = entries[k];
  std::string name = names.substr(entry.start, entry.length);
  if (entry.line > 0) {
    name += qualifiers[static_cast<std::size_t>(entry.line)];
  }
  return name;
}

std::string FoldForCompletion(std::string_view text) {
  std::string folded;
  AppendFolded(folded, text);
  return folded;
}

PlaceNameIndex MakePlaceNameIndex(const Network& network) {
  PlaceNameIndex index;
  index.qualifiers.resize(static_cast<std::size_t>(network.LineCount) + 1);
  std::vector<std::string> foldedQualifiers(index.qualifiers.size());
  for (std::size_t l = 1; l < index.qualifiers.size(); ++l) {
    index.qualifiers[l] = StationQualifier(network.Lines[l]);
    AppendFolded(foldedQualifiers[l], index.qualifiers[l]);
  }
  std::deque<std::string> captions;
  std::vector<Offered> offered = ChooseNames(network, index.qualifiers, captions);

  // Each name's text once: a qualified name follows the same name, or its other qualifications.
  const auto again = [&](std::size_t k) {
    return k > 0 && offered[k].name.data() == offered[k - 1].name.data();
  };
  std::size_t foldedBytes = 0;
  std::size_t nameBytes = 0;
  std::size_t foldedName = 0;
  for (std::size_t k = 0; k < offered.size(); ++k) {
    if (!again(k)) {
      nameBytes += offered[k].name.size();
      offered[k].foldsToItself = FoldsToItself(offered[k].name) && !MayHoldKana(offered[k].name);
      foldedName = offered[k].foldsToItself ? offered[k].name.size()
                                            : FoldForCompletion(offered[k].name).size();
    }
    foldedBytes +=
        foldedName + 1 + foldedQualifiers[static_cast<std::size_t>(offered[k].line)].size();
  }
  index.folded.reserve(foldedBytes);
  index.names.reserve(nameBytes);
  index.starts.reserve(offered.size());
  index.entries.reserve(offered.size());
  std::string_view folded;
  for (std::size_t k = 0; k < offered.size(); ++k) {
    const Offered& name = offered[k];
    const auto start = static_cast<uint32_t>(index.folded.size());
    if (again(k)) {
      index.folded.append(folded);
    } else {
      index.names.append(name.name);
      if (name.foldsToItself) {
        index.folded.append(name.name);
      } else {
        AppendFolded(index.folded, name.name);
      }
    }
    folded = std::string_view(index.folded).substr(start);
    index.entries.push_back({static_cast<uint32_t>(index.names.size() - name.name.size()),
                             static_cast<uint32_t>(name.name.size()), name.line});
    index.starts.push_back(start);
    index.folded += foldedQualifiers[static_cast<std::size_t>(name.line)];
    index.folded.push_back('\0');
  }
  AddReadings(index, network.nameReadings.readings, offered);
  return index;
}

std::string FoldKana(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, at);
    const std::string_view character = text.substr(at, length);
    at += length;
    // Kana are three bytes led by E3 81..E3 83; anything else is copied as it is.
    if (length != 3 || character[0] != '\xE3') {
      folded += character;
      continue;
    }
    const char32_t large = LargeKana(Utf8CodePoint(character));
    AppendUtf8(folded, large);
  }
  return folded;
}

std::vector<std::string> NearestPlaceNames(const PlaceNameIndex& index, std::string_view text,
                                           std::size_t limit) {
  if (limit == 0) {
    return {};
  }
  std::vector<std::pair<std::size_t, std::size_t>> near;  // distance, index
  // Each key of `keys` within a third of the text's characters (one at least) of `folded`.
  const auto nearKeys = [&](const std::string& folded, std::string_view keys,
                            const std::vector<uint32_t>& starts, const auto& addEntries) {
    const std::u32string wanted = CodePoints(folded);
    if (wanted.empty()) {
      return;
    }
    const std::size_t most = std::max<std::size_t>(1, wanted.size() / 3);
    for (std::size_t k = 0; k < starts.size(); ++k) {
      const std::size_t begin = starts[k];
      const std::size_t end = keys.find('\0', begin);
      const std::u32string name = CodePoints(keys.substr(begin, end - begin));
      const std::size_t gap =
          name.size() > wanted.size() ? name.size() - wanted.size() : wanted.size() - name.size();
      if (gap > most) {
        continue;
      }
      const std::size_t distance = EditDistance(wanted, name);
      if (distance > 0 && distance <= most) {
        addEntries(distance, k);
      }
    }
  };
  nearKeys(FoldForCompletion(text), index.folded, index.starts,
           [&](std::size_t distance, std::size_t k) { near.emplace_back(distance, k); });
  // A reading mistyped offers its name too (shinjku offers 新宿).
  if (!index.readings.empty()) {
    nearKeys(FoldReading(text), index.readings, index.readingStarts,
             [&](std::size_t distance, std::size_t key) {
               const PlaceNameIndex::ReadEntries& entries = index.readingEntries[key];
               for (uint32_t k = 0; k < entries.count; ++k) {
                 near.emplace_back(distance, entries.first + k);
               }
             });
  }
  // Nearest first, in table order among equals; each name once, at its nearest.
  std::sort(near.begin(), near.end());
  std::vector<std::string> names;
  std::vector<std::size_t> taken;
  for (std::size_t k = 0; k < near.size() && names.size() < limit; ++k) {
    if (std::find(taken.begin(), taken.end(), near[k].second) == taken.end()) {
      taken.push_back(near[k].second);
      names.push_back(index.Name(near[k].second));
    }
  }
  return names;
}

std::vector<std::string> OfferPlaceNames(const PlaceNameIndex& index, std::string_view typed,
                                         std::size_t limit) {
  std::vector<std::string> names = CompletePlaceNames(index, typed, limit);
  return names.empty() ? NearestPlaceNames(index, typed, limit) : names;
}

std::vector<std::string> NearestPlaceNames(const Network& network, std::string_view text,
                                           std::size_t limit) {
  return NearestPlaceNames(MakePlaceNameIndex(network), text, limit);
}

std::vector<std::string> CompletePlaceNames(const PlaceNameIndex& index, std::string_view typed,
                                            std::size_t limit) {
  std::vector<std::string> matches;
  const std::string wanted = FoldForCompletion(typed);
  // A NUL would match across the end of a name.
  if (wanted.empty() || wanted.find('\0') != std::string::npos) {
    return matches;
  }
  const KeyHits named = FindInKeys(index.folded, index.starts, wanted, limit);
  KeyHits read;
  if (!index.readings.empty()) {
    const KeyHits keys = FindInKeys(index.readings, index.readingStarts, FoldReading(typed), limit);
    // Each key read stands for every entry of its name.
    const auto entriesOf = [&](const std::vector<std::size_t>& hits,
                               std::vector<std::size_t>& out) {
      for (const std::size_t hit : hits) {
        const PlaceNameIndex::ReadEntries& entries = index.readingEntries[hit];
        for (uint32_t k = 0; k < entries.count && out.size() < limit; ++k) {
          out.push_back(entries.first + k);
        }
      }
    };
    entriesOf(keys.starting, read.starting);
    entriesOf(keys.inside, read.inside);
  }
  // Names as written first, then as read; each name once.
  std::vector<std::size_t> taken;
  const std::vector<std::size_t>* const order[] = {&named.starting, &read.starting, &named.inside,
                                                   &read.inside};
  for (const std::vector<std::size_t>* hits : order) {
    for (const std::size_t k : *hits) {
      if (taken.size() < limit && std::find(taken.begin(), taken.end(), k) == taken.end()) {
        taken.push_back(k);
      }
    }
  }
  matches.reserve(taken.size());
  for (const std::size_t k : taken) {
    matches.push_back(index.Name(k));
  }
  return matches;
}

}  // namespace sorvela
