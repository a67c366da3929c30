// The departures command: the next rides from a station of the set's timetable.
#pragma once

#include <memory>

#include "cli/command.h"

namespace sorvela {

std::unique_ptr<Command> MakeDeparturesCommand();

}  // namespace sorvela
