// The command line of sorvela-cli: CLI11 parses it into a command to run or a text to print.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"

namespace sorvela {

// One of three: a command to run, a text to print with status 0 (help, version), or the
// one-line reason why the arguments are no command line.
struct ParsedCommandLine {
  Command* command = nullptr;
  std::string text;
  std::string error;
};

// Global options may stand before or after the command and its operands; "--" ends the
// options, so that an operand may begin with "-". "help COMMAND" is "COMMAND --help". The
// values land in `options` and in the commands themselves.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const std::vector<std::unique_ptr<Command>>& commands,
                                   GlobalOptions& options);

}  // namespace sorvela
