// The check command: loads the files for itself, for the data check sees more than a load.
#include "cli/check_command.h"

#include <memory>

#include "cli/check_report.h"
#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/network_loading.h"
#include "cli/reporting.h"

namespace sorvela {
namespace {

constexpr CommandTexts kCheckTexts = {
    .name = "check",
    .synopsis = "check",
    .summary = "a report on the data files",
    .help = R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] check

Loads the data files as the program does and reports, with file name and line:
transfer branches and landmark stations that match no station, stations named
by more than one transfer branch (only the last counts), names that differ from
another only by spaces or width, undecodable bytes, unfinished records at the
end of a file, exceeded capacities, names too long for a window to show whole,
and why a file could not be read; of each kind the first 100 are listed and
the rest counted. It ends with the counts of lines, stations, transfer points
and landmarks. The exit status is 1 when it found problems, 0 when none.
)"};

class CheckCommand : public Command {
 public:
  const CommandTexts& Texts() const override { return kCheckTexts; }
  int Run(const Invocation& invocation) override {
    const GlobalOptions& options = invocation.options;
    const auto network = std::make_unique<Network>();
    const DataCheckReport report = CheckFileSet(*network, options.dir, options.eki);
    if (!report.load.complete && report.load.unreadable &&
        report.load.stoppedIn == DataFile::kLineFile) {
      return UsageError(invocation.err, NoLineFileMessage(options, report.load));
    }
    if (options.json) {
      WriteJson(invocation.out, report);
    } else {
      WriteText(invocation.out, report);
    }
    return report.problems.empty() ? kExitSuccess : kExitNothingFound;
  }
};

}  // namespace

std::unique_ptr<Command> MakeCheckCommand() {
  return std::make_unique<CheckCommand>();
}

}  // namespace sorvela
