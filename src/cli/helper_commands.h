// Stand-ins for the commands that need Qt, Graphviz or ICU: each runs sorvela-cli-export.
#pragma once

#include <memory>
#include <string_view>

#include "cli/command.h"

namespace sorvela {

// The program that has every command, export and import among them, as this one would run
// them; sorvela-cli itself loads none of their libraries.
inline constexpr std::string_view kHelperProgramName = "sorvela-cli-export";

// A command with the real one's texts that leaves its arguments to sorvela-cli-export and runs
// it, with the whole command line, in this process's place.
std::unique_ptr<Command> MakeHelperCommand(const CommandTexts& texts);

}  // namespace sorvela
