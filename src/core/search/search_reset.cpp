// Clearing the search state before a search.
#include "core/search/search_reset.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace sorvela {

void ResetSearch(Network& network, SearchState& search, RouteMode mode, int16_t multiplicity) {
  if (mode != RouteMode::None) {
    const auto mark = static_cast<int16_t>(mode == RouteMode::WeakMultiple ? 1 - multiplicity : 0);
    // The whole capacity, not only the loaded lines: a later load may bring more of them.
    // One line filled and copied to the others: a copy runs in wide stores, a fill of 16-bit
    // values in narrow ones, and this is most of the reset's time.
    auto& first = network.Lines[1].Mark;
    std::fill(first.begin() + 1, first.end(), mark);
    for (int16_t line = 2; line <= kMaxLines; ++line) {
      std::copy(first.begin() + 1, first.end(), network.Lines[line].Mark.begin() + 1);
    }
  }
  // All-zero bytes are the empty record; cleared as bytes, in the widest stores there are.
  static_assert(std::is_trivially_copyable_v<SearchRecord>);
  std::memset(static_cast<void*>(search.SearchRecords.data() + 1), 0,
              kMaxSearchRecords * sizeof(SearchRecord));
  std::fill(search.LevelStart.begin() + 1, search.LevelStart.end(), int16_t{0});
  std::fill(search.LevelEnd.begin() + 1, search.LevelEnd.end(), int16_t{0});
  search.SearchRecordCount = 0;
  search.FoundCount = 0;
  search.XferRecordCount = 0;
  search.SearchOverflow = kNotCutShort;
}

}  // namespace sorvela
