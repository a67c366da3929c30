// The route command: a search between two places, as route_query.h answers it.
#pragma once

#include <memory>

#include "cli/command.h"

namespace sorvela {

std::unique_ptr<Command> MakeRouteCommand();

}  // namespace sorvela
