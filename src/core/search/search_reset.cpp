// Clearing the search state before a search.
#include "core/search/search_reset.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace sorvela {

namespace {

// Sets every Mark over the whole capacity, not only the loaded lines (a later load may bring
// more of them). All of them, every time: the whole table takes a few microseconds against a
// search's hundreds, so knowing which lines a search touched would save under 2 %. Station 0
// of each line and line 0 stand for "no station" and keep 0.
void SetMarks(SearchState& search, int16_t mark) {
  // One line filled and copied to the others: a copy runs in wide stores, a fill of 16-bit
  // values in narrow ones.
  int16_t* const first = search.Marks.data() + kMarkRow;
  std::fill(first + 1, first + kMarkRow, mark);
  for (std::size_t line = 2; line <= static_cast<std::size_t>(kMaxLines); ++line) {
    std::copy(first + 1, first + kMarkRow, search.Marks.data() + line * kMarkRow + 1);
  }
}

}  // namespace

void ResetSearch(SearchState& search, RouteMode mode, int16_t multiplicity) {
  if (mode != RouteMode::None) {
    SetMarks(search, static_cast<int16_t>(mode == RouteMode::WeakMultiple ? 1 - multiplicity : 0));
  }
  // Records are only ever written at the index SearchRecordCount has just reached, so those
  // above it still hold the reset's zeros. All-zero bytes are the empty record.
  static_assert(std::is_trivially_copyable_v<SearchRecord>);
  const int16_t used = std::clamp<int16_t>(search.SearchRecordCount, 0, kMaxSearchRecords);
  std::memset(static_cast<void*>(search.SearchRecords.data() + 1), 0,
              static_cast<std::size_t>(used) * sizeof(SearchRecord));
  std::fill(search.LevelStart.begin() + 1, search.LevelStart.end(), int16_t{0});
  std::fill(search.LevelEnd.begin() + 1, search.LevelEnd.end(), int16_t{0});
  search.SearchRecordCount = 0;
  search.FoundCount = 0;
  search.XferRecordCount = 0;
  search.SearchOverflow = kNotCutShort;
}

void ClearMarks(SearchState& search) {
  search.Marks.fill(0);
}

}  // namespace sorvela
