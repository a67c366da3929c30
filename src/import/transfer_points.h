// Grouping the lines' stations into places where one can change.
#pragma once

#include <cstdint>
#include <vector>

#include "import/gtfs_feed.h"
#include "import/import_names.h"
#include "import/import_plan.h"

namespace sorvela {

// Per stop: its place, a stop standing for it (the same for all stops of one place). A place is
// a station, the stations the feed's transfers link, and the stations of one name (white space
// collapsed) at most `joinWithin` metres apart (none when it is 0), among those on the lines.
std::vector<int32_t> FindPlaces(const Feed& feed, const std::vector<int32_t>& stationOf,
                                const std::vector<PlannedLine>& lines, double joinWithin);

// One point per place, in the order the lines reach it. Each line's station of one name is one
// branch of its point. Not yet cut to the capacities.
std::vector<PlannedPoint> GroupTransferPoints(const std::vector<int32_t>& placeOf,
                                              const std::vector<PlannedLine>& lines,
                                              ImportNames& names);

}  // namespace sorvela
