// Standard error of sorvela-cli: every line begins with the program's name.
#include "cli/reporting.h"

#include "cli/cli_texts.h"
#include "cli/commands.h"

namespace sorvela {

// Writes messages to the error stream the caller passes in, starting each with the program's name.
// Fail hands back the status it was given, so a command can report and return in one statement.
// ListCandidates adds indented lines under such a message.
int Fail(std::ostream& err, std::string_view message, int status) {
  err << kProgramName << ": " << message << '\n';
  return status;
}

int UsageError(std::ostream& err, std::string_view message) {
  return Fail(err, message, kExitUsage);
}

void Warn(std::ostream& err, std::string_view message) {
  err << kProgramName << ": warning: " << message << '\n';
}

std::string SeeHelp(std::string_view command) {
  // With an empty command the second space is dropped too, which leaves a single space before
  // --help.
  return " (see " + std::string(kProgramName) + " " + std::string(command) +
         (command.empty() ? "" : " ") + "--help)";
}

void ListCandidates(std::ostream& err, const std::vector<std::string>& candidates,
                    std::size_t count) {
  for (const std::string& candidate : candidates) {
    err << "  " << candidate << '\n';
  }
  // The count is the full total, not the remainder: 10 listed out of 14 ends with "... and 4
  // more".
  if (count > candidates.size()) {
    err << "  ... and " << count - candidates.size() << " more\n";
  }
}

OverflowReporter OverflowToStderr(std::ostream& err) {
  // The stream is captured by reference, so it must outlive the returned reporter.
  return [&err](int16_t code) {
    err << kProgramName << ": overflow code " << code << ":" << OverflowText(code) << '\n';
  };
}

}  // namespace sorvela
