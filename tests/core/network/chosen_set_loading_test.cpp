// Emptying the tables and loading a chosen set in place of the network that was there.
#include "core/network/chosen_set_loading.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/example_network.h"
#include "support/temp_dir.h"

namespace sorvela {
namespace {

using testing::TempDir;

// Every field of every entry 1..capacity gets a value, marks and indices included.
void FillEverything(Network& network) {
  for (LineRecord& line : network.Lines) {
    line.OperatorName = "o";
    line.LineName = "l";
    line.StationName.fill("s");
    line.XferPoint.fill(1);
    line.XferSlot.fill(2);
    line.Mark.fill(-3);
    line.IsLoop = 1;
    line.StationCount = 500;
  }
  for (TransferPointRecord& point : network.XferPoints) {
    point.BranchOperator.fill("o");
    point.BranchLine.fill("l");
    point.BranchStation.fill("s");
    point.BranchLineIndex.fill(4);
    point.BranchStationIndex.fill(5);
    point.BranchCount = 10;
  }
  for (LandmarkRecord& landmark : network.Landmarks) {
    landmark.LandmarkName = "m";
    landmark.AccessOperator.fill("o");
    landmark.AccessLine.fill("l");
    landmark.AccessStation.fill("s");
    landmark.AccessLineIndex.fill(6);
    landmark.AccessStationIndex.fill(7);
    landmark.AccessCount = 10;
  }
  network.LineCount = 200;
  network.XferPointCount = 300;
  network.LandmarkCount = 200;
}

// The value slots 1..capacity of an array should hold once emptied.
template <typename T, std::size_t N>
bool EmptyFromOne(const std::array<T, N>& slots) {
  return std::all_of(slots.begin() + 1, slots.end(), [](const T& slot) { return slot == T{}; });
}

TEST(InitData, EmptiesEveryEntryButKeepsStationCountsAndTableCounts) {
  auto network = std::make_unique<Network>();
  FillEverything(*network);
  InitData(*network);

  for (int16_t l = 1; l <= kMaxLines; ++l) {
    SCOPED_TRACE("line " + std::to_string(l));
    const LineRecord& line = network->Lines[l];
    EXPECT_EQ(line.OperatorName, "");
    EXPECT_EQ(line.LineName, "");
    EXPECT_TRUE(EmptyFromOne(line.StationName));
    EXPECT_TRUE(EmptyFromOne(line.XferPoint));
    EXPECT_TRUE(EmptyFromOne(line.XferSlot));
    EXPECT_TRUE(EmptyFromOne(line.Mark));
    EXPECT_EQ(line.IsLoop, 0);
    EXPECT_EQ(line.StationCount, 500);
  }
  for (int16_t p = 1; p <= kMaxXferPoints; ++p) {
    SCOPED_TRACE("transfer point " + std::to_string(p));
    const TransferPointRecord& point = network->XferPoints[p];
    EXPECT_TRUE(EmptyFromOne(point.BranchOperator));
    EXPECT_TRUE(EmptyFromOne(point.BranchLine));
    EXPECT_TRUE(EmptyFromOne(point.BranchStation));
    EXPECT_TRUE(EmptyFromOne(point.BranchLineIndex));
    EXPECT_TRUE(EmptyFromOne(point.BranchStationIndex));
    EXPECT_EQ(point.BranchCount, 0);
  }
  for (int16_t m = 1; m <= kMaxLandmarks; ++m) {
    SCOPED_TRACE("landmark " + std::to_string(m));
    const LandmarkRecord& landmark = network->Landmarks[m];
    EXPECT_EQ(landmark.LandmarkName, "");
    EXPECT_TRUE(EmptyFromOne(landmark.AccessOperator));
    EXPECT_TRUE(EmptyFromOne(landmark.AccessLine));
    EXPECT_TRUE(EmptyFromOne(landmark.AccessStation));
    EXPECT_TRUE(EmptyFromOne(landmark.AccessLineIndex));
    EXPECT_TRUE(EmptyFromOne(landmark.AccessStationIndex));
    EXPECT_EQ(landmark.AccessCount, 0);
  }
  EXPECT_EQ(network->LineCount, 200);
  EXPECT_EQ(network->XferPointCount, 300);
  EXPECT_EQ(network->LandmarkCount, 200);
}

// The network loaded before is the example network (its third line has two stations).
using testing::kExampleLandmarks;
using testing::kExampleLines;
using testing::kExampleTransfers;

// The set chosen next: two lines, one transfer point, one landmark.
constexpr const char* kNewLines =
    "あおぞら鉄道,空港線,くうこう,まちなか,/\r\n"
    "あおぞら鉄道,支線,まちなか,はずれ,/\r\n";
constexpr const char* kNewTransfers =
    "あおぞら鉄道,空港線,まちなか,+,あおぞら鉄道,支線,まちなか,/\r\n";
constexpr const char* kNewLandmarks = "空港,あおぞら鉄道,空港線,くうこう,/\r\n";

struct ChosenSetCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> files;  // name, content
  const char* typed;                                       // the line file's name as typed
  bool slashAfterDirectory;                                // the directory ends with "/"
  int16_t lineCount;
  int16_t xferPointCount;
  int16_t landmarkCount;
  const char* line1Operator;
  const char* line3Operator;  // a line of the old network beyond the new one's two
  int16_t point1Branches;
  int16_t landmark1Access;
};

class LoadChosenSetTest : public ::testing::TestWithParam<ChosenSetCase> {};

// The counts of the files read to their end are new, the others 0: their tables were emptied
// (regression: the previous set's counts were kept over empty records); whatever was not read
// again is empty, but for StationCount.
TEST_P(LoadChosenSetTest, EmptiesThenLoads) {
  const ChosenSetCase& c = GetParam();
  TempDir old;
  old.WriteCp932("NUVA.EKI", kExampleLines);
  old.WriteCp932("NUVA.CHG", kExampleTransfers);
  old.WriteCp932("NUVA.LND", kExampleLandmarks);
  auto network = std::make_unique<Network>();
  LoadFileSet(*network, old.path(), kDefaultLineFileName, {});
  ASSERT_EQ(network->LineCount, 3);
  network->Lines[1].Mark[1] = 2;  // left by a search

  TempDir chosen;
  for (const auto& [name, content] : c.files) {
    chosen.WriteCp932(name, content);
  }
  const std::filesystem::path directory =
      c.slashAfterDirectory ? std::filesystem::path(chosen.path().string() + "/") : chosen.path();
  std::vector<int16_t> reported;
  LoadChosenSet(*network, directory, c.typed, [&](int16_t code) { reported.push_back(code); });

  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(network->LineCount, c.lineCount);
  EXPECT_EQ(network->XferPointCount, c.xferPointCount);
  EXPECT_EQ(network->LandmarkCount, c.landmarkCount);
  EXPECT_EQ(network->Lines[1].OperatorName, c.line1Operator);
  EXPECT_EQ(network->Lines[1].Mark[1], 0);
  EXPECT_EQ(network->Lines[3].OperatorName, c.line3Operator);
  EXPECT_EQ(network->Lines[3].StationName[1], "");
  EXPECT_EQ(network->Lines[3].StationCount, 2);
  EXPECT_EQ(network->XferPoints[1].BranchCount, c.point1Branches);
  EXPECT_EQ(network->Landmarks[1].AccessCount, c.landmark1Access);
}

const std::vector<std::pair<const char*, const char*>> kNewSet = {
    {"new.eki", kNewLines}, {"new.CHG", kNewTransfers}, {"new.LND", kNewLandmarks}};

INSTANTIATE_TEST_SUITE_P(
    Sets, LoadChosenSetTest,
    ::testing::Values(
        ChosenSetCase{"Complete", kNewSet, "new.eki", false, 2, 1, 1, "あおぞら鉄道", "", 2, 1},
        ChosenSetCase{"DirectoryEndingInSlash", kNewSet, "new.eki", true, 2, 1, 1, "あおぞら鉄道",
                      "", 2, 1},
        ChosenSetCase{
            "NameTypedInOtherCase",
            {{"NEW.EKI", kNewLines}, {"new.chg", kNewTransfers}, {"New.Lnd", kNewLandmarks}},
            "new.eki",
            false,
            2,
            1,
            1,
            "あおぞら鉄道",
            "",
            2,
            1},
        ChosenSetCase{"EmptyName", kNewSet, "", false, 0, 0, 0, "", "", 0, 0},
        ChosenSetCase{"NameOfADirectory", kNewSet, ".", false, 0, 0, 0, "", "", 0, 0},
        ChosenSetCase{"NoSuchLineFile", kNewSet, "other.eki", false, 0, 0, 0, "", "", 0, 0},
        ChosenSetCase{"LineFileEndsInARecord",
                      {{"new.eki", "あおぞら鉄道,空港線,くうこう,/\r\nあおぞら鉄道"}},
                      "new.eki",
                      false,
                      0,
                      0,
                      0,
                      "あおぞら鉄道",
                      "",
                      0,
                      0},
        ChosenSetCase{"NoTransferFile",
                      {{"new.eki", kNewLines}, {"new.LND", kNewLandmarks}},
                      "new.eki",
                      false,
                      2,
                      0,
                      0,
                      "あおぞら鉄道",
                      "",
                      0,
                      0},
        ChosenSetCase{"NoLandmarkFile",
                      {{"new.eki", kNewLines}, {"new.CHG", kNewTransfers}},
                      "new.eki",
                      false,
                      2,
                      1,
                      0,
                      "あおぞら鉄道",
                      "",
                      2,
                      0}),
    [](const ::testing::TestParamInfo<ChosenSetCase>& set) { return set.param.name; });

// A typed name with a "/" is a path from the directory, or from the root when it begins with one;
// the other two files are looked for beside it.
TEST(LoadChosenSet, ANameWithASlashIsAPath) {
  TempDir shown;
  std::filesystem::create_directory(shown.path() / "sub");
  shown.WriteCp932("sub/new.eki", kNewLines);
  shown.WriteCp932("sub/new.CHG", kNewTransfers);
  shown.WriteCp932("sub/new.LND", kNewLandmarks);
  TempDir elsewhere;
  for (const std::string& typed :
       {std::string("sub/new.eki"), (shown.path() / "sub/new.eki").string()}) {
    SCOPED_TRACE(typed);
    auto network = std::make_unique<Network>();
    const std::filesystem::path directory =
        typed.starts_with('/') ? elsewhere.path() : shown.path();
    EXPECT_TRUE(LoadChosenSet(*network, directory, typed, {}).complete);
    EXPECT_EQ(network->LineCount, 2);
    EXPECT_EQ(network->XferPointCount, 1);
    EXPECT_EQ(network->LandmarkCount, 1);
  }
}

}  // namespace
}  // namespace sorvela
