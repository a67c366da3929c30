// Cutting a planned set to the capacities of the files, each cut noted in the report.
#pragma once

#include <cstdint>
#include <vector>

#include "import/gtfs_feed.h"
#include "import/import_names.h"
#include "import/import_plan.h"
#include "import/import_report.h"

namespace sorvela {

// A line over the station capacity keeps its first stations and is no loop any more. Over
// kWrittenLines lines, `keep` chooses those that stay: by coverage, the line with the most
// stations first, then again and again the line that reaches a line kept (shares a place with
// it) and adds the most stations not yet kept, among equals the one with the most trips, then
// the earlier in the feed; a line that reaches none comes only when no line reaching one is
// left. By trips, the lines with the most trips (among equals the earlier). A route left with
// one line is no split route any more. `placeOf` gives each stop's place.
void CutLines(std::vector<PlannedLine>& lines, const Feed& feed,
              const std::vector<int32_t>& placeOf, LineKeeping keep, ImportReport& report);

// Keeps the points of two lines or more; a line is one branch of a name once. Over the branch
// capacity the lines with the fewest other points stay first, then those with the most trips;
// over kWrittenXferPoints points, first every line that has a point keeps one (the one that
// joins the most lines), then the points that join the most lines, then those with the most
// trips. A line left without a point although it had one is reported: that can only happen at
// a place where more lines than a point has branches have no other.
void CutTransferPoints(std::vector<PlannedPoint>& grouped, const std::vector<PlannedLine>& lines,
                       ImportNames& names, ImportReport& report);

}  // namespace sorvela
