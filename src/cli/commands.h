// sorvela-cli as a function: arguments in, text or JSON out, an exit status back.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sorvela {

enum ExitStatus : int {
  kExitSuccess = 0,
  kExitNothingFound = 1,  // no hit, no route, or problems reported
  kExitUsage = 2,         // bad arguments, or the line file cannot be read
};

// Runs one command line, `args` without the program's name, with every command in this process
// (sorvela-cli-export, the tests). Answers go to `out`; the one-line
// reason of a failure, warnings and capacity messages of the loading go to `err`. All UTF-8.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same over sorvela-cli's commands, where export and import run sorvela-cli-export.
int RunLightCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sorvela
