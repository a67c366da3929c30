// The loading that every command but check does before it answers.
#include "cli/network_loading.h"

#include <filesystem>

#include "cli/commands.h"
#include "cli/reporting.h"
#include "core/network/data_loading.h"
#include "core/network/load_failure_texts.h"
#include "platform/data_files.h"

namespace sorvela {

std::string NoLineFileMessage(const GlobalOptions& options, const LoadOutcome& load) {
  // With no name there is no file to name but the directory it was to be in.
  const std::string file = load.fileError == FileError::kNoName
                               ? (std::filesystem::path(options.dir) / options.eki).string()
                               : load.path;
  return "cannot read the line file " + file + ": it " + LoadFailureReason(load);
}

std::string UnlistedMessage(const LoadOutcome& load, DataFile listed, std::string_view what) {
  if (load.Complete() || load.file > listed) {
    return {};
  }
  return "not every " + std::string(what) + " could be loaded: loading stopped in " + load.path;
}

void WarnOfReadings(const Invocation& invocation, const LoadedNameReadings& readings) {
  if (!readings.refusal.empty()) {
    Warn(invocation.err, readings.refusal + "; names are matched without their readings");
  }
}

FreshPagesPtr<Program> LoadProgram(const Invocation& invocation, LoadOutcome* outcome) {
  const GlobalOptions& options = invocation.options;
  FreshPagesPtr<Program> program = MakeOnFreshPages<Program>();
  const LoadOutcome load = LoadFileSet(program->network, DirectoryFiles(options.dir), options.eki,
                                       OverflowToStderr(invocation.err));
  if (outcome != nullptr) {
    *outcome = load;
  }
  WarnOfReadings(invocation, program->network.nameReadings);
  if (load.Complete()) {
    return program;
  }
  const bool unreadable = load.end == LoadEnd::kUnreadable;
  if (unreadable && load.file == DataFile::kLineFile) {
    UsageError(invocation.err, NoLineFileMessage(options, load));
    return nullptr;
  }
  // The file as read: in DIR, and with the case the directory gives its name.
  const std::string& name = load.path;
  Warn(invocation.err, (unreadable ? "cannot read " + name + ": it " : name + " ") +
                           LoadFailureReason(load) + "; loading stops there");
  return program;
}

int LoadingCommand::Run(const Invocation& invocation) {
  const FreshPagesPtr<Program> program = LoadProgram(invocation, &loaded_);
  return program ? RunLoaded(invocation, *program) : kExitUsage;
}

}  // namespace sorvela
