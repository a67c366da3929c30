// The commands of sorvela-cli, and the usage that lists them.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"

namespace sorvela {

using CommandMaker = std::unique_ptr<Command> (*)();

// The commands that draw pictures and read feeds, the only ones that need Qt, Graphviz or ICU.
struct HeavyCommands {
  CommandMaker makeImport;
  CommandMaker makeExport;
};

// Their stand-ins, which run sorvela-cli-export.
HeavyCommands HelperStandIns();

// Every command, in the order the usage lists them; export and import as `heavy` makes them.
std::vector<std::unique_ptr<Command>> MakeCommands(const HeavyCommands& heavy);
std::vector<std::unique_ptr<Command>> MakeCommands();  // with the stand-ins

// Runs one command line over `commands`.
int RunCommandLine(const std::vector<std::unique_ptr<Command>>& commands,
                   const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// What "sorvela-cli --help" prints.
std::string UsageText(const std::vector<std::unique_ptr<Command>>& commands);
std::string UsageText();

}  // namespace sorvela
