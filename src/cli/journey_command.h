// The journey command: timed journeys between two stations of the set's timetable.
#pragma once

#include <memory>

#include "cli/command.h"

namespace sorvela {

std::unique_ptr<Command> MakeJourneyCommand();

}  // namespace sorvela
