// A start with --resume: which set it opens, which set is open now, and remembering it for the
// next such start.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/data_files.h"

namespace sorvela {

class Form10;

struct ResumeState {
  bool resuming = false;            // started with --resume: the open set is remembered
  std::optional<NamedSet> openSet;  // the set open now, as the About window names it
  bool openSetIsSample = false;
  std::string note;  // said once, in the About window shown at start; empty for nothing
  std::filesystem::path stateDirectory;  // where the set opened last is remembered
};

// The line file of a set, as the state file and the About window name it.
std::filesystem::path LineFilePath(const NamedSet& set);

// The sample installed with a program in `programDirectory`: ../share/sorvela/sample, so a copy
// installed under any prefix finds its own.
NamedSet InstalledSample(const std::filesystem::path& programDirectory);

// The set a start with --resume opens, with `paths` (none or one) from its command line: the
// one named; else the one remembered in `stateDirectory` when its line file is still there; else
// the installed sample when there is one; else none, and the start reads the current
// directory's default set as without the option. A named set that is there becomes the
// remembered set. A remembered set that is missing stays remembered (its drive may only be
// unmounted), and the note says, at each start that opens the sample in its place, that it will
// open again once it is there.
ResumeState ChooseResumedSet(const std::vector<std::string>& paths,
                             const std::filesystem::path& stateDirectory,
                             const std::filesystem::path& programDirectory);

// A set loaded whole in the data-file window is the open one, and in a resumed run the one
// remembered.
void SetOpened(ResumeState& state, const NamedSet& set);

// In a resumed run the data-file window opens on the open set, so that it shows which set that
// is: its directory in Dir1, its line file in Text1. Without --resume nothing changes.
void ShowOpenSet(const ResumeState& state, Form10& window);

}  // namespace sorvela
