// Loading the network for a command, as the windows load it, with what goes wrong on stderr.
#pragma once

#include <memory>
#include <string>

#include "cli/command.h"
#include "cli/commands.h"
#include "cli/json_output.h"
#include "core/network/data_loading.h"
#include "core/program.h"

namespace sorvela {

// The program with the file set of the global options loaded; warns where loading stopped.
// Nothing, after saying why, when there is no line file to read (exit status kExitUsage).
std::unique_ptr<Program> LoadProgram(const Invocation& invocation);

// A command that answers over the loaded network; when there is none it fails with kExitUsage.
class LoadingCommand : public Command {
 public:
  int Run(const Invocation& invocation) final;

 protected:
  virtual int RunLoaded(const Invocation& invocation, Program& program) = 0;
};

// A command without operands or options that prints what `answer` makes of the network.
template <auto answer>
class ListingCommand final : public LoadingCommand {
 public:
  explicit ListingCommand(const CommandTexts& texts) : texts_(texts) {}
  const CommandTexts& Texts() const override { return texts_; }

 protected:
  int RunLoaded(const Invocation& invocation, Program& program) override {
    PrintAnswer(invocation, answer(program.network));
    return kExitSuccess;
  }

 private:
  const CommandTexts& texts_;
};

// "cannot read the line file DIR/NAME: it was not found", with why `load` could not read it.
std::string NoLineFileMessage(const GlobalOptions& options, const LoadOutcome& load);

}  // namespace sorvela
