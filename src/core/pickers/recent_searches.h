// The recent route searches by typed names: the list kept per user, and its file's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/network_tables.h"
#include "core/search/search_state.h"

namespace sorvela {

inline constexpr std::size_t kMaxRecentSearches = 20;
inline constexpr std::string_view kRecentSearchesFileName = "recent-searches";
inline constexpr std::string_view kRecentSearchesCaption = "最近の検索";

// One search: its ends by the names typed (as ResolvePlaceName takes them) and its settings.
struct RecentSearch {
  std::string origin;
  std::string destination;
  SearchKind kind = SearchKind::Shortest;
  RouteMode mode = RouteMode::Single;
  int16_t count = 1;  // Multiplicity
  friend bool operator==(const RecentSearch&, const RecentSearch&) = default;
};

// The file, newest first:
//   sorvela recent searches 1
//   <kind> TAB <mode> TAB <count> TAB <origin> TAB <destination>
// kind shortest|fewest-transfers, mode single|strong|weak, count 0..10; a backslash, tab or
// line break inside a name is written \\, \t, \n.
std::string FormatRecentSearches(const std::vector<RecentSearch>& searches);

// The searches of a file's text; a line that is not one is passed over, a text without the
// first line is none, and at most kMaxRecentSearches are read.
std::vector<RecentSearch> ParseRecentSearches(std::string_view text);

// Puts `search` first, without an earlier copy of it, keeping at most kMaxRecentSearches.
void RememberSearch(std::vector<RecentSearch>& searches, RecentSearch search);

// Whether both ends name a place of the loaded set.
bool IsRunnable(const Network& network, const RecentSearch& search);

// A row of the list: "新宿 → 東京  最短路 単一路 1", with "（この路線網にない地名）" after one
// whose ends the loaded set lacks.
std::string RecentSearchRow(const Network& network, const RecentSearch& search);

// The names of the recent searches' ends, newest first, each once: a box's drop-down.
std::vector<std::string> RecentNames(const std::vector<RecentSearch>& searches);

}  // namespace sorvela
