// Every command in this process: the command set of sorvela-cli-export and of the tests.
#include "cli/command_registry.h"
#include "cli/commands.h"
#include "cli/export_command.h"
#include "cli/import_command.h"

namespace sorvela {

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunCommandLine(
      MakeCommands(HeavyCommands{.makeImport = MakeImportCommand, .makeExport = MakeExportCommand}),
      args, out, err);
}

}  // namespace sorvela
