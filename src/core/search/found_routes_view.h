// The texts of the found-routes list: one row per route, the route count and the search status.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/search_state.h"

namespace sorvela {

inline constexpr std::string_view kResultCountCaption = "結果本数";
inline constexpr std::string_view kRouteCountSuffix = " 本 ";
inline constexpr std::string_view kRoutesFoundText = " 発見しました ";
inline constexpr std::string_view kNoRouteFoundText = " 発見できません ";
inline constexpr std::string_view kLevelLimitText = " 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ ";
inline constexpr std::string_view kSearchRecordsFullText = "探索記録配列ｵｰﾊﾞｰ";
inline constexpr std::string_view kXferRecordsFullText = "乗換記録配列ｵｰﾊﾞｰ";

// What the found-routes window shows; the window writes these as they are.
struct FoundRoutesView {
  std::vector<std::string> rows;  // row k - 1 shows route k
  std::string countText;          // the route count, empty when nothing was found
  std::string statusText;         // the search status
};

// Route k's row: its number, then its count of stops, in two columns that line up for 1..10.
std::string FoundRouteRow(int16_t route, int16_t depth);

// Whether a search's limit cut it short: a full table always does; the level limit only when
// its last level still held records to move (or transfers waited), so that the network was not
// exhausted. The shortest search runs on through empty levels to the level limit when nothing
// is left to reach: that search was not cut short.
bool CutShortByLimit(const SearchState& search);

// The rows and labels for the routes of a finished search.
//
// When nothing was found the count label is emptied, so that no earlier count stands beside
// "none". A search cut short by one of its limits that found nothing reports the limit: it did
// not finish, so "none" would be a wrong answer. The level limit reached through empty levels
// with nothing found does read "none": everything within reach was searched.
FoundRoutesView MakeFoundRoutesView(const SearchState& search);

// The found-routes window as plain text, each line ending in a newline: its rows, then the count
// and the status. What the window copies, and what the command line prints.
std::string FoundRoutesText(const FoundRoutesView& view);

}  // namespace sorvela
