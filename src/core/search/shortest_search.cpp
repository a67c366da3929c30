// The shortest-route search.
#include "core/search/shortest_search.h"

#include "core/search/search_steps.h"

namespace sorvela {
namespace {

using namespace search_steps;

class ShortestSearch {
 public:
  ShortestSearch(Network& network, const Endpoints& endpoints, SearchState& search,
                 int16_t multiplicity)
      : network_(network),
        destinations_(network, endpoints),
        search_(search),
        multiplicity_(multiplicity) {}

  void Run() {
    while (NextLevel(search_)) {
      const int16_t first = search_.LevelStart[search_.SearchLevel - 1];
      const int16_t last = search_.LevelEnd[search_.SearchLevel - 1];
      for (int16_t i = first; i <= last; ++i) {
        if (!Process(i)) {
          return;
        }
      }
      CloseLevel(search_);
    }
  }

 private:
  bool Process(int16_t i) {
    const SearchRecord record = search_.SearchRecords[i];
    if (record.Parent < 0) {
      return true;  // the end of a found route
    }
    const bool goOn = LineStep(network_, destinations_, record,
                               [&](int16_t line, int16_t station, int16_t direction) {
                                 return Enter(line, station, direction, 0, i);
                               });
    return goOn && ForEachTransfer(network_, record, [&](int16_t line, int16_t station) {
             return Enter(line, station, 0, 1, i);
           });
  }

  // Creates a record at (line, station) if its entry allowance is not used up.
  bool Enter(int16_t line, int16_t station, int16_t direction, int16_t xferFlag, int16_t parent) {
    int16_t& mark = network_.Lines[line].Mark[station];
    if (mark >= 1) {
      return true;
    }
    if (!ClaimRecord(search_)) {
      return false;
    }
    const int16_t index = search_.SearchRecordCount;
    // Depth stays 0 here: the level number is the length of every chain of this search.
    search_.SearchRecords[index] = SearchRecord{line, station, direction, parent, xferFlag, 0};
    ++mark;
    if (destinations_.IsDest(line, station)) {
      return RecordFoundRoute(search_, multiplicity_, index, search_.SearchLevel);
    }
    return true;
  }

  Network& network_;
  Destinations destinations_;
  SearchState& search_;
  const int16_t multiplicity_;
};

}  // namespace

void SearchShortest(Network& network, const Endpoints& endpoints, SearchState& search,
                    int16_t multiplicity) {
  ShortestSearch(network, endpoints, search, multiplicity).Run();
}

}  // namespace sorvela
