// The completer's names: one pass over the tables into flat buffers, and matching on each key.
#include "core/pickers/place_name_index.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "core/pickers/place_resolver.h"
#include "core/text/width_folding.h"

namespace sorvela {
namespace {

// Most names hold no space and nothing of the two widths (both lie in U+FF01..U+FF9F, UTF-8
// lead bytes EF BC..EF BE): those fold to themselves, without decoding.
bool FoldsToItself(std::string_view text) {
  return text.find_first_of(" \t\xEF") == std::string_view::npos &&
         text.find("\xE3\x80\x80") == std::string_view::npos;
}

void AppendFolded(std::string& out, std::string_view text) {
  if (FoldsToItself(text)) {
    out.append(text);
  } else {
    out += FoldSpacesAndWidth(text);
  }
}

// The station names of a set, each numbered once in the order it is first met, with the
// stations of each number listed together, in table order: flat arrays and an open-addressed
// table, no block per name.
class StationNames {
 public:
  explicit StationNames(const Network& network) {
    std::size_t total = 0;
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      total += static_cast<std::size_t>(network.Lines[static_cast<std::size_t>(l)].StationCount);
    }
    std::size_t capacity = 64;
    while (capacity < 2 * total) {
      capacity *= 2;
    }
    slots_.assign(capacity, 0);
    std::vector<uint32_t> numberOf;
    numberOf.reserve(total);
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
      for (int16_t s = 1; s <= line.StationCount; ++s) {
        numberOf.push_back(Number(line.StationName[static_cast<std::size_t>(s)].view()));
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
  std::string_view Name(std::size_t number) const { return names_[number]; }
  std::span<const StationRef> Stations(std::size_t number) const {
    return std::span<const StationRef>(stations_).subspan(first_[number],
                                                          first_[number + 1] - first_[number]);
  }

 private:
  uint32_t Number(std::string_view name) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>{}(name)&mask;; slot = (slot + 1) & mask) {
      if (slots_[slot] == 0) {
        names_.push_back(name);
        slots_[slot] = static_cast<uint32_t>(names_.size());
        return slots_[slot] - 1;
      }
      if (names_[slots_[slot] - 1] == name) {
        return slots_[slot] - 1;
      }
    }
  }

  std::vector<uint32_t> slots_;  // a number + 1, or 0 for a free slot
  std::vector<std::string_view> names_;
  std::vector<uint32_t> first_;  // where each number's stations begin in stations_
  std::vector<StationRef> stations_;
};

// Each line's qualifier (" (operator line)"), plain and folded, made once per line, and a
// number for each distinct one: two lines of one operator and name qualify alike.
struct LineQualifiers {
  explicit LineQualifiers(const Network& network)
      : plain(static_cast<std::size_t>(network.LineCount) + 1),
        folded(plain.size()),
        number(plain.size(), 0) {
    std::unordered_map<std::string, uint16_t> numbers;
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      const auto k = static_cast<std::size_t>(l);
      plain[k] = StationQualifier(network.Lines[k]);
      AppendFolded(folded[k], plain[k]);
      number[k] =
          numbers.try_emplace(plain[k], static_cast<uint16_t>(numbers.size())).first->second;
    }
  }
  std::vector<std::string> plain;
  std::vector<std::string> folded;
  std::vector<uint16_t> number;
};

class IndexWriter {
 public:
  explicit IndexWriter(PlaceNameIndex& index) : index_(index) {}

  void Add(std::string_view name, std::string_view qualifier, std::string_view foldedName,
           std::string_view foldedQualifier) {
    index_.nameStarts.push_back(static_cast<uint32_t>(index_.names.size()));
    index_.names.append(name).append(qualifier).push_back('\0');
    index_.starts.push_back(static_cast<uint32_t>(index_.folded.size()));
    index_.folded.append(foldedName).append(foldedQualifier).push_back('\0');
  }

 private:
  PlaceNameIndex& index_;
};

}  // namespace

