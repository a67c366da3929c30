// Writing a planned set: the bytes of the three files, then the files themselves.
#pragma once

#include <filesystem>
#include <string>

#include "import/import_names.h"
#include "import/import_plan.h"
#include "import/import_report.h"

namespace sorvela {

// The bytes of the line, transfer and landmark file.
struct SetBytes {
  std::string eki;
  std::string chg;
  std::string lnd;
};

SetBytes ComposeSet(const ImportPlan& plan, ImportNames& names);

// Writes BASE.EKI, BASE.CHG and BASE.LND into `out` (made when missing), each aside first and
// then all put in place; the report's files name those in place. False with `error` otherwise.
bool WriteSet(const std::filesystem::path& out, const std::string& base, const SetBytes& set,
              ImportReport& report, std::string& error);

}  // namespace sorvela
