// Loading the network for a command, as the windows load it, with what goes wrong on stderr.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/reporting.h"
#include "core/network/data_loading.h"
#include "core/program.h"
#include "platform/fresh_pages.h"

namespace sorvela {

// The program with the file set of the global options loaded; warns where loading stopped.
// Nothing, after saying why, when there is no line file to read (exit status kExitUsage).
// `outcome`, when given, gets how the loading ended. The program lies on fresh pages of its own:
// its megabytes of tables cost a few page faults rather than hundreds, half a route's time.
FreshPagesPtr<Program> LoadProgram(const Invocation& invocation, LoadOutcome* outcome = nullptr);

// A command that answers over the loaded network; when there is none it fails with kExitUsage.
class LoadingCommand : public Command {
 public:
  int Run(const Invocation& invocation) final;

 protected:
  virtual int RunLoaded(const Invocation& invocation, Program& program) = 0;
  // How the loading before RunLoaded ended.
  const LoadOutcome& Loaded() const { return loaded_; }

 private:
  LoadOutcome loaded_;
};

// "not every line could be loaded: loading stopped in PATH" when the loading stopped in `listed`
// or before it, so that a listing of that file's records is not whole; empty otherwise.
std::string UnlistedMessage(const LoadOutcome& load, DataFile listed, std::string_view what);

// A command without operands or options that prints what `answer` makes of the network: the
// records of the file `listed`, named `what` ("line"). When the loading stopped before that file
// was read whole, it prints what there is and fails with kExitUsage, as a command does that
// cannot read its data.
template <auto answer, DataFile listed>
class ListingCommand final : public LoadingCommand {
 public:
  ListingCommand(const CommandTexts& texts, std::string_view what) : texts_(texts), what_(what) {}
  const CommandTexts& Texts() const override { return texts_; }

 protected:
  int RunLoaded(const Invocation& invocation, Program& program) override {
    PrintAnswer(invocation, answer(program.network));
    const std::string unlisted = UnlistedMessage(Loaded(), listed, what_);
    return unlisted.empty() ? kExitSuccess : UsageError(invocation.err, unlisted);
  }

 private:
  const CommandTexts& texts_;
  std::string_view what_;
};

// Why the set's reading file was refused, on stderr, when it was.
void WarnOfReadings(const Invocation& invocation, const LoadedNameReadings& readings);

// "cannot read the line file DIR/NAME: it was not found", with why `load` could not read it.
std::string NoLineFileMessage(const GlobalOptions& options, const LoadOutcome& load);

}  // namespace sorvela
