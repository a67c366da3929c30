// Clearing the search state before a search.
#include "search/search_reset.h"

#include <algorithm>

namespace sorvela {

void ResetSearch(Network& network, SearchState& search, RouteMode mode, int16_t multiplicity) {
  if (mode != RouteMode::None) {
    const auto mark = static_cast<int16_t>(mode == RouteMode::WeakMultiple ? 1 - multiplicity : 0);
    // The whole capacity, not only the loaded lines: a later load may bring more of them.
    for (int16_t line = 1; line <= kMaxLines; ++line) {
      auto& marks = network.Lines[line].Mark;
      std::fill(marks.begin() + 1, marks.end(), mark);
    }
  }
  std::fill(search.SearchRecords.begin() + 1, search.SearchRecords.end(), SearchRecord{});
  std::fill(search.LevelStart.begin() + 1, search.LevelStart.end(), int16_t{0});
  std::fill(search.LevelEnd.begin() + 1, search.LevelEnd.end(), int16_t{0});
  search.SearchRecordCount = 0;
  search.FoundCount = 0;
  search.XferRecordCount = 0;
  search.SearchOverflow = kNotCutShort;
}

}  // namespace sorvela
