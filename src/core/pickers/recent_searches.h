// The recent route searches by typed names: the list kept per user, and its file's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/network_tables.h"
#include "core/pickers/named_conditions.h"
#include "core/search/route_query.h"
#include "core/search/search_state.h"

namespace sorvela {

inline constexpr std::size_t kMaxRecentSearches = 20;
inline constexpr std::string_view kRecentSearchesFileName = "recent-searches";
inline constexpr std::string_view kRecentSearchesCaption = "最近の検索";

// One search: its ends by the names typed (as ResolvePlaceName takes them), its settings, the
// conditions set in the 探索条件 window by their names, and a timed journey's time.
struct RecentSearch {
  std::string origin;
  std::string destination;
  SearchKind kind = SearchKind::Shortest;
  RouteMode mode = RouteMode::Single;
  int16_t count = 1;  // Multiplicity
  std::string via;    // the 経由 box's name, empty for none
  NamedConditions conditions{};
  std::optional<QueryTime> time{};  // none: a search over the lines
  friend bool operator==(const RecentSearch&, const RecentSearch&) = default;
};

// The file, newest first:
//   sorvela recent searches 3
//   <kind> TAB <mode> TAB <count> TAB <origin> TAB <destination> TAB <via> TAB <time>
//     [TAB <condition>]...
// with <via> empty for a search without one; <time> "-" for a search over the lines, else
// depart|arrive and now or YYYY-MM-DD HH:MM ("arrive 2027-01-04 09:00"); each condition one of
//   via|avoid|no-change TAB (name TAB NAME | station TAB OPERATOR TAB LINE TAB NAME |
//                            landmark TAB NAME)
//   avoid-line TAB OPERATOR TAB LINE,  only TAB OPERATOR,  sort TAB transfers|stops,  distinct
// Files of version 1 (lines without <via>) and 2 (without <time> and conditions) are still read.
// kind shortest|fewest-transfers, mode single|strong|weak, count 0..10; a backslash, tab or line
// break inside a name is written \\, \t, \n.
std::string FormatRecentSearches(const std::vector<RecentSearch>& searches);

// The searches of a file's text; a line that is not one is passed over, a text without the
// first line is none, and at most kMaxRecentSearches are read.
std::vector<RecentSearch> ParseRecentSearches(std::string_view text);

// Puts `search` first, without an earlier copy of it, keeping at most kMaxRecentSearches.
void RememberSearch(std::vector<RecentSearch>& searches, RecentSearch search);

// Whether both ends, the via name when there is one, and the conditions name places of the
// loaded set.
bool IsRunnable(const Network& network, const RecentSearch& search);

// A row of the list: "新宿 → 東京  最短路 単一路 1" ("新宿 → 四ツ谷 → 東京 …" with a via; a timed
// journey's "新宿 → 東京  出発 今" or "… 到着 2027-01-04 09:00" in place of the settings), then
// its conditions as the found-routes window sums them up, with "（この路線網にない地名）" after
// one whose places the loaded set lacks.
std::string RecentSearchRow(const Network& network, const RecentSearch& search);

// The names of the recent searches' ends and via places, newest first, each once: a box's
// drop-down.
std::vector<std::string> RecentNames(const std::vector<RecentSearch>& searches);

}  // namespace sorvela
