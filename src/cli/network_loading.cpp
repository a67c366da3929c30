// The loading that every command but check does before it answers.
#include "cli/network_loading.h"

#include <filesystem>

#include "cli/commands.h"
#include "cli/reporting.h"
#include "core/network/data_loading.h"
#include "core/network/load_failure_texts.h"

namespace sorvela {
namespace {

std::string FileNameOf(const GlobalOptions& options, DataFile file) {
  switch (file) {
    case DataFile::kLineFile:
      return options.eki;
    case DataFile::kTransferFile:
      return TransferFileName(options.eki);
    case DataFile::kLandmarkFile:
      break;
  }
  return LandmarkFileName(options.eki);
}

}  // namespace

std::string NoLineFileMessage(const GlobalOptions& options, const LoadResult& load) {
  return "cannot read the line file " +
         (std::filesystem::path(options.dir) / options.eki).string() + ": it " +
         LoadFailureReason(load);
}

std::unique_ptr<Program> LoadProgram(const Invocation& invocation) {
  const GlobalOptions& options = invocation.options;
  auto program = std::make_unique<Program>();
  const LoadResult load =
      LoadFileSet(program->network, options.dir, options.eki, OverflowToStderr(invocation.err));
  if (load.complete) {
    return program;
  }
  const std::string name = FileNameOf(options, load.stoppedIn);
  if (load.unreadable && load.stoppedIn == DataFile::kLineFile) {
    UsageError(invocation.err, NoLineFileMessage(options, load));
    return nullptr;
  }
  if (load.unreadable) {
    Warn(invocation.err,
         "cannot read " + name + ": it " + LoadFailureReason(load) + "; loading stops there");
  } else if (load.reading.status == ReadStatus::kPastEnd) {
    Warn(invocation.err, name + " ends inside a record (line " + std::to_string(load.reading.line) +
                             "); loading stops there");
  } else {
    Warn(invocation.err, "no room for line " + std::to_string(load.reading.line) + " of " + name +
                             "; loading stops there");
  }
  return program;
}

int LoadingCommand::Run(const Invocation& invocation) {
  const std::unique_ptr<Program> program = LoadProgram(invocation);
  return program ? RunLoaded(invocation, *program) : kExitUsage;
}

}  // namespace sorvela
