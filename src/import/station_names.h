// Keeping distinct stations distinct in the files: written names that would make two one.
#pragma once

#include <cstdint>
#include <vector>

#include "import/gtfs_feed.h"
#include "import/import_names.h"
#include "import/import_plan.h"
#include "import/import_report.h"

namespace sorvela {

// Two stations of different places are told apart when their written names would be equal
// while the feed names them differently (the writing made them alike), or while one line holds
// both (the files link a station by its line and name, so only one of them could be reached),
// and whenever two written names differ only by spaces or width (the data check, and a rider,
// take those for one).
// The first station, in the order the lines reach them, keeps the name; another gets its stop
// code in brackets, or else a running number, as lines of one name get " 2". Each such name is
// reported among the names written otherwise.
void MakeStationNamesDistinct(const std::vector<PlannedLine>& lines, const Feed& feed,
                              const std::vector<int32_t>& placeOf, ImportNames& names,
                              ImportReport& report);

}  // namespace sorvela
