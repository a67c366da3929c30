// A load never reads a set half switched by an import: an interrupted switch is completed, one
// that is under way or cannot be completed is refused, and the set loaded is the old or the new
// one whole.
#include "platform/set_switch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/network/chosen_set_loading.h"
#include "core/network/data_loading.h"
#include "platform/data_files.h"
#include "platform/descriptor.h"
#include "support/case_name.h"
#include "support/example_network.h"
#include "support/temp_dir.h"

namespace sorvela {
namespace {

using testing::TempDir;

// The example set, and a new one under another operator's name: a line file of one with the
// transfer file of the other links no transfer point.
std::string Renamed(std::string text) {
  const std::string from = "こもれび交通";
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), "ひだまり交通");
  }
  return text;
}

struct SetFiles {
  std::string eki, chg, lnd;
};

SetFiles OldSet() {
  return {testing::kExampleLines, testing::kExampleTransfers, testing::kExampleLandmarks};
}

SetFiles NewSet() {
  return {Renamed(testing::kExampleLines), Renamed(testing::kExampleTransfers),
          Renamed(testing::kExampleLandmarks)};
}

// Which set a load gave: "old", "new", or "mixed" when its files came from both.
std::string WhichSet(const Network& network) {
  const bool old = network.Lines[1].OperatorName == "こもれび交通";
  // Line 1's さくら is a branch of a transfer point only when the transfer file is of its set;
  // the first landmark's access is found only when the landmark file is.
  const bool linked =
      network.Lines[1].XferPoint[3] != 0 && network.Landmarks[2].AccessLineIndex[1] != 0;
  return !linked ? "mixed" : old ? "old" : "new";
}

void WriteSet(const TempDir& dir, const SetFiles& set, const std::string& prefix = "",
              const std::string& suffix = "") {
  dir.WriteCp932(prefix + "NUVA.EKI" + suffix, set.eki);
  dir.WriteCp932(prefix + "NUVA.CHG" + suffix, set.chg);
  dir.WriteCp932(prefix + "NUVA.LND" + suffix, set.lnd);
}

// The directory as a killed import leaves it: the old set, the new one's parts and the journal
// naming them, and the first `renamed` parts already renamed over their files.
void PlantKilledSwitch(const TempDir& dir, int renamed, bool withJournal = true) {
  WriteSet(dir, OldSet());
  WriteSet(dir, NewSet(), ".", ".part-Ab12Cd");
  std::string journal;
  for (const char* file : {"NUVA.EKI", "NUVA.CHG", "NUVA.LND"}) {
    journal += std::string(".") + file + ".part-Ab12Cd\t" + file + "\n";
  }
  if (withJournal) {
    dir.WriteBytes(".NUVA.journal", journal);
  }
  const char* files[] = {"NUVA.EKI", "NUVA.CHG", "NUVA.LND"};
  for (int k = 0; k < renamed; ++k) {
    std::filesystem::rename(dir.path() / (std::string(".") + files[k] + ".part-Ab12Cd"),
                            dir.path() / files[k]);
  }
}

std::vector<std::string> NamesIn(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct KilledCase {
  const char* name;
  int renamed;       // parts renamed before the kill
  bool withJournal;  // whether the kill came after the journal was written
  const char* loaded;
};

class InterruptedSwitch : public ::testing::TestWithParam<KilledCase> {};

// The load completes the switch as the next import would, and reads the new set whole; parts
// that no journal names are no switch and change nothing.
TEST_P(InterruptedSwitch, IsCompletedByTheLoad) {
  const KilledCase& c = GetParam();
  TempDir dir;
  PlantKilledSwitch(dir, c.renamed, c.withJournal);
  auto network = std::make_unique<Network>();
  EXPECT_TRUE(LoadFileSet(*network, DirectoryFiles(dir.path()), "NUVA.EKI", {}).Complete());
  EXPECT_EQ(WhichSet(*network), c.loaded);
  if (c.withJournal) {
    EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"NUVA.CHG", "NUVA.EKI", "NUVA.LND"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Kills, InterruptedSwitch,
                         ::testing::Values(KilledCase{"BeforeTheJournal", 0, false, "old"},
                                           KilledCase{"AfterTheJournal", 0, true, "new"},
                                           KilledCase{"AfterTheLineFile", 1, true, "new"},
                                           KilledCase{"AfterTheTransferFile", 2, true, "new"},
                                           KilledCase{"AfterTheLandmarkFile", 3, true, "new"}),
                         testing::CaseName());

// The journal's name and the files it names are as the import wrote them, whatever the case in
// which the load names the line file.
TEST(InterruptedSwitch, IsFoundWhateverTheCaseOfTheLineFileName) {
  TempDir dir;
  PlantKilledSwitch(dir, 1);
  auto network = std::make_unique<Network>();
  EXPECT_TRUE(LoadFileSet(*network, DirectoryFiles(dir.path()), "nuva.eki", {}).Complete());
  EXPECT_EQ(WhichSet(*network), "new");
}

// A timetable beside the set is switched with it.
TEST(InterruptedSwitch, RenamesATimetableTheJournalNames) {
  TempDir dir;
  PlantKilledSwitch(dir, 1);
  dir.WriteBytes("NUVA.TTB", "old timetable");
  dir.WriteBytes(".NUVA.TTB.part-Ab12Cd", "new timetable");
  std::ofstream(dir.path() / ".NUVA.journal", std::ios::app) << ".NUVA.TTB.part-Ab12Cd\tNUVA.TTB\n";
  EXPECT_EQ(FinishInterruptedSwitch(dir.path(), "NUVA"), SwitchState::kCompleted);
  std::ifstream timetable(dir.path() / "NUVA.TTB");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(timetable), {}), "new timetable");
  EXPECT_EQ(FinishInterruptedSwitch(dir.path(), "NUVA"), SwitchState::kNone);
}

