// The recent route searches by typed names: the list kept per user, and its file's text.
#include "core/pickers/recent_searches.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "core/pickers/place_resolver.h"
#include "core/text/number_parsing.h"
#include "core/window_texts.h"

namespace sorvela {
namespace {

// Turns recent searches into tab-separated text and back, and keeps, words and lists them in
// memory. FormatRecentSearches and ParseRecentSearches share the two name tables and the Escape
// and Unescape pair, so a change to one direction needs its match in the other, or saved lines are
// dropped on reading. No state is held here: the caller owns the vector, which RememberSearch
// changes in place. The first line of a text must equal this header exactly, so editing the header
// makes files already written read as empty.
constexpr std::string_view kHeader = "sorvela recent searches 1";
constexpr std::string_view kMissingNames = "（この路線網にない地名）";

constexpr std::array<std::pair<std::string_view, SearchKind>, 2> kKinds{
    {{"shortest", SearchKind::Shortest}, {"fewest-transfers", SearchKind::FewestTransfers}}};
constexpr std::array<std::pair<std::string_view, RouteMode>, 3> kModes{
    {{"single", RouteMode::Single},
     {"strong", RouteMode::StrongMultiple},
     {"weak", RouteMode::WeakMultiple}}};

template <typename T, std::size_t N>
std::string_view NameOf(const std::array<std::pair<std::string_view, T>, N>& names, T value) {
  // A value missing from the table is written under the first entry's name, so a new enumerator
  // without a row here would be saved as "shortest" or "single".
  for (const auto& [name, v] : names) {
    if (v == value) {
      return name;
    }
  }
  return names.front().first;
}

template <typename T, std::size_t N>
std::optional<T> ValueOf(const std::array<std::pair<std::string_view, T>, N>& names,
                         std::string_view text) {
  // The match is exact, case included; no match makes ParseLine drop the whole line.
  for (const auto& [name, v] : names) {
    if (name == text) {
      return v;
    }
  }
  return std::nullopt;
}

// The backslash is escaped too, so that a name holding a backslash and then a "t" does not come
// back as a tab. Going byte by byte suits UTF-8, whose multi-byte characters contain no ASCII
// bytes.
std::string Escape(std::string_view name) {
  std::string text;
  for (const char c : name) {
    if (c == '\\') {
      text += "\\\\";
    } else if (c == '\t') {
      text += "\\t";
    } else if (c == '\n') {
      text += "\\n";
    } else {
      text += c;
    }
  }
  return text;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      name += text[i];
      continue;
    }
    // Steps on to the character after the backslash; a backslash that ends the text has none, so
    // the name is refused.
    if (++i == text.size()) {
      return std::nullopt;
    }
    switch (text[i]) {
      case '\\':
        name += '\\';
        break;
      case 't':
        name += '\t';
        break;
      case 'n':
        name += '\n';
        break;
      default:
        return std::nullopt;
    }
  }
  return name;
}

// Empty fields are kept, so n tabs give n + 1 fields: "a", tab, tab, "b" gives "a", "" and "b".
// The views point into `line` and last only as long as its text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t from = 0;
  for (std::size_t at = line.find('\t'); at != std::string_view::npos; at = line.find('\t', from)) {
    fields.push_back(line.substr(from, at - from));
    from = at + 1;
  }
  fields.push_back(line.substr(from));
  return fields;
}

std::optional<RecentSearch> ParseLine(std::string_view line) {
  const std::vector<std::string_view> fields = SplitTabs(line);
  if (fields.size() != 5) {
    return std::nullopt;
  }
  const std::optional<SearchKind> kind = ValueOf(kKinds, fields[0]);
  const std::optional<RouteMode> mode = ValueOf(kModes, fields[1]);
  const std::optional<int> count = ParseNumber(fields[2]);
  std::optional<std::string> origin = Unescape(fields[3]);
  std::optional<std::string> destination = Unescape(fields[4]);
  // The presence tests come before the dereferences they guard, and the order must stay so.
  if (!kind || !mode || !count || *count < 0 || *count > 10 || !origin || !destination ||
      origin->empty() || destination->empty()) {
    return std::nullopt;
  }
  return RecentSearch{std::move(*origin), std::move(*destination), *kind, *mode,
                      static_cast<int16_t>(*count)};
}

}  // namespace

std::string FormatRecentSearches(const std::vector<RecentSearch>& searches) {
  std::string text(kHeader);
  text += '\n';
  // The cut at the limit takes entries off the end, which are the oldest.
  for (std::size_t k = 0; k < searches.size() && k < kMaxRecentSearches; ++k) {
    const RecentSearch& search = searches[k];
    text += std::string(NameOf(kKinds, search.kind)) + '\t' +
            std::string(NameOf(kModes, search.mode)) + '\t' + std::to_string(search.count) + '\t' +
            Escape(search.origin) + '\t' + Escape(search.destination) + '\n';
  }
  return text;
}

std::vector<RecentSearch> ParseRecentSearches(std::string_view text) {
  std::vector<RecentSearch> searches;
  std::size_t from = 0;
  bool first = true;
  while (from < text.size() && searches.size() < kMaxRecentSearches) {
    std::size_t end = text.find('\n', from);
    // A last line without a line break still counts; `from` then passes the end of the text and
    // the loop stops.
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view line = text.substr(from, end - from);
    // Drops the carriage return of a CRLF line ending, which would otherwise spoil the header
    // comparison and the last name.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    from = end + 1;
    if (first) {
      if (line != kHeader) {
        return searches;
      }
      first = false;
      continue;
    }
    if (std::optional<RecentSearch> search = ParseLine(line)) {
      searches.push_back(std::move(*search));
    }
  }
  return searches;
}

void RememberSearch(std::vector<RecentSearch>& searches, RecentSearch search) {
  // Equality covers all five fields, so the same two names with another count or mode stay as a
  // separate entry. `search` is a copy, so erasing cannot disturb it even when the caller passed
  // an element of the list.
  std::erase(searches, search);
  searches.insert(searches.begin(), std::move(search));
  if (searches.size() > kMaxRecentSearches) {
    searches.resize(kMaxRecentSearches);
  }
}

bool IsRunnable(const Network& network, const RecentSearch& search) {
  return ResolvePlaceName(network, search.origin).place.has_value() &&
         ResolvePlaceName(network, search.destination).place.has_value();
}

std::string RecentSearchRow(const Network& network, const RecentSearch& search) {
  const std::string_view kind =
      search.kind == SearchKind::Shortest ? kShortestRouteCaption : kFewestTransfersCaption;
  const std::string_view mode =
      search.mode == RouteMode::StrongMultiple ? kMultipleRoutesStrongCaption
      : search.mode == RouteMode::WeakMultiple ? kMultipleRoutesWeakCaption
                                               : kSingleRouteCaption;
  std::string row = search.origin + " → " + search.destination + "  " + std::string(kind) + " " +
                    std::string(mode) + " " + std::to_string(search.count);
  // Checked against the network passed in each time a row is made, so the same search can gain or
  // lose the note when another set is loaded.
  if (!IsRunnable(network, search)) {
    row += "  ";
    row += kMissingNames;
  }
  return row;
}

std::vector<std::string> RecentNames(const std::vector<RecentSearch>& searches) {
  std::vector<std::string> names;
  const auto add = [&](const std::string& name) {
    // A name keeps the place of its first appearance: A to B followed by B to C gives A, B, C.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(name);
    }
  };
  for (const RecentSearch& search : searches) {
    add(search.origin);
    add(search.destination);
  }
  return names;
}

}  // namespace sorvela
