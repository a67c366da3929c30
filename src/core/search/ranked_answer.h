// A ranked search as the rider's windows and the command line ask it: the ends and the
// conditions in, the found-routes window's texts and the routes out.
#pragma once

#include <cstdint>
#include <vector>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/conditioned_search.h"
#include "core/search/found_routes_view.h"
#include "core/search/ranked_routes.h"
#include "core/search/search_conditions.h"
#include "core/search/search_state.h"

namespace sorvela {

struct RankedAnswer {
  FoundRoutesView view;
  std::vector<RankedRoute> routes;
  ConditionRefusal refusal = ConditionRefusal::kNone;
  std::size_t refusedVia = 0;  // with kViaClosed: which via place, from 1
};

// The stations of a landmark that were linked to one, in access order.
std::vector<StationRef> LandmarkStations(const Network& network, int16_t landmark);

// Searches `count` ranked routes (a count of 0 asks for a full list, as the route count 0 sets no
// quota) from every station of `origins` to every station of `destinations`, under the
// conditions: closed stations never entered, barred stations no transfer point, via places
// passed in order. The order is the kind's; the conditions' sort and thinning are the ranked
// search's own (near-copies are always left out). The routes are written into `shown` as the
// found routes, so that the found-routes list and the route window show them. A refusal, as
// the conditioned search refuses, leaves `shown` empty.
RankedAnswer RunRankedSearch(const Network& network, const std::vector<StationRef>& origins,
                             const std::vector<StationRef>& destinations, SearchState& shown,
                             SearchKind kind, int16_t count, const SearchConditions& conditions);

}  // namespace sorvela
