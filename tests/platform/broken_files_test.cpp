// Loading broken sets and files that are no data files from a directory: every one ends in a
// clear outcome at once, and a failed chosen set leaves the loaded network as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/network/chosen_set_loading.h"
#include "core/network/data_loading.h"
#include "core/network/load_failure_texts.h"
#include "platform/data_files.h"
#include "support/broken_inputs.h"
#include "support/case_name.h"
#include "support/example_network.h"

namespace sorvela {
namespace {

using testing::BrokenInput;
using testing::TempDir;

class BrokenInputTest : public ::testing::TestWithParam<BrokenInput> {};

LoadEnd ExpectedEnd(const BrokenInput& c) {
  if (c.complete) {
    return LoadEnd::kComplete;
  }
  if (c.fileError != FileError::kNone) {
    return LoadEnd::kUnreadable;
  }
  return c.status == ReadStatus::kPastEnd ? LoadEnd::kEndsInRecord : LoadEnd::kNoRoom;
}

TEST_P(BrokenInputTest, LoadEndsWithItsOutcome) {
  const BrokenInput& c = GetParam();
  const TempDir dir;
  const std::string name = c.prepare(dir);
  auto network = std::make_unique<Network>();
  const LoadOutcome result = LoadFileSet(*network, DirectoryFiles(dir.path()), name, {});

  EXPECT_EQ(result.end, ExpectedEnd(c));
  EXPECT_EQ(network->LineCount, c.lineCount);
  EXPECT_EQ(network->XferPointCount, c.xferPointCount);
  EXPECT_EQ(network->LandmarkCount, c.landmarkCount);
  if (c.complete) {
    EXPECT_EQ(LoadFailureMessage(result), "");
    return;
  }
  EXPECT_EQ(result.file, c.stoppedIn);
  EXPECT_EQ(result.fileError, c.fileError);
  EXPECT_EQ(result.line, c.line);
  EXPECT_NE(LoadFailureMessage(result), "");
  EXPECT_NE(LoadFailureReason(result), "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, BrokenInputTest, ::testing::ValuesIn(testing::BrokenInputs()),
                         testing::CaseName());

// A chosen set that fails anywhere leaves the loaded network exactly as it was; one that loads
// replaces it.
TEST_P(BrokenInputTest, AChosenSetReplacesTheNetworkOnlyWhenItLoadsWhole) {
  const BrokenInput& c = GetParam();
  const TempDir old;
  old.WriteCp932("NUVA.EKI", "古い鉄道,本線,いち,に,さん,/\r\n古い鉄道,支線,さん,よん,/\r\n");
  old.WriteCp932("NUVA.CHG", "古い鉄道,本線,さん,+,古い鉄道,支線,さん,/\r\n");
  old.WriteCp932("NUVA.LND", "古い公園,古い鉄道,本線,いち,/\r\n");
  auto network = std::make_unique<Network>();
  ASSERT_TRUE(LoadFileSet(*network, DirectoryFiles(old.path()), "NUVA.EKI", {}).Complete());
  network->Lines[7].StationCount = 5;  // a leftover above the count, which a chosen set keeps

  const TempDir dir;
  const std::string name = c.prepare(dir);
  const LoadOutcome result = LoadChosenSet(*network, DirectoryFiles(dir.path()), name, {});
  EXPECT_EQ(result.end, ExpectedEnd(c));
  if (c.complete) {
    EXPECT_EQ(network->LineCount, c.lineCount);
    EXPECT_EQ(network->Lines[1].OperatorName, "こもれび交通");
    EXPECT_EQ(network->Lines[7].StationCount, 5);
    return;
  }
  EXPECT_EQ(network->LineCount, 2);
  EXPECT_EQ(network->XferPointCount, 1);
  EXPECT_EQ(network->LandmarkCount, 1);
  EXPECT_EQ(network->Lines[1].OperatorName, "古い鉄道");
  EXPECT_EQ(network->Lines[1].StationName[3], "さん");
  EXPECT_EQ(network->Lines[1].XferPoint[3], 1);
  EXPECT_EQ(network->Landmarks[1].AccessStationIndex[1], 1);
}

}  // namespace
}  // namespace sorvela
