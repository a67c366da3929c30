// Clearing the search state before a search.
#include "core/search/search_reset.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace sorvela {

namespace {

void FillMarks(LineRecord& line, int16_t mark) {
  std::fill(line.Mark.begin() + 1, line.Mark.end(), mark);
}

// Sets every Mark over the whole capacity, not only the loaded lines (a later load may bring
// more of them). All of them, every time: the whole table takes a few microseconds against a
// search's hundreds, so knowing which lines a search touched would save under 2 %.
void SetMarks(Network& network, int16_t mark) {
  // One line filled and copied to the others: a copy runs in wide stores, a fill of 16-bit
  // values in narrow ones.
  auto& first = network.Lines[1].Mark;
  FillMarks(network.Lines[1], mark);
  for (int16_t line = 2; line <= kMaxLines; ++line) {
    std::copy(first.begin() + 1, first.end(), network.Lines[line].Mark.begin() + 1);
  }
}

}  // namespace

void ResetSearch(Network& network, SearchState& search, RouteMode mode, int16_t multiplicity) {
  if (mode != RouteMode::None) {
    SetMarks(network, static_cast<int16_t>(mode == RouteMode::WeakMultiple ? 1 - multiplicity : 0));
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

}  // namespace sorvela
