// The recent route searches by typed names: the list kept per user, and its file's text.
#include "core/pickers/recent_searches.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "core/pickers/place_resolver.h"
#include "core/text/date_time_text.h"
#include "core/text/number_parsing.h"
#include "core/window_texts.h"

namespace sorvela {
namespace {

constexpr std::string_view kHeader = "sorvela recent searches 3";
// The earlier versions, still read so that an update loses no searches: the first without the
// via name, the second without the time and the conditions.
constexpr std::string_view kHeaderWithoutVia = "sorvela recent searches 1";
constexpr std::string_view kHeaderWithoutConditions = "sorvela recent searches 2";
constexpr std::string_view kUntimed = "-";
constexpr std::string_view kNow = "now";
constexpr std::string_view kMissingNames = "（この路線網にない地名）";

constexpr std::array<std::pair<std::string_view, SearchKind>, 2> kKinds{
    {{"shortest", SearchKind::Shortest}, {"fewest-transfers", SearchKind::FewestTransfers}}};
constexpr std::array<std::pair<std::string_view, RouteMode>, 3> kModes{
    {{"single", RouteMode::Single},
     {"strong", RouteMode::StrongMultiple},
     {"weak", RouteMode::WeakMultiple}}};
constexpr std::array<std::pair<std::string_view, TimeMode>, 2> kTimeModes{
    {{"depart", TimeMode::kDepartAt}, {"arrive", TimeMode::kArriveBy}}};
constexpr std::array<std::pair<std::string_view, ConditionPlace::Kind>, 3> kPlaceKinds{
    {{"name", ConditionPlace::Kind::kStationName},
     {"station", ConditionPlace::Kind::kStation},
     {"landmark", ConditionPlace::Kind::kLandmark}}};
constexpr std::array<std::pair<std::string_view, RouteOrder>, 2> kOrders{
    {{"transfers", RouteOrder::kTransfersThenStops}, {"stops", RouteOrder::kStopsThenTransfers}}};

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

std::string TimeField(const std::optional<QueryTime>& time) {
  if (!time) {
    return std::string(kUntimed);
  }
  return std::string(NameOf(kTimeModes, time->mode)) + " " +
         (time->now ? std::string(kNow) : DateTimeText(time->date, time->seconds));
}

// The time field: none for "-", nothing at all (no search) for what is no time.
std::optional<std::optional<QueryTime>> ParseTime(std::string_view field) {
  if (field == kUntimed) {
    return std::optional<QueryTime>();
  }
  const std::size_t space = field.find(' ');
  if (space == std::string_view::npos) {
    return std::nullopt;
  }
  const std::optional<TimeMode> mode = ValueOf(kTimeModes, field.substr(0, space));
  if (!mode) {
    return std::nullopt;
  }
  const std::string_view rest = field.substr(space + 1);
  if (rest == kNow) {
    return std::optional<QueryTime>(QueryTime{*mode, true, {}, 0});
  }
  const std::optional<DateTime> fixed = ParseDateTime(rest);
  if (!fixed) {
    return std::nullopt;
  }
  return std::optional<QueryTime>(QueryTime{*mode, false, fixed->date, fixed->seconds});
}

void AddPlaceFields(std::vector<std::string>& fields, std::string_view key,
                    const std::vector<NamedPlace>& places) {
  for (const NamedPlace& place : places) {
    fields.emplace_back(key);
    fields.emplace_back(NameOf(kPlaceKinds, place.kind));
    if (place.kind == ConditionPlace::Kind::kStation) {
      fields.push_back(place.operatorName);
      fields.push_back(place.lineName);
    }
    fields.push_back(place.name);
  }
}

// The condition fields of a line, unescaped already.
std::vector<std::string> ConditionFields(const NamedConditions& conditions) {
  std::vector<std::string> fields;
  AddPlaceFields(fields, "via", conditions.via);
  AddPlaceFields(fields, "avoid", conditions.avoid);
  for (const NamedLine& line : conditions.avoidLines) {
    fields.insert(fields.end(), {"avoid-line", line.operatorName, line.lineName});
  }
  for (const std::string& name : conditions.onlyOperators) {
    fields.insert(fields.end(), {"only", name});
  }
  AddPlaceFields(fields, "no-change", conditions.noChangeAt);
  if (conditions.order != RouteOrder::kFound) {
    fields.insert(fields.end(), {"sort", std::string(NameOf(kOrders, conditions.order))});
  }
  if (conditions.distinct) {
    fields.emplace_back("distinct");
  }
  return fields;
}

// Reads the condition fields from `at` on; false for any that is not one.
bool ParseConditions(const std::vector<std::string>& fields, std::size_t at,
                     NamedConditions& conditions) {
  const auto take = [&]() -> std::optional<std::string> {
    if (at >= fields.size()) {
      return std::nullopt;
    }
    return fields[at++];
  };
  const auto place = [&](std::vector<NamedPlace>& places) {
    const std::optional<std::string> kindName = take();
    const std::optional<ConditionPlace::Kind> kind =
        kindName ? ValueOf(kPlaceKinds, std::string_view(*kindName)) : std::nullopt;
    if (!kind) {
      return false;
    }
    NamedPlace named{*kind};
    if (*kind == ConditionPlace::Kind::kStation) {
      const std::optional<std::string> operatorName = take();
      const std::optional<std::string> lineName = take();
      if (!operatorName || !lineName) {
        return false;
      }
      named.operatorName = *operatorName;
      named.lineName = *lineName;
    }
    const std::optional<std::string> name = take();
    if (!name) {
      return false;
    }
    named.name = *name;
    places.push_back(std::move(named));
    return true;
  };
  while (at < fields.size()) {
    const std::string key = fields[at++];
    bool read = false;
    if (key == "via") {
      read = place(conditions.via);
    } else if (key == "avoid") {
      read = place(conditions.avoid);
    } else if (key == "no-change") {
      read = place(conditions.noChangeAt);
    } else if (key == "avoid-line") {
      const std::optional<std::string> operatorName = take();
      const std::optional<std::string> lineName = take();
      read = operatorName && lineName;
      if (read) {
        conditions.avoidLines.push_back({*operatorName, *lineName});
      }
    } else if (key == "only") {
      const std::optional<std::string> name = take();
      read = name.has_value();
      if (read) {
        conditions.onlyOperators.push_back(*name);
      }
    } else if (key == "sort") {
      const std::optional<std::string> name = take();
      const std::optional<RouteOrder> order =
          name ? ValueOf(kOrders, std::string_view(*name)) : std::nullopt;
      read = order.has_value();
      if (read) {
        conditions.order = *order;
      }
    } else if (key == "distinct") {
      conditions.distinct = true;
      read = true;
    }
    if (!read) {
      return false;
    }
  }
  return true;
}

// The fields of a file's version: 5 of the first, 6 of the second, 7 or more of the third.
enum class FileVersion : int8_t { kWithoutVia, kWithoutConditions, kWhole };

std::optional<RecentSearch> ParseLine(std::string_view line, FileVersion version) {
  const std::vector<std::string_view> fields = SplitTabs(line);
  const bool fits = version == FileVersion::kWithoutVia          ? fields.size() == 5
                    : version == FileVersion::kWithoutConditions ? fields.size() == 6
                                                                 : fields.size() >= 7;
  if (!fits) {
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (std::size_t k = 3; k < fields.size(); ++k) {
    if (k == 6) {
      continue;  // the time, which has no escapes
    }
    std::optional<std::string> name = Unescape(fields[k]);
    if (!name) {
      return std::nullopt;
    }
    names.push_back(std::move(*name));
  }
  const std::optional<SearchKind> kind = ValueOf(kKinds, fields[0]);
  const std::optional<RouteMode> mode = ValueOf(kModes, fields[1]);
  const std::optional<int> count = ParseNumber(fields[2]);
  if (!kind || !mode || !count || *count < 0 || *count > 10 || names[0].empty() ||
      names[1].empty()) {
    return std::nullopt;
  }
  RecentSearch search{std::move(names[0]),          std::move(names[1]), *kind, *mode,
                      static_cast<int16_t>(*count), std::string()};
  if (version == FileVersion::kWithoutVia) {
    return search;
  }
  search.via = std::move(names[2]);
  if (version == FileVersion::kWithoutConditions) {
    return search;
  }
  const std::optional<std::optional<QueryTime>> time = ParseTime(fields[6]);
  // The condition fields follow the via name among the names.
  const std::vector<std::string> conditionFields(names.begin() + 3, names.end());
  if (!time || !ParseConditions(conditionFields, 0, search.conditions)) {
    return std::nullopt;
  }
  search.time = *time;
  return search;
}

}  // namespace

std::string FormatRecentSearches(const std::vector<RecentSearch>& searches) {
  std::string text(kHeader);
  text += '\n';
  for (std::size_t k = 0; k < searches.size() && k < kMaxRecentSearches; ++k) {
    const RecentSearch& search = searches[k];
    text += std::string(NameOf(kKinds, search.kind)) + '\t' +
            std::string(NameOf(kModes, search.mode)) + '\t' + std::to_string(search.count) + '\t' +
            Escape(search.origin) + '\t' + Escape(search.destination) + '\t' + Escape(search.via) +
            '\t' + TimeField(search.time);
    for (const std::string& field : ConditionFields(search.conditions)) {
      text += '\t' + Escape(field);
    }
    text += '\n';
  }
  return text;
}

std::vector<RecentSearch> ParseRecentSearches(std::string_view text) {
  std::vector<RecentSearch> searches;
  std::size_t from = 0;
  bool first = true;
  FileVersion version = FileVersion::kWhole;
  while (from < text.size() && searches.size() < kMaxRecentSearches) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    from = end + 1;
    if (first) {
      if (line != kHeader && line != kHeaderWithoutVia && line != kHeaderWithoutConditions) {
        return searches;
      }
      version = line == kHeaderWithoutVia          ? FileVersion::kWithoutVia
                : line == kHeaderWithoutConditions ? FileVersion::kWithoutConditions
                                                   : FileVersion::kWhole;
      first = false;
      continue;
    }
    if (std::optional<RecentSearch> search = ParseLine(line, version)) {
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
         ResolvePlaceName(network, search.destination).place.has_value() &&
         (search.via.empty() || ResolvePlaceName(network, search.via).place.has_value()) &&
         ResolveNamedConditions(network, search.conditions).has_value();
}

std::string RecentSearchRow(const Network& network, const RecentSearch& search) {
  const std::string_view kind =
      search.kind == SearchKind::Shortest ? kShortestRouteCaption : kFewestTransfersCaption;
  const std::string_view mode =
      search.mode == RouteMode::StrongMultiple ? kMultipleRoutesStrongCaption
      : search.mode == RouteMode::WeakMultiple ? kMultipleRoutesWeakCaption
                                               : kSingleRouteCaption;
  const std::string via = search.via.empty() ? std::string() : search.via + " → ";
  std::string row = search.origin + " → " + via + search.destination + "  ";
  if (search.time) {
    row +=
        std::string(search.time->mode == TimeMode::kDepartAt ? kDepartTimeText : kArriveTimeText) +
        " " +
        (search.time->now ? std::string(kNowText)
                          : DateTimeText(search.time->date, search.time->seconds));
  } else {
    row += std::string(kind) + " " + std::string(mode) + " " + std::to_string(search.count);
  }
  if (const std::optional<SearchConditions> conditions =
          ResolveNamedConditions(network, search.conditions);
      conditions && conditions->Any()) {
    row += "  " + ConditionsSummary(network, *conditions);
  }
  if (!IsRunnable(network, search)) {
    row += "  ";
    row += kMissingNames;
  }
  return row;
}

std::vector<std::string> RecentNames(const std::vector<RecentSearch>& searches) {
  std::vector<std::string> names;
  const auto add = [&](const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(name);
    }
  };
  for (const RecentSearch& search : searches) {
    add(search.origin);
    if (!search.via.empty()) {
      add(search.via);
    }
    add(search.destination);
  }
  return names;
}

}  // namespace sorvela
