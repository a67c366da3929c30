// Cutting a planned set to the capacities of the files, each cut noted in the report.
#pragma once

#include <vector>

#include "import/gtfs_feed.h"
#include "import/import_names.h"
#include "import/import_plan.h"
#include "import/import_report.h"

namespace sorvela {

// Over the line capacity the lines with the fewest trips go (among equals the later in the
// feed); a line over the station capacity keeps its first stations and is no loop any more.
void CutLines(std::vector<PlannedLine>& lines, const Feed& feed, ImportReport& report);

// Keeps the points of two lines or more; a line is one branch of a name once; over the branch
// capacity the lines with the most trips stay, over the point capacity the points that join
// the most lines.
void CutTransferPoints(std::vector<PlannedPoint>& grouped, const std::vector<PlannedLine>& lines,
                       ImportNames& names, ImportReport& report);

}  // namespace sorvela
