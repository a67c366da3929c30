// The shortest-route search.
#include "core/search/shortest_search.h"

#include "core/search/search_steps.h"

namespace sorvela {
namespace {

using namespace search_steps;

class ShortestSearch : SearchRun {
 public:
  using SearchRun::SearchRun;

  void Run() {
    while (NextLevel(search_)) {
      if (!ForEachOfLastLevel(
              [&](int16_t i, const SearchRecord& record) { return Process(i, record); })) {
        return;
      }
      CloseLevel(search_);
    }
  }

 private:
  // One record's moves, every step inlined: the searches' innermost loop, where a call costs a
  // fifth of a search.
  [[gnu::flatten]] bool Process(int16_t i, const SearchRecord& record) {
    // Depth stays 0 here: the level number is the length of every chain of this search.
    const bool goOn = LineStep(
        network_, destinations_, record, [&](int16_t line, int16_t station, int16_t direction) {
          return Enter(SearchRecord{line, station, direction, i, 0, 0}, search_.SearchLevel);
        });
    return goOn &&
           ForEachTransfer(network_, search_.Bars, record, [&](int16_t line, int16_t station) {
             return Enter(SearchRecord{line, station, 0, i, 1, 0}, search_.SearchLevel);
           });
  }
};

}  // namespace

void SearchShortest(const Network& network, const Endpoints& endpoints, SearchState& search,
                    int16_t multiplicity, FoundRouteFilter* filter) {
  ShortestSearch(network, endpoints, search, multiplicity, filter).Run();
}

}  // namespace sorvela
