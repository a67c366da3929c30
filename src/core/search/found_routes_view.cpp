// The texts of the found-routes list.
#include "core/search/found_routes_view.h"

#include "core/text/number_text.h"

namespace sorvela {
namespace {

std::string_view OverflowStatusText(int16_t overflow) {
  switch (overflow) {
    case kLevelLimit:
      return kLevelLimitText;
    case kSearchRecordsFull:
      return kSearchRecordsFullText;
    case kXferRecordsFull:
      return kXferRecordsFullText;
    default:
      return kRoutesFoundText;
  }
}

std::string_view NothingFoundStatusText(int16_t overflow) {
  switch (overflow) {
    case kSearchRecordsFull:
      return kSearchRecordsFullText;
    case kXferRecordsFull:
      return kXferRecordsFullText;
    default:
      return kNoRouteFoundText;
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
  if (search.FoundCount == 0) {
    view.statusText = NothingFoundStatusText(search.SearchOverflow);
  } else {
    view.countText = std::string(1, ' ');
    view.countText += NumberText(search.FoundCount);
    view.countText += kRouteCountSuffix;
    view.statusText = OverflowStatusText(search.SearchOverflow);
  }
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
