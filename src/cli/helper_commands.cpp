// The stand-in commands: the command line handed on to sorvela-cli-export as it came.
#include "cli/helper_commands.h"

#include <CLI/App.hpp>

#include "cli/commands.h"
#include "cli/reporting.h"
#include "platform/companion_program.h"

#ifndef SORVELA_HELPER_DIR
#define SORVELA_HELPER_DIR "../libexec/sorvela"
#endif

namespace sorvela {
namespace {

class HelperCommand : public Command {
 public:
  explicit HelperCommand(const CommandTexts& texts) : texts_(texts) {}

  const CommandTexts& Texts() const override { return texts_; }

  // Whatever follows the name is the helper's to check, in the same words.
  void Declare(CLI::App& subcommand) override {
    subcommand.prefix_command();
    subcommand.allow_extras();
  }

  bool RunsElsewhere() const override { return true; }

  int Run(const Invocation& invocation) override {
    invocation.out.flush();
    invocation.err.flush();
    const std::string helper = CompanionProgramPath(kHelperProgramName, SORVELA_HELPER_DIR);
    return Fail(invocation.err, ReplaceProcessWith(helper, invocation.args), kExitUsage);
  }

 private:
  const CommandTexts& texts_;
};

}  // namespace

std::unique_ptr<Command> MakeHelperCommand(const CommandTexts& texts) {
  return std::make_unique<HelperCommand>(texts);
}

}  // namespace sorvela
