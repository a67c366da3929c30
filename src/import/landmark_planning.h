// Landmarks from a list of name,station name[,station name...] rows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "import/gtfs_feed.h"
#include "import/import_names.h"
#include "import/import_plan.h"
#include "import/import_report.h"

namespace sorvela {

// Reads `list` and links each landmark to the lines' stations of its station names (by the
// feed's name or the written one), within the capacities; what did not fit goes into the
// report's landmark notes. False with `error` when the list cannot be read (no regular file,
// or larger than `limit`).
bool PlanLandmarks(const std::filesystem::path& list, std::uint64_t limit, const Feed& feed,
                   const std::vector<PlannedLine>& lines, ImportNames& names, ImportReport& report,
                   std::vector<PlannedLandmark>& landmarks, std::string& error);

}  // namespace sorvela
