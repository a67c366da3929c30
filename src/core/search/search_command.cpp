// The search command's core.
#include "core/search/search_command.h"

#include "core/search/destination_tests.h"
#include "core/search/fewest_transfers_search.h"
#include "core/search/search_reset.h"
#include "core/search/shortest_search.h"

namespace sorvela {
namespace {

void AddSeed(SearchState& search, int16_t line, int16_t station) {
  ++search.SearchRecordCount;
  search.SearchRecords[search.SearchRecordCount] = SearchRecord{line, station, 0, 0, 0, 1};
  // No origin picked yet seeds "no station": it has no mark to use up.
  if (IsStationIndex(line, station)) {
    ++search.Mark(line, station);
  }
}

}  // namespace

void SeedOrigin(const Network& network, const Endpoints& endpoints, SearchState& search) {
  search.SearchLevel = 1;
  const int16_t count = OriginCandidateCount(network, endpoints);
  for (int16_t i = 1; i <= count; ++i) {
    AddSeed(search, endpoints.OriginLine[i], endpoints.OriginStation[i]);
  }
  search.LevelStart[1] = 1;
  search.LevelEnd[1] = search.SearchRecordCount;
  search.FoundCount = 0;
  search.XferRecordCount = 0;
  search.SearchOverflow = kNotCutShort;
}

void MarkDestinationLines(const Network& network, const Endpoints& endpoints, SearchState& search,
                          int16_t multiplicity) {
  const auto mark = static_cast<int16_t>(1 - multiplicity);
  const int16_t count = DestCandidateCount(network, endpoints);
  for (int16_t d = 1; d <= count; ++d) {
    const int16_t line = endpoints.DestLine[d];
    for (int16_t s = 1; s <= network.Lines[line].StationCount; ++s) {
      search.Mark(line, s) = mark;
    }
  }
}

FoundRoutesView RunSearchCommand(const Network& network, const Endpoints& endpoints,
                                 SearchState& search, int16_t multiplicity, SearchKind kind,
                                 RouteMode mode) {
  ResetSearch(search, mode, multiplicity);
  SeedOrigin(network, endpoints, search);
  if (mode == RouteMode::StrongMultiple) {
    MarkDestinationLines(network, endpoints, search, multiplicity);
  }
  if (kind == SearchKind::Shortest) {
    SearchShortest(network, endpoints, search, multiplicity);
  } else {
    SearchFewestTransfers(network, endpoints, search, multiplicity);
  }
  return MakeFoundRoutesView(search);
}

}  // namespace sorvela
