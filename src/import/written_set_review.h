// A review of a written set as the program will load it: how it hangs together, and how often
// its searches would stop at their limits.
#pragma once

#include "import/import_report.h"
#include "import/set_writing.h"

namespace sorvela {

// How many station pairs the review searches between, with each kind of search.
inline constexpr int32_t kReviewedPairs = 100;

// Loads `set` as the program does and puts into `report` its structure (components, the lines
// cut off from the largest one, same names no transfer point joins, the count of splitting
// stations) and the searches' outcomes over kReviewedPairs station pairs drawn at random (the
// same pairs every time), single route, one route asked for.
void ReviewWrittenSet(const SetBytes& set, ImportReport& report);

}  // namespace sorvela
