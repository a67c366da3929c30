// Grouping the lines' stations into places where one can change.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "import/gtfs_feed.h"
#include "import/import_names.h"
#include "import/import_plan.h"

namespace sorvela {

// One point per place, in the order the lines reach it: a station, the stations the feed's
// transfers link, and with `joinWithin` stations of one name at most that many metres apart.
// Each line's station of one name is one branch of its point. Not yet cut to the capacities.
std::vector<PlannedPoint> GroupTransferPoints(const Feed& feed,
                                              const std::vector<int32_t>& stationOf,
                                              const std::vector<PlannedLine>& lines,
                                              std::optional<double> joinWithin, ImportNames& names);

}  // namespace sorvela
