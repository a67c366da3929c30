// From the feed's trips to the lines an import writes: one per stop pattern of a route.
#pragma once

#include <cstdint>
#include <vector>

#include "import/gtfs_feed.h"
#include "import/import_plan.h"
#include "import/import_report.h"

namespace sorvela {

// Per stop: the station it stands in (itself for a station or a stop without a parent).
std::vector<int32_t> FindStations(const Feed& feed);

// The patterns of one route's trips (each trip's stations, a loop ending at its start): trips
// that run either way or start a loop anywhere are one; one within another is no pattern of
// its own. In the order of first appearance.
std::vector<Pattern> RoutePatterns(const std::vector<Stations>& trips);

// The lines of the chosen routes, in the feed's order. A repeated stop_sequence becomes a
// skipped row of `feed`; the trips are counted into `report`.
std::vector<PlannedLine> PlanLines(Feed& feed, const std::vector<int32_t>& stationOf,
                                   ImportReport& report);

}  // namespace sorvela
