// The directory a monkey run works in, and the full-capacity set it generates.
#include "ui/monkey_sets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>

#include "core/network/network_tables.h"
#include "support/broken_inputs.h"
#include "support/example_network.h"
#include "support/full_set_names.h"

namespace sorvela::testing {
namespace {

namespace fs = std::filesystem;

using full_set::LineName;
using full_set::Operator;

// The full set's names, and one of 1200 kanji as the last line's first station.
std::string StationName(int line, int station) {
  if (line == kMaxLines && station == 1) {
    std::string longName;
    for (int i = 0; i < 1200; ++i) {
      longName += "長";
    }
    return longName;
  }
  return full_set::StationName(line, station);
}

std::string Stop(int line, int station) {
  return Operator(line) + "," + LineName(line) + "," + StationName(line, station);
}

// A set with one line more than the table holds.
std::string OneLineTooMany() {
  std::string text;
  for (int line = 1; line <= kMaxLines + 1; ++line) {
    text += "社,線" + std::to_string(line) + ",駅甲,駅乙,/\r\n";
  }
  return text;
}

void WriteSet(const TempDir& root, const std::string& base, const SetText& set) {
  root.WriteCp932(base + "EKI", set.lines);
  root.WriteCp932(base + "CHG", set.transfers);
  root.WriteCp932(base + "LND", set.landmarks);
}

// Sets TMPDIR for the life of the object, so that TempDirs are made under `directory`.
class TempDirsUnder {
 public:
  explicit TempDirsUnder(const fs::path& directory) {
    if (const char* was = getenv("TMPDIR")) {
      previous_ = was;
    }
    setenv("TMPDIR", directory.c_str(), 1);
  }
  ~TempDirsUnder() {
    if (previous_) {
      setenv("TMPDIR", previous_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  TempDirsUnder(const TempDirsUnder&) = delete;
  TempDirsUnder& operator=(const TempDirsUnder&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace

SetText FullCapacitySet() {
  SetText set;
  for (int l = 1; l <= kMaxLines; ++l) {
    set.lines += Operator(l) + "," + LineName(l);
    for (int s = 1; s <= kMaxStations; ++s) {
      set.lines += "," + StationName(l, s);
    }
    set.lines += l % 10 == 0 ? ",//\r\n" : ",/\r\n";
  }
  // Thirteen lines apart, the branches of one point are on ten different lines.
  for (int p = 1; p <= kMaxXferPoints; ++p) {
    for (int b = 1; b <= kMaxBranches; ++b) {
      set.transfers += Stop((p * 7 + b * 13) % kMaxLines + 1, (p * 3 + b) % kMaxStations + 1);
      set.transfers += b < kMaxBranches ? ",+," : ",/\r\n";
    }
  }
  for (int m = 1; m <= kMaxLandmarks; ++m) {
    set.landmarks += "名所" + std::to_string(m);
    for (int a = 1; a <= kMaxAccess; ++a) {
      set.landmarks +=
          "," + Stop((m * 11 + a * 17) % kMaxLines + 1, (m + a * 29) % kMaxStations + 1);
      set.landmarks += a < kMaxAccess ? ",+" : ",/\r\n";
    }
  }
  return set;
}

MonkeyTree::MonkeyTree(StartSet start, const fs::path& sampleDirectory) {
  const fs::path& root = root_.path();
  const SetText full = FullCapacitySet();
  for (const char* folder : {"sample", "broken", "home"}) {
    fs::create_directory(root / folder);
  }
  // The other sets lie beside the start's, so that the data-file window lists them at once.
  for (const char* extension : {"EKI", "CHG", "LND"}) {
    const std::string name = std::string("NUVA.") + extension;
    fs::copy_file(sampleDirectory / name, root / "sample" / name);
    fs::copy_file(sampleDirectory / name, root / (std::string("SAMPLE.") + extension));
    if (start == StartSet::kSample) {
      fs::copy_file(sampleDirectory / name, root / name);
    }
  }
  if (start == StartSet::kFullCapacity) {
    WriteSet(root_, "NUVA.", full);
  }
  WriteSet(root_, "FULL.", full);
  WriteSet(root_, "EX.", {kExampleLines, kExampleTransfers, kExampleLandmarks});
  WriteSet(root_, "a.b.", {kExampleLines, kExampleTransfers, kExampleLandmarks});
  WriteSet(root_, "OVER.", {OneLineTooMany(), kExampleTransfers, kExampleLandmarks});

  // Each broken input in a folder named after it, as the data-file window finds it: made in a
  // temporary directory of its own inside the tree, then moved to its name, so that a seed gives
  // the same rows in every run.
  const TempDirsUnder inBroken(root / "broken");
  for (const BrokenInput& input : BrokenInputs()) {
    const TempDir made;
    input.prepare(made);
    fs::rename(made.path(), root / "broken" / input.name);
  }

  std::error_code failed;
  for (auto it = fs::recursive_directory_iterator(root, failed);
       !failed && it != fs::recursive_directory_iterator(); it.increment(failed)) {
    const std::string name = it->path().filename().string();
    if (std::find(fileNames_.begin(), fileNames_.end(), name) == fileNames_.end()) {
      fileNames_.push_back(name);
    }
  }
  std::sort(fileNames_.begin(), fileNames_.end());  // the directory's own order is the disk's
}

MonkeyTree::~MonkeyTree() = default;

}  // namespace sorvela::testing
