// The check command: loads the files for itself, for the data check sees more than a load.
#include "cli/check_command.h"

#include <CLI/App.hpp>
#include <memory>
#include <sstream>

#include "cli/check_report.h"
#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/network_loading.h"
#include "cli/reporting.h"
#include "cli/structure_report.h"
#include "platform/data_files.h"

namespace sorvela {
namespace {

constexpr CommandTexts kCheckTexts = {
    .name = "check",
    .synopsis = "check",
    .summary = "a report on the data files",
    .help = R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] check [--structure]

Loads the data files as the program does and reports, with file name and line:
transfer branches and landmark stations that match no station, stations named
by more than one transfer branch (only the last counts), names that differ from
another only by spaces or width, undecodable bytes, unfinished records at the
end of a file, exceeded capacities, names too long for a window to show whole,
and why a file could not be read; of each kind the first 100 are listed and
the rest counted. It ends with the counts of lines, stations, transfer points
and landmarks. The exit status is 1 when it found problems, 0 when none.

  --structure  then how the network hangs together: its components, the lines
               cut off from the largest one, same-named stations that no
               transfer point joins (a note, not a problem) and the stations
               whose closure would split the network
)"};

class CheckCommand : public Command {
 public:
  const CommandTexts& Texts() const override { return kCheckTexts; }
  void Declare(CLI::App& subcommand) override { subcommand.add_flag("--structure", structure_); }
  int Run(const Invocation& invocation) override {
    const GlobalOptions& options = invocation.options;
    const auto network = std::make_unique<Network>();
    const DataCheckReport report = CheckFileSet(*network, DirectoryFiles(options.dir), options.eki);
    if (report.load.end == LoadEnd::kUnreadable && report.load.file == DataFile::kLineFile) {
      return UsageError(invocation.err, NoLineFileMessage(options, report.load));
    }
    WarnOfReadings(invocation, network->nameReadings);
    if (options.json && structure_) {
      // The check's document is small (it lists at most 100 problems of a kind): read back,
      // it takes the structure as one more member.
      std::ostringstream checked;
      WriteJson(checked, report);
      Json document = Json::parse(checked.str());
      document.erase("format");
      document["structure"] = StructureJson(*network, AnalyzeNetworkStructure(*network));
      PrintJson(invocation.out, document);
    } else if (options.json) {
      WriteJson(invocation.out, report);
    } else {
      std::ostringstream text;
      WriteText(text, report);
      if (structure_) {
        text << StructureText(*network, AnalyzeNetworkStructure(*network));
      }
      invocation.out << TerminalSafe(text.str());
    }
    return report.problems.empty() ? kExitSuccess : kExitNothingFound;
  }

 private:
  bool structure_ = false;
};

}  // namespace

// The caller owns the command; each call makes a new one, whose structure_ starts as false.
std::unique_ptr<Command> MakeCheckCommand() {
  return std::make_unique<CheckCommand>();
}

}  // namespace sorvela
