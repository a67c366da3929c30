// Loading broken sets and files that are no data files: every one ends in a clear outcome at
// once, and a failed chosen set leaves the loaded network as it was.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "core/network/chosen_set_loading.h"
#include "core/network/data_loading.h"
#include "core/network/load_failure_texts.h"
#include "support/broken_inputs.h"
#include "support/case_name.h"
#include "support/example_network.h"

namespace sorvela {
namespace {

using testing::BrokenInput;
using testing::TempDir;

// Runs each broken input through both ways of loading: LoadFileSet into an empty network, which
// may leave partial tables behind, and LoadChosenSet over a loaded network, which must change
// nothing unless the whole set loads. The fixture adds nothing of its own; the BrokenInput
// parameter prepares the files and carries the expected outcome. Two further tests build their
// cases themselves, one for the wording of each failure and one for memory running out in the
// middle of a load.
class BrokenInputTest : public ::testing::TestWithParam<BrokenInput> {};

TEST_P(BrokenInputTest, LoadEndsWithItsOutcome) {
  const BrokenInput& c = GetParam();
  const TempDir dir;
  // Sets up the input in the temporary directory and gives back the line file's name to load, so
  // it has to run before LoadFileSet.
  const std::string name = c.prepare(dir);
  auto network = std::make_unique<Network>();
  const LoadResult result = LoadFileSet(*network, dir.path(), name, {});

  EXPECT_EQ(result.complete, c.complete);
  // The counts are compared for failed loads too, because LoadFileSet keeps what it read before it
  // stopped.
  EXPECT_EQ(network->LineCount, c.lineCount);
  EXPECT_EQ(network->XferPointCount, c.xferPointCount);
  EXPECT_EQ(network->LandmarkCount, c.landmarkCount);
  if (c.complete) {
    EXPECT_EQ(LoadFailureMessage(result), "");
    return;
  }
  EXPECT_EQ(result.stoppedIn, c.stoppedIn);
  // A load stops in one of two ways: the file could not be read, and fileError says why, or its
  // content stopped the reader, and status and line say where. unreadable must agree with
  // fileError.
  EXPECT_EQ(result.unreadable, c.fileError != FileError::kNone);
  EXPECT_EQ(result.fileError, c.fileError);
  EXPECT_EQ(result.reading.status, c.status);
  EXPECT_EQ(result.reading.line, c.line);
  EXPECT_NE(LoadFailureMessage(result), "");
  EXPECT_NE(LoadFailureReason(result), "");
}

// Both TEST_P bodies of this suite run for these inputs, including the one defined further down.
// The leading :: is needed for GoogleTest's names, because plain testing here means
// sorvela::testing.
INSTANTIATE_TEST_SUITE_P(Inputs, BrokenInputTest, ::testing::ValuesIn(testing::BrokenInputs()),
                         testing::CaseName());

// The message box names the file and says why, in one sentence.
TEST(LoadFailureMessage, NamesTheFileAndWhy) {
  const std::filesystem::path file = "/data/NUVA.EKI";
  // Only the kTooLarge case passes a size, as its texts quote it. That size, 68719476736, needs
  // more than 32 bits, so it also shows that the number is not cut short on its way into the text.
  const auto unreadable = [&](FileError error, std::uintmax_t size = 0) {
    return LoadResult{.complete = false,
                      .stoppedIn = DataFile::kLineFile,
                      .unreadable = true,
                      .fileError = error,
                      .fileSize = size,
                      .reading = {},
                      .path = file};
  };
  const auto stopped = [&](ReadStatus status, int32_t line) {
    return LoadResult{.complete = false,
                      .stoppedIn = DataFile::kTransferFile,
                      .unreadable = false,
                      .fileError = FileError::kNone,
                      .fileSize = 0,
                      .reading = {status, line},
                      .path = "/data/NUVA.CHG"};
  };
  const struct {
    LoadResult result;
    const char* message;
    const char* reason;
  } cases[] = {
      {unreadable(FileError::kNoName), "ファイル名がありません。", "has no name"},
      {unreadable(FileError::kNotFound), "/data/NUVA.EKI が見つかりません。", "was not found"},
      {unreadable(FileError::kNoPermission), "/data/NUVA.EKI を読む権限がありません。",
       "may not be read (permission denied)"},
      {unreadable(FileError::kDirectory), "/data/NUVA.EKI はディレクトリです。", "is a directory"},
      {unreadable(FileError::kNotRegularFile), "/data/NUVA.EKI は通常のファイルではありません。",
       "is not a regular file (a FIFO, a device or a socket)"},
      {unreadable(FileError::kTooLarge, 68719476736),
       "/data/NUVA.EKI は大きすぎます（68719476736 バイト、上限 64 MB）。",
       "is too large (68719476736 bytes; at most 64 MB)"},
      {unreadable(FileError::kReadError), "/data/NUVA.EKI を読み込めませんでした。",
       "gave an I/O error"},
      {unreadable(FileError::kOutOfMemory), "/data/NUVA.EKI を読むためのメモリが足りません。",
       "needs more memory than there is"},
      {stopped(ReadStatus::kPastEnd, 7),
       "/data/NUVA.CHG は 7 行目のレコードの途中で終わっています。",
       "ends inside a record (line 7)"},
      {stopped(ReadStatus::kNoRoom, 9), "/data/NUVA.CHG は 9 行目で表の容量を超えています。",
       "has no room for a value (line 9)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The message is a whole Japanese sentence that names the file, except when there is no name;
    // the reason is an English clause without the path.
    EXPECT_EQ(LoadFailureMessage(c.result), c.message);
    EXPECT_EQ(LoadFailureReason(c.result), c.reason);
  }
}

// Running out of memory anywhere in the load is one more way for a file to stop it; nothing
// is thrown at the caller.
TEST(LoadFileSet, OutOfMemoryStopsTheLoadAtItsFile) {
  const TempDir dir;
  dir.WriteCp932("NUVA.EKI", testing::kExampleLines);
  dir.WriteCp932("NUVA.CHG", testing::kExampleTransfers);
  dir.WriteCp932("NUVA.LND", testing::kExampleLandmarks);
  auto network = std::make_unique<Network>();
  LoadWatch watch;
  // Throwing from the reading callback imitates an allocation failure inside the load, at a chosen
  // file. The line file has been read by then and the landmark file has not.
  watch.reading = [](DataFile file, const std::string&, std::string_view) {
    if (file == DataFile::kTransferFile) {
      throw std::bad_alloc();
    }
  };
  const LoadResult result = LoadFileSet(*network, dir.path(), "NUVA.EKI", {}, watch);
  EXPECT_FALSE(result.complete);
  EXPECT_EQ(result.stoppedIn, DataFile::kTransferFile);
  EXPECT_TRUE(result.unreadable);
  EXPECT_EQ(result.fileError, FileError::kOutOfMemory);
  EXPECT_EQ(result.path, dir.path() / "NUVA.CHG");
  // The three lines read before the failure stay, and no transfer point was added.
  EXPECT_EQ(network->LineCount, 3);
  EXPECT_EQ(network->XferPointCount, 0);
}

// A chosen set that fails anywhere leaves the loaded network exactly as it was; one that loads
// replaces it.
TEST_P(BrokenInputTest, AChosenSetReplacesTheNetworkOnlyWhenItLoadsWhole) {
  const BrokenInput& c = GetParam();
  const TempDir old;
  old.WriteCp932("NUVA.EKI", "古い鉄道,本線,いち,に,さん,/\r\n古い鉄道,支線,さん,よん,/\r\n");
  old.WriteCp932("NUVA.CHG", "古い鉄道,本線,さん,+,古い鉄道,支線,さん,/\r\n");
  old.WriteCp932("NUVA.LND", "古い公園,古い鉄道,本線,いち,/\r\n");
  auto network = std::make_unique<Network>();
  // The checks below compare against this old set, so the test cannot go on unless it loaded: two
  // lines, one transfer point joining them at さん, one landmark.
  ASSERT_TRUE(LoadFileSet(*network, old.path(), "NUVA.EKI", {}).complete);
  // This mark tells the two outcomes apart: a successful load clears it to 0, a failed one leaves
  // it at 1.
  network->Lines[1].Mark[2] = 1;       // left by a search
  network->Lines[7].StationCount = 5;  // a leftover above the count, which InitData keeps

  const TempDir dir;
  const std::string name = c.prepare(dir);
  const LoadResult result = LoadChosenSet(*network, dir.path(), name, {});
  EXPECT_EQ(result.complete, c.complete);
  if (c.complete) {
    EXPECT_EQ(network->LineCount, c.lineCount);
    EXPECT_EQ(network->Lines[1].OperatorName, "こもれび交通");
    EXPECT_EQ(network->Lines[1].Mark[2], 0);
    EXPECT_EQ(network->Lines[7].StationCount, 5);
    return;
  }
  EXPECT_EQ(network->LineCount, 2);
  EXPECT_EQ(network->XferPointCount, 1);
  EXPECT_EQ(network->LandmarkCount, 1);
  EXPECT_EQ(network->Lines[1].OperatorName, "古い鉄道");
  EXPECT_EQ(network->Lines[1].StationName[3], "さん");
  EXPECT_EQ(network->Lines[1].XferPoint[3], 1);
  EXPECT_EQ(network->Lines[1].Mark[2], 1);
  // いち is station 1 of its line, so the old landmark's access link is intact too.
  EXPECT_EQ(network->Landmarks[1].AccessStationIndex[1], 1);
}

}  // namespace
}  // namespace sorvela
