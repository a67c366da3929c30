// The one list of sorvela-cli's commands: a new command is one line here and its own file.
#include "cli/command_registry.h"

#include "cli/check_command.h"
#include "cli/cli_texts.h"
#include "cli/departures_command.h"
#include "cli/find_command.h"
#include "cli/helper_command_texts.h"
#include "cli/helper_commands.h"
#include "cli/journey_command.h"
#include "cli/landmarks_command.h"
#include "cli/lines_command.h"
#include "cli/reach_command.h"
#include "cli/route_command.h"
#include "cli/stations_command.h"

namespace sorvela {

HeavyCommands HelperStandIns() {
  return {.makeImport = [] { return MakeHelperCommand(kImportTexts); },
          .makeExport = [] { return MakeHelperCommand(kExportTexts); }};
}

std::vector<std::unique_ptr<Command>> MakeCommands(const HeavyCommands& heavy) {
  std::vector<std::unique_ptr<Command>> commands;
  commands.push_back(MakeLinesCommand());
  commands.push_back(MakeStationsCommand());
  commands.push_back(MakeLandmarksCommand());
  commands.push_back(MakeFindCommand());
  commands.push_back(MakeRouteCommand());
  commands.push_back(MakeReachCommand());
  commands.push_back(MakeJourneyCommand());
  commands.push_back(MakeDeparturesCommand());
  commands.push_back(MakeCheckCommand());
  commands.push_back(heavy.makeImport());
  commands.push_back(heavy.makeExport());
  return commands;
}

std::vector<std::unique_ptr<Command>> MakeCommands() {
  return MakeCommands(HelperStandIns());
}

std::string UsageText(const std::vector<std::unique_ptr<Command>>& commands) {
  constexpr std::size_t kSynopsisWidth = 22;
  std::string text(kUsageHead);
  for (const auto& command : commands) {
    std::string synopsis(command->Texts().synopsis);
    // Pads to 22 columns but keeps at least one space: a synopsis of 8 characters grows to 22, one
    // of 30 to 31, which moves its summary to the right.
    synopsis.resize(std::max(synopsis.size() + 1, kSynopsisWidth), ' ');
    text += "  " + synopsis + std::string(command->Texts().summary) + "\n";
  }
  return text + std::string(kUsageTail);
}

// The commands made here live just for this call; the returned text holds copies of their words.
std::string UsageText() {
  return UsageText(MakeCommands());
}

}  // namespace sorvela
