// Choosing, telling and remembering the set of a resumed start.
#include "ui/windows/resume.h"

#include <system_error>

#include "core/help/help_texts.h"
#include "core/help/last_set.h"
#include "core/network/data_loading.h"
#include "platform/user_state.h"
#include "ui/windows/data_file_window.h"

namespace sorvela {
namespace {

// Picks the set a resumed start opens, trying a named path, then the remembered one, then the
// installed sample, and records the outcome in a ResumeState. Later loads update that state
// through SetOpened, and ShowOpenSet copies it into the data-file window. What is remembered is
// the path of the line file, written to and read from the state directory.
bool LineFileIsThere(const NamedSet& set) {
  std::error_code failed;
  // The error_code overload reports a path that cannot be examined as false instead of throwing.
  return std::filesystem::is_regular_file(LineFilePath(set), failed);
}

void Remember(const ResumeState& state, const NamedSet& set) {
  const std::string content = FormatLastSet(LineFilePath(set).native());
  if (!content.empty() && !state.stateDirectory.empty()) {
    // Not remembered is no reason to trouble the user: the next start opens the sample.
    UpdateStateFile(state.stateDirectory, kLastSetFileName,
                    [&](const std::optional<std::string>&) { return content; });
  }
}

// Gives nullopt alike for no state directory, no content read and content that does not parse, so
// the caller treats them all as nothing remembered.
std::optional<std::string> RememberedLineFile(const std::filesystem::path& stateDirectory) {
  if (stateDirectory.empty()) {
    return std::nullopt;
  }
  const std::optional<std::string> content = ReadStateFile(stateDirectory, kLastSetFileName);
  return content ? ParseLastSet(*content) : std::nullopt;
}

}  // namespace

std::filesystem::path LineFilePath(const NamedSet& set) {
  return set.directory / set.lineFileName;
}

NamedSet InstalledSample(const std::filesystem::path& programDirectory) {
  // For a program in /opt/app/bin this gives /opt/app/share/sorvela/sample, the ".." being
  // resolved in the text of the path alone.
  return {(programDirectory / ".." / "share" / "sorvela" / "sample").lexically_normal(),
          std::string(kDefaultLineFileName)};
}

ResumeState ChooseResumedSet(const std::vector<std::string>& paths,
                             const std::filesystem::path& stateDirectory,
                             const std::filesystem::path& programDirectory) {
  ResumeState state;
  state.resuming = true;
  state.stateDirectory = stateDirectory;
  if (!paths.empty()) {
    NamedSet named = SetNamedByPath(paths.front());
    std::error_code failed;
    named.directory = std::filesystem::absolute(named.directory, failed).lexically_normal();
    if (LineFileIsThere(named)) {
      Remember(state, named);
    }
    state.openSet = std::move(named);
    return state;
  }
  const std::optional<std::string> remembered = RememberedLineFile(stateDirectory);
  if (remembered) {
    NamedSet set = SetNamedByPath(*remembered);
    if (LineFileIsThere(set)) {
      state.openSet = std::move(set);
      return state;
    }
  }
  const NamedSet sample = InstalledSample(programDirectory);
  if (!LineFileIsThere(sample)) {
    return state;
  }
  // A set that is missing may be on a drive that is not mounted now: it stays remembered, so
  // that it opens again once it is back.
  if (remembered) {
    state.note = RememberedSetMissingNote(*remembered);
  }
  state.openSet = sample;
  state.openSetIsSample = true;
  return state;
}

void SetOpened(ResumeState& state, const NamedSet& set) {
  NamedSet opened = set;
  std::error_code failed;
  opened.directory = std::filesystem::absolute(opened.directory, failed).lexically_normal();
  if (state.resuming) {
    Remember(state, opened);
  }
  state.openSet = std::move(opened);
  state.openSetIsSample = false;
}

void ShowOpenSet(const ResumeState& state, Form10& window) {
  if (!state.resuming || !state.openSet) {
    return;
  }
  // The drive first: choosing another volume opens its root, and the set's directory after it.
  window.Drive1->SetDrive(state.openSet->directory.native());
  // Text1 is filled in only when SetPath returns true; otherwise it keeps its text.
  if (window.Dir1->SetPath(state.openSet->directory.native())) {
    window.Text1->SetText(state.openSet->lineFileName);
  }
}

}  // namespace sorvela
