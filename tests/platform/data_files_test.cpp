// Finding a set's files in a directory: names whatever their case, paths in names, the directory
// as given.
#include "platform/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/network/chosen_set_loading.h"
#include "core/network/data_loading.h"
#include "support/example_network.h"
#include "support/temp_dir.h"

namespace sorvela {
namespace {

using testing::TempDir;

TEST(FindDataFile, PrefersTheExactName) {
  TempDir dir;
  dir.WriteBytes("NUVA.EKI", "");
  dir.WriteBytes("nuva.eki", "");
  dir.WriteBytes("nuva.chg", "");
  dir.WriteBytes("Nuva.chg", "");
  EXPECT_EQ(FindDataFile(dir.path(), "NUVA.EKI"), dir.path() / "NUVA.EKI");
  EXPECT_EQ(FindDataFile(dir.path(), "nuva.eki"), dir.path() / "nuva.eki");
  // Of two that differ only in case, the first in byte order, not in directory order.
  EXPECT_EQ(FindDataFile(dir.path(), "NUVA.CHG"), dir.path() / "Nuva.chg");
  EXPECT_EQ(FindDataFile(dir.path(), "NUVA.LND"), dir.path() / "NUVA.LND");
  EXPECT_EQ(FindDataFile(dir.path() / "none", "NUVA.EKI"), dir.path() / "none" / "NUVA.EKI");
}

// The set of a dotted line file, each file found whatever the case of its name, from a directory
// given with a trailing separator; each file is named as it was found.
TEST(DirectoryFiles, FindsTheSetWhateverTheCaseOfItsNames) {
  TempDir dir;
  dir.WriteCp932("map.v1.eki", testing::kExampleLines);
  dir.WriteCp932("Map.Chg", testing::kExampleTransfers);
  dir.WriteCp932("MAP.lnd", testing::kExampleLandmarks);
  const DirectoryFiles files(dir.path().string() + "/");
  auto network = std::make_unique<Network>();
  EXPECT_TRUE(LoadFileSet(*network, files, "map.v1.eki", {}).Complete());
  EXPECT_EQ(network->LandmarkCount, 2);
  EXPECT_EQ(files.Read("MAP.CHG").path, (dir.path() / "Map.Chg").string());
}

TEST(DirectoryFiles, ADirectoryInPlaceOfTheLineFileLoadsNothing) {
  TempDir dir;
  dir.WriteCp932("NUVA.CHG", testing::kExampleTransfers);
  dir.WriteCp932("NUVA.LND", testing::kExampleLandmarks);
  std::filesystem::create_directory(dir.path() / "NUVA.EKI");
  auto network = std::make_unique<Network>();
  const LoadOutcome outcome =
      LoadFileSet(*network, DirectoryFiles(dir.path()), kDefaultLineFileName, {});
  EXPECT_EQ(outcome.end, LoadEnd::kUnreadable);
  EXPECT_EQ(outcome.fileError, FileError::kDirectory);
  EXPECT_EQ(outcome.path, (dir.path() / "NUVA.EKI").string());
  EXPECT_EQ(network->LineCount, 0);
  EXPECT_EQ(network->XferPointCount, 0);
}

// A line file that cannot be opened for a reason of its path gives that reason, not an I/O
// error.
TEST(DirectoryFiles, APathThatCannotBeOpenedSaysWhy) {
  TempDir dir;
  std::filesystem::create_symlink("loop.eki", dir.path() / "loop.eki");
  const struct {
    std::string name;
    FileError error;
  } cases[] = {
      {"loop.eki", FileError::kSymlinkLoop},
      {std::string(300, 'n') + ".eki", FileError::kNameTooLong},
  };
  for (const auto& c : cases) {
    auto network = std::make_unique<Network>();
    const LoadOutcome outcome = LoadFileSet(*network, DirectoryFiles(dir.path()), c.name, {});
    EXPECT_EQ(outcome.end, LoadEnd::kUnreadable) << c.name;
    EXPECT_EQ(outcome.fileError, c.error) << c.name;
  }
}

// The chosen set of the data-file window, as the directory and the typed name give it.
TEST(DirectoryFiles, TheChosenSetAsTyped) {
  TempDir shown;
  std::filesystem::create_directory(shown.path() / "sub");
  shown.WriteCp932("sub/new.eki", testing::kExampleLines);
  shown.WriteCp932("sub/new.CHG", testing::kExampleTransfers);
  shown.WriteCp932("sub/new.LND", testing::kExampleLandmarks);
  shown.WriteCp932("NEW.EKI", testing::kExampleLines);
  shown.WriteCp932("new.chg", testing::kExampleTransfers);
  shown.WriteCp932("New.Lnd", testing::kExampleLandmarks);
  TempDir elsewhere;
  const struct {
    std::string directory;
    std::string typed;
    bool loads;
  } cases[] = {
      {shown.path().string(), "new.eki", true},        // names in other cases
      {shown.path().string() + "/", "new.eki", true},  // a directory ending in "/"
      {shown.path().string(), "sub/new.eki", true},    // a path from the directory
      {elsewhere.path().string(), (shown.path() / "sub/new.eki").string(), true},  // from "/"
      {shown.path().string(), ".", false},  // the name of a directory
      {shown.path().string(), "sub", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory + " " + c.typed);
    auto network = std::make_unique<Network>();
    EXPECT_EQ(LoadChosenSet(*network, DirectoryFiles(c.directory), c.typed, {}).Complete(),
              c.loads);
    EXPECT_EQ(network->LineCount, c.loads ? 3 : 0);
    EXPECT_EQ(network->LandmarkCount, c.loads ? 2 : 0);
  }
}

}  // namespace
}  // namespace sorvela
