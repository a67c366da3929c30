// sorvela-cli as a function: parse the command line, then run the command it names.
#include <new>

#include "cli/command_line.h"
#include "cli/command_registry.h"
#include "cli/commands.h"
#include "cli/reporting.h"

namespace sorvela {

int RunCommandLine(const std::vector<std::unique_ptr<Command>>& commands,
                   const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    GlobalOptions options;
    const ParsedCommandLine parsed = ParseCommandLine(args, commands, options);
    if (!parsed.error.empty()) {
      return UsageError(err, parsed.error);
    }
    if (!parsed.command) {
      out << parsed.text;
      return kExitSuccess;
    }
    return parsed.command->Run(Invocation{options, out, err, args});
  } catch (const std::bad_alloc&) {
    // The memory of the command is free again by now, so the message can be made.
    out.flush();
    err << "sorvela-cli: out of memory: the command was stopped\n";
    return kExitUsage;
  }
}

int RunLightCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunCommandLine(MakeCommands(), args, out, err);
}

}  // namespace sorvela