std::string_view PlaceNameIndex::Name(std::size_t k) const {
  const std::size_t begin = nameStarts[k];
  const std::size_t end = k + 1 < nameStarts.size() ? nameStarts[k + 1] : names.size();
  return std::string_view(names).substr(begin, end - begin - 1);
}

std::string FoldForCompletion(std::string_view text) {
  std::string folded;
  AppendFolded(folded, text);
  return folded;
}

PlaceNameIndex MakePlaceNameIndex(const Network& network) {
  PlaceNameIndex index;
  IndexWriter writer(index);
  std::string folded;
  // A station named as a landmark is offered once: the name resolves to the landmark.
  std::unordered_set<std::string_view> landmarkNames;
  for (int16_t m = 1; m <= network.LandmarkCount; ++m) {
    const std::string_view name = network.Landmarks[static_cast<std::size_t>(m)].LandmarkName;
    if (landmarkNames.insert(name).second) {
      folded.clear();
      AppendFolded(folded, name);
      writer.Add(name, {}, folded, {});
    }
  }
  const StationNames stations(network);
  const LineQualifiers qualifiers(network);
  index.names.reserve(index.names.size() + stations.size() * 16);
  index.folded.reserve(index.folded.size() + stations.size() * 16);
  index.nameStarts.reserve(index.nameStarts.size() + stations.size());
  index.starts.reserve(index.starts.size() + stations.size());
  // Which name last took each qualifier: two stations of one name on one line read alike, and
  // one of them is offered.
  std::vector<std::size_t> qualifiedFor(qualifiers.plain.size(), stations.size());
  for (std::size_t n = 0; n < stations.size(); ++n) {
    const std::string_view name = stations.Name(n);
    if (landmarkNames.contains(name)) {
      continue;
    }
    folded.clear();
    AppendFolded(folded, name);
    const std::span<const StationRef> named = stations.Stations(n);
    if (named.size() == 1 || JoinedByOnePoint(network, named)) {
      writer.Add(name, {}, folded, {});
      continue;
    }
    for (const StationRef& ref : named) {
      const auto line = static_cast<std::size_t>(ref.line);
      std::size_t& last = qualifiedFor[qualifiers.number[line]];
      if (last != n) {
        last = n;
        writer.Add(name, qualifiers.plain[line], folded, qualifiers.folded[line]);
      }
    }
  }
  return index;
}

std::vector<std::string> CompletePlaceNames(const PlaceNameIndex& index, std::string_view typed,
                                            std::size_t limit) {
  std::vector<std::string> matches;
  const std::string wanted = FoldForCompletion(typed);
  // A NUL would match across the end of a name.
  if (wanted.empty() || wanted.find('\0') != std::string::npos) {
    return matches;
  }
  // memmem, not find: glibc's is a two-way search that skips ahead, where find tests each place
  // the first byte occurs, and the lead bytes of kanji recur throughout the names.
  const std::string_view all = index.folded;
  const auto findFrom = [&](std::size_t from) {
    const void* hit = ::memmem(all.data() + from, all.size() - from, wanted.data(), wanted.size());
    return hit == nullptr ? std::string_view::npos
                          : static_cast<std::size_t>(static_cast<const char*>(hit) - all.data());
  };
  std::vector<std::size_t> inside;
  for (std::size_t at = findFrom(0); at != std::string_view::npos && matches.size() < limit;) {
    const auto next = std::upper_bound(index.starts.begin(), index.starts.end(), at);
    const auto k = static_cast<std::size_t>(next - index.starts.begin()) - 1;
    if (at == index.starts[k]) {
      matches.emplace_back(index.Name(k));
    } else if (inside.size() < limit) {
      inside.push_back(k);
    }
    // On to the next name: one match for each.
    at = next == index.starts.end() ? std::string_view::npos : findFrom(*next);
  }
  for (std::size_t k = 0; k < inside.size() && matches.size() < limit; ++k) {
    matches.emplace_back(index.Name(inside[k]));
  }
  return matches;
}

}  // namespace sorvela
