// The directory an import writes into: held by one import at a time, its set replaced whole.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvela {

// A step of putting a set in place, for tests that stop an import there as a kill would.
using WriteStepHook = std::function<void(std::string_view step)>;

// One import's hold on its output directory. A set is switched in this order: its files (BASE.EKI,
// BASE.CHG, BASE.LND and the timetable BASE.TTB) are written under names of their own
// (".BASE.EKI.part-XXXXXX"), synced, then a journal (".BASE.journal") naming them is written and
// synced with the directory; the parts are renamed over the files in the journal's order, and
// the journal is removed. A kill before the journal is in place leaves the old set and parts,
// which the next import removes; a kill after it leaves a journal, by which the next import into
// the directory (or a reader that finds it) completes the switch before anything else.
//
// The journal is text, one line (ending in LF) per file in the order they are renamed: the part's
// name, a tab, the name of the file it replaces, both names in the directory and without "/".
// A line is trusted only when its file is BASE with one of the extensions .EKI, .CHG, .LND or .TTB
// and its part's name begins with ".FILE.part-"; a line whose part is gone was renamed already.
// Completing the switch renames each part still there over its file, then removes the journal.
class OutputDirectory {
 public:
  OutputDirectory(std::filesystem::path path, std::string base, WriteStepHook hook = {});
  ~OutputDirectory();
  OutputDirectory(const OutputDirectory&) = delete;
  OutputDirectory& operator=(const OutputDirectory&) = delete;

  // Takes the directory, when it exists, for this import (waiting for another import into it
  // to end) and completes or clears what an interrupted import left. False with `error`.
  bool Take(std::string& error);
  // Whether Take (or Write) found an interrupted switch and completed it.
  bool CompletedInterrupted() const { return completed_; }

  // Makes the directory when it is missing, takes it, and puts the files (name, bytes) in place
  // together; `written` gets the paths put in place. On failure nothing of this import is left
  // behind: no part, no journal, no directory it made; a rename failing midway (which the checks
  // before it leave to faults of the file system) leaves those already renamed, named in `error`.
  bool Write(const std::vector<std::pair<std::string, const std::string*>>& files,
             std::vector<std::string>& written, std::string& error);

 private:
  bool Lock(std::string& error);
  bool Recover(std::string& error);
  void RemoveMade();
  void Step(std::string_view step) const;

  std::filesystem::path path_;
  std::string base_;
  WriteStepHook hook_;
  int lock_ = -1;  // the directory, open and flock()ed
  bool completed_ = false;
  std::vector<std::filesystem::path> made_;  // directories this import made, outermost first
};

}  // namespace sorvela
