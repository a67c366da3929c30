// The fewest-transfers search.
#include "core/search/fewest_transfers_search.h"

#include "core/search/search_steps.h"

namespace sorvela {
namespace {

using namespace search_steps;

class FewestTransfersSearch : SearchRun {
 public:
  using SearchRun::SearchRun;

  void Run() {
    while (NextLevel(search_)) {
      const int16_t countBefore = search_.SearchRecordCount;
      if (!ForEachOfLastLevel(
              [&](int16_t i, const SearchRecord& record) { return Process(i, record); })) {
        return;
      }
      if (search_.SearchRecordCount == countBefore) {
        if (search_.XferRecordCount == 0) {
          return;  // nothing left to explore
        }
        if (!Promote()) {
          return;
        }
      }
      CloseLevel(search_);
    }
  }

 private:
  // One record's moves, every step inlined: the searches' innermost loop, where a call costs a
  // fifth of a search.
  [[gnu::flatten]] bool Process(int16_t i, const SearchRecord& record) {
    const auto depth = static_cast<int16_t>(record.Depth + 1);
    const bool goOn = LineStep(
        network_, destinations_, record, [&](int16_t line, int16_t station, int16_t direction) {
          return Enter(SearchRecord{line, station, direction, i, 0, depth}, depth);
        });
    return goOn &&
           ForEachTransfer(network_, search_.Bars, record, [&](int16_t line, int16_t station) {
             return Collect(line, station, i, depth);
           });
  }

  // Keeps a transfer for later. Its Mark is tested but not used up, so the same branch may be
  // collected from several records, and may still be entered along its line meanwhile.
  bool Collect(int16_t line, int16_t station, int16_t parent, int16_t depth) {
    if (search_.Mark(line, station) >= 1) {
      return true;
    }
    ++search_.XferRecordCount;
    if (search_.XferRecordCount > kMaxXferRecords) {
      search_.SearchOverflow = kXferRecordsFull;
      return false;
    }
    search_.XferRecords[search_.XferRecordCount] = SearchRecord{line, station, 0, parent, 1, depth};
    return true;
  }

  // Turns every pending transfer, in the order collected, into a record of the new level.
  bool Promote() {
    const int16_t pendingCount = search_.XferRecordCount;
    for (int16_t k = 1; k <= pendingCount; ++k) {
      const SearchRecord& pending = search_.XferRecords[k];
      const bool arrivesAtDest = destinations_.IsDest(pending.Line, pending.Station);
      int16_t& mark = search_.Mark(pending.Line, pending.Station);
      if (arrivesAtDest && mark >= 1) {
        continue;  // that candidate's allowance is used up
      }
      if (!ClaimRecord(search_)) {
        return false;
      }
      const int16_t index = search_.SearchRecordCount;
      search_.SearchRecords[index] = pending;
      if (arrivesAtDest) {
        ++mark;
        if (!FoundRouteAt(index, pending.Depth, mark)) {
          return false;
        }
      }
    }
    search_.XferRecordCount = 0;
    return true;
  }
};

}  // namespace

void SearchFewestTransfers(const Network& network, const Endpoints& endpoints, SearchState& search,
                           int16_t multiplicity, FoundRouteFilter* filter) {
  FewestTransfersSearch(network, endpoints, search, multiplicity, filter).Run();
}

}  // namespace sorvela
