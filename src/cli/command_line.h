// The command line of sorvela-cli, split into global options, a command, its options and operands.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvela {

struct CommandLine {
  std::string dir = ".";
  std::string eki = "NUVA.EKI";
  bool json = false;
  bool help = false;
  std::string command;                         // empty when none was given
  std::map<std::string, std::string> options;  // the command's own options, by name without "--"
  std::vector<std::string> operands;
};

// Either a command line or the reason it is none, in one line.
struct ParsedCommandLine {
  std::optional<CommandLine> commandLine;
  std::string error;
};

// Options may stand before or after the command and its operands; "--" ends them, so that an
// operand may begin with "-". Values follow their option as the next argument or after "=".
// "help COMMAND" is the same as "COMMAND --help".
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The value of `text` as a whole decimal number, nullopt for anything else or out of int range.
std::optional<int> ParseNumber(std::string_view text);

}  // namespace sorvela
