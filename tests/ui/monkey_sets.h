// The directory a monkey run works in: the set it starts with, copies of the sample and of a
// generated full-capacity set, the small example set, an over-capacity set and the broken inputs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace sorvela::testing {

// The three data files of a set, as UTF-8 text.
struct SetText {
  std::string lines;
  std::string transfers;
  std::string landmarks;
};

// Every table at its capacity: 200 lines of 500 stations (every tenth a loop), 300 transfer
// points of 10 branches and 200 landmarks of 10 stations, each naming a station that exists.
// Names repeat across lines as real ones do, so that a place-name search meets more than 200
// hits; one station's name is longer than a window shows.
SetText FullCapacitySet();

enum class StartSet { kSample, kFullCapacity };

// A fresh directory holding `start` as NUVA.EKI, NUVA.CHG and NUVA.LND, beside it the sample,
// the full-capacity set, the example set (twice) and a set with one line too many, each under a
// name of its own, a copy of the sample in a folder, and a folder for every broken input that a
// user can reach from the data-file window. Removed at the end.
class MonkeyTree {
 public:
  MonkeyTree(StartSet start, const std::filesystem::path& sampleDirectory);
  ~MonkeyTree();
  MonkeyTree(const MonkeyTree&) = delete;
  MonkeyTree& operator=(const MonkeyTree&) = delete;

  const std::filesystem::path& Root() const { return root_.path(); }
  // Where HOME and the XDG directories point during the run.
  std::filesystem::path Home() const { return Root() / "home"; }
  // The names of the files in the tree, for a user to type into the data-file window.
  const std::vector<std::string>& FileNames() const { return fileNames_; }

 private:
  TempDir root_;
  std::vector<std::string> fileNames_;
};

}  // namespace sorvela::testing
