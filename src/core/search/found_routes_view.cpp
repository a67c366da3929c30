// The texts of the found-routes list.
#include "core/search/found_routes_view.h"

#include "core/text/number_text.h"

namespace sorvela {
namespace {

// A full table is told whatever was found; the level limit only beside routes found, since with
// none everything within reach was searched.
std::string_view StatusText(int16_t overflow, bool found) {
  switch (overflow) {
    case kSearchRecordsFull:
      return kSearchRecordsFullText;
    case kXferRecordsFull:
      return kXferRecordsFullText;
    case kLevelLimit:
      return found ? kLevelLimitText : kNoRouteFoundText;
    default:
      return found ? kRoutesFoundText : kNoRouteFoundText;
  }
}

}  // namespace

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
  view.statusText = StatusText(search.SearchOverflow, search.FoundCount > 0);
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
