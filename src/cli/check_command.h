// The check command: a report on the data files, as check_report.h words it.
#pragma once

#include <memory>

#include "cli/command.h"

namespace sorvela {

std::unique_ptr<Command> MakeCheckCommand();

}  // namespace sorvela