// A journal's line that names a file of another set, or a path, is no switch of this one.
TEST(InterruptedSwitch, TrustsOnlyNamesOfItsOwnSet) {
  TempDir dir;
  PlantKilledSwitch(dir, 0, false);
  dir.WriteBytes("OTHER.EKI", "other");
  dir.WriteBytes(".NUVA.journal",
                 ".NUVA.EKI.part-Ab12Cd\tOTHER.EKI\n../x/.NUVA.CHG.part-Ab12Cd\tNUVA.CHG\n");
  EXPECT_EQ(FinishInterruptedSwitch(dir.path(), "NUVA"), SwitchState::kCompleted);
  auto network = std::make_unique<Network>();
  EXPECT_TRUE(LoadFileSet(*network, DirectoryFiles(dir.path()), "NUVA.EKI", {}).Complete());
  EXPECT_EQ(WhichSet(*network), "old");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / ".NUVA.EKI.part-Ab12Cd"));
}

// What a load that must refuse gives: nothing loaded, the previous network kept, and the reason.
void ExpectRefused(const std::filesystem::path& directory) {
  auto network = std::make_unique<Network>();
  TempDir previous;
  WriteSet(previous, OldSet());
  ASSERT_TRUE(LoadFileSet(*network, DirectoryFiles(previous.path()), "NUVA.EKI", {}).Complete());
  const LoadOutcome outcome = LoadChosenSet(*network, DirectoryFiles(directory), "NUVA.EKI", {});
  EXPECT_EQ(outcome.end, LoadEnd::kUnreadable);
  EXPECT_EQ(outcome.fileError, FileError::kBeingReplaced);
  EXPECT_EQ(WhichSet(*network), "old");
}

// An import that holds the directory is switching it now: the set is not read meanwhile.
TEST(SwitchUnderWay, IsRefused) {
  TempDir dir;
  PlantKilledSwitch(dir, 1);
  const Descriptor import(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_EQ(::flock(import.get(), LOCK_EX), 0);
  ExpectRefused(dir.path());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / ".NUVA.journal"));
}

// Where the load may not write, the switch cannot be completed and the set is not read. Root may
// write anywhere, so the load runs in a child as nobody.
TEST(SwitchUnderWay, InADirectoryThatMayNotBeWrittenIsRefused) {
  TempDir dir;
  PlantKilledSwitch(dir, 1);
  std::filesystem::permissions(
      dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                      std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                      std::filesystem::perms::others_exec);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
  }
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && ::setresuid(65534, 65534, 65534) != 0) {
      ::_exit(2);
    }
    ExpectRefused(dir.path());
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int wait = 0;
  ::waitpid(child, &wait, 0);
  EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 0) << "status " << wait;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / ".NUVA.journal"));
}

// A switch that runs whole between two files of one load leaves no journal to find: the load
// sees that a file it read has been replaced.
TEST(SwitchUnderWay, BetweenTwoFilesOfOneLoadIsRefused) {
  TempDir dir;
  WriteSet(dir, OldSet());
  WriteSet(dir, NewSet(), ".", ".part-Ab12Cd");
  const DirectoryFiles files(dir.path());
  EXPECT_EQ(files.Read("NUVA.EKI").error, FileError::kNone);
  for (const char* file : {"NUVA.EKI", "NUVA.CHG", "NUVA.LND"}) {
    std::filesystem::rename(dir.path() / (std::string(".") + file + ".part-Ab12Cd"),
                            dir.path() / file);
  }
  EXPECT_EQ(files.Read("NUVA.CHG").error, FileError::kBeingReplaced);
  // The next loads by the same source, as by a new one, read the new set whole.
  for (int load = 1; load <= 2; ++load) {
    auto network = std::make_unique<Network>();
    EXPECT_TRUE(LoadFileSet(*network, files, "NUVA.EKI", {}).Complete()) << "load " << load;
    EXPECT_EQ(WhichSet(*network), "new");
  }
  auto network = std::make_unique<Network>();
  EXPECT_TRUE(LoadFileSet(*network, DirectoryFiles(dir.path()), "NUVA.EKI", {}).Complete());
  EXPECT_EQ(WhichSet(*network), "new");
}

}  // namespace
}  // namespace sorvela
