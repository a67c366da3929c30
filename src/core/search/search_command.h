// The search command's core: reset, seed the origin, open the destination lines, search, list.
#pragma once

#include <cstdint>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/found_routes_view.h"
#include "core/search/search_state.h"

namespace sorvela {

// Puts the origin's candidates into level 1 as standing seeds (SearchLevel 1): the one picked
// station, or every access station of the picked landmark in order, a station listed twice
// seeded twice. Each seed uses up one entry of its station without any test.
void SeedOrigin(const Network& network, const Endpoints& endpoints, SearchState& search);

// The strong multiple-route mode: every station of each destination candidate's line may be
// entered `multiplicity` times, seeds on those lines included.
void MarkDestinationLines(const Network& network, const Endpoints& endpoints, SearchState& search,
                          int16_t multiplicity);

// The whole search command: reset by the route mode, seed, open the destination lines in the
// strong mode, run the chosen search, and make the texts of the found-routes list.
FoundRoutesView RunSearchCommand(const Network& network, const Endpoints& endpoints,
                                 SearchState& search, int16_t multiplicity, SearchKind kind,
                                 RouteMode mode);

}  // namespace sorvela
