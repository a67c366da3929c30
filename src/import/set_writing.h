// The bytes of the files of a planned set.
#pragma once

#include <string>

#include "import/import_names.h"
#include "import/import_plan.h"

namespace sorvela {

// The bytes of the line, transfer and landmark file, and of the timetable.
struct SetBytes {
  std::string eki;
  std::string chg;
  std::string lnd;
  std::string ttb;
};

SetBytes ComposeSet(const ImportPlan& plan, ImportNames& names);

// Why the readers would refuse one of the four files (larger than they read), or "".
std::string SetTooLarge(const SetBytes& set, const std::string& base);

}  // namespace sorvela
