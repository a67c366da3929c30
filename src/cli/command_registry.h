// The commands of sorvela-cli, and the usage that lists them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"

namespace sorvela {

// Every command, in the order the usage lists them.
std::vector<std::unique_ptr<Command>> MakeCommands();

// What "sorvela-cli --help" prints.
std::string UsageText(const std::vector<std::unique_ptr<Command>>& commands);
std::string UsageText();

}  // namespace sorvela
