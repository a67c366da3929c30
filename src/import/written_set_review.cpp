// Reviewing a written set through the core: its structure, and searches over sampled pairs.
#include "import/written_set_review.h"

#include <memory>
#include <random>
#include <vector>

#include "core/network/cross_reference.h"
#include "core/network/data_loading.h"
#include "core/network/endpoints.h"
#include "core/network/network_structure.h"
#include "core/search/search_command.h"
#include "core/search/search_state.h"

namespace sorvela {
namespace {

// Searches between sampled pairs and counts how each kind ended.
void SampleSearches(Network& network, ImportReport& report) {
  std::vector<StationRef> places;
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    for (int16_t s = 1; s <= network.Lines[l].StationCount; ++s) {
      places.push_back({l, s});
    }
  }
  if (places.size() < 2) {
    return;
  }
  // The same pairs on every run, so that two imports of one feed report alike.
  std::mt19937 random(20261220);
  const auto search = std::make_unique<SearchState>();
  SearchReview& review = report.searchReview;
  for (int32_t k = 0; k < kReviewedPairs; ++k) {
    const StationRef from = places[random() % places.size()];
    StationRef to = places[random() % places.size()];
    const int16_t point = network.Lines[from.line].XferPoint[from.station];
    while ((to.line == from.line && to.station == from.station) ||
           (point != 0 && network.Lines[to.line].XferPoint[to.station] == point)) {
      to = places[random() % places.size()];
    }
    Endpoints endpoints;
    endpoints.OriginLine[1] = from.line;
    endpoints.OriginStation[1] = from.station;
    endpoints.DestLine[1] = to.line;
    endpoints.DestStation[1] = to.station;
    ++review.pairs;
    for (const SearchKind kind : {SearchKind::Shortest, SearchKind::FewestTransfers}) {
      RunSearchCommand(network, endpoints, *search, 1, kind, RouteMode::Single);
      SearchOutcomes& outcomes =
          kind == SearchKind::Shortest ? review.shortest : review.fewestTransfers;
      if (search->FoundCount > 0) {
        ++outcomes.found;
      } else if (CutShortByLimit(*search)) {
        ++outcomes.cutShort;
      } else {
        ++outcomes.noRoute;
      }
    }
  }
}

}  // namespace

void ReviewWrittenSet(const SetBytes& set, ImportReport& report) {
  const auto network = std::make_unique<Network>();
  ReadLineFile(*network, set.eki, {});
  ReadTransferFile(*network, set.chg, {});
  LinkTransferPoints(*network);
  const NetworkStructure structure = AnalyzeNetworkStructure(*network);
  report.connectivity = StructureTextLines(*network, structure, 20, false);
  report.components = static_cast<int32_t>(structure.components.size());
  for (const int16_t line : structure.cutOffLines) {
    report.cutOffLines.push_back(StructureLineText(*network, line));
  }
  report.sameNamedStations = static_cast<int32_t>(structure.sameNames.size());
  report.splittingStations = static_cast<int32_t>(structure.splitting.size());
  SampleSearches(*network, report);
}

}  // namespace sorvela
