// The texts of the found-routes list.
#include "core/search/found_routes_view.h"

#include <algorithm>

#include "core/text/number_text.h"

namespace sorvela {
namespace {

// A full table is told whatever was found; the level limit beside routes found, and with none
// only where it stopped a search that had more to explore.
std::string_view StatusText(const SearchState& search) {
  const bool found = search.FoundCount > 0;
  switch (search.SearchOverflow) {
    case kSearchRecordsFull:
      return kSearchRecordsFullText;
    case kXferRecordsFull:
      return kXferRecordsFullText;
    case kLevelLimit:
      return found || CutShortByLimit(search) ? kLevelLimitText : kNoRouteFoundText;
    default:
      return found ? kRoutesFoundText : kNoRouteFoundText;
  }
}

}  // namespace

bool CutShortByLimit(const SearchState& search) {
  if (search.SearchOverflow == kSearchRecordsFull || search.SearchOverflow == kXferRecordsFull) {
    return true;
  }
  if (search.SearchOverflow != kLevelLimit) {
    return false;
  }
  // Records that end a found route are never moved on.
  const int16_t first = std::max<int16_t>(search.LevelStart[kMaxLevels], 1);
  for (int16_t i = first; i <= search.LevelEnd[kMaxLevels]; ++i) {
    if (search.SearchRecords[i].Parent >= 0) {
      return true;
    }
  }
  return search.XferRecordCount > 0;
}

// Built by appending: gcc 12 warns falsely (-Wrestrict) on a literal + std::string here.
std::string FoundRouteRow(int16_t route, int16_t depth) {
  std::string row(1, ' ');
  row += NumberText(route);
  row += route <= 9 ? "   " : "  ";
  row += NumberText(depth);
  return row;
}

FoundRoutesView MakeFoundRoutesView(const SearchState& search) {
  FoundRoutesView view;
  for (int16_t k = 1; k <= search.FoundCount; ++k) {
    view.rows.push_back(FoundRouteRow(k, search.FoundRoutes[k].Depth));
  }
  if (search.FoundCount > 0) {
    view.countText = std::string(1, ' ');
    view.countText += NumberText(search.FoundCount);
    view.countText += kRouteCountSuffix;
  }
  view.statusText = StatusText(search);
  return view;
}

std::string FoundRoutesText(const FoundRoutesView& view) {
  std::string text;
  for (const std::string& row : view.rows) {
    text += row + "\n";
  }
  text += view.countText + "\n";
  text += view.statusText + "\n";
  return text;
}

}  // namespace sorvela
