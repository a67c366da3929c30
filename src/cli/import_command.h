// The import command: a published feed (GTFS) into the three data files, through the importer.
#pragma once

#include <memory>

#include "cli/command.h"

namespace sorvela {

std::unique_ptr<Command> MakeImportCommand();

}  // namespace sorvela
