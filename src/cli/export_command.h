// The export command: the network map (picture or graph) and the route diagram, as files.
#pragma once

#include <memory>

#include "cli/command.h"

namespace sorvela {

std::unique_ptr<Command> MakeExportCommand();

}  // namespace sorvela
