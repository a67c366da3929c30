// Loading a chosen set in place of the network that was there.
#include "core/network/chosen_set_loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/case_name.h"
#include "support/cp932_encode.h"
#include "support/example_network.h"

namespace sorvela {
namespace {

using testing::EncodeCp932;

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
  bool loads;  // else the network stays exactly as it was
};

// Every field of two networks, entry 0 included.
bool SameNetwork(const Network& a, const Network& b) {
  const auto sameLine = [](const LineRecord& x, const LineRecord& y) {
    return x.OperatorName == y.OperatorName && x.LineName == y.LineName &&
           x.StationName == y.StationName && x.XferPoint == y.XferPoint &&
           x.XferSlot == y.XferSlot && x.IsLoop == y.IsLoop && x.StationCount == y.StationCount;
  };
  const auto samePoint = [](const TransferPointRecord& x, const TransferPointRecord& y) {
    return x.BranchOperator == y.BranchOperator && x.BranchLine == y.BranchLine &&
           x.BranchStation == y.BranchStation && x.BranchLineIndex == y.BranchLineIndex &&
           x.BranchStationIndex == y.BranchStationIndex && x.BranchCount == y.BranchCount;
  };
  const auto sameLandmark = [](const LandmarkRecord& x, const LandmarkRecord& y) {
    return x.LandmarkName == y.LandmarkName && x.AccessOperator == y.AccessOperator &&
           x.AccessLine == y.AccessLine && x.AccessStation == y.AccessStation &&
           x.AccessLineIndex == y.AccessLineIndex && x.AccessStationIndex == y.AccessStationIndex &&
           x.AccessCount == y.AccessCount;
  };
  return std::equal(a.Lines.begin(), a.Lines.end(), b.Lines.begin(), sameLine) &&
         std::equal(a.XferPoints.begin(), a.XferPoints.end(), b.XferPoints.begin(), samePoint) &&
         std::equal(a.Landmarks.begin(), a.Landmarks.end(), b.Landmarks.begin(), sameLandmark) &&
         a.LineCount == b.LineCount && a.XferPointCount == b.XferPointCount &&
         a.LandmarkCount == b.LandmarkCount;
}

class LoadChosenSetTest : public ::testing::TestWithParam<ChosenSetCase> {};

// A set that loads whole replaces the network: the new set, and beyond it empty entries that keep
// only their StationCount. A set that fails anywhere
// (regression: the tables were emptied and partly refilled) changes nothing at all.
TEST_P(LoadChosenSetTest, ReplacesTheNetworkOnlyWithAWholeSet) {
  const ChosenSetCase& c = GetParam();
  const InMemoryFiles old = {{"NUVA.EKI", EncodeCp932(kExampleLines)},
                             {"NUVA.CHG", EncodeCp932(kExampleTransfers)},
                             {"NUVA.LND", EncodeCp932(kExampleLandmarks)}};
  auto network = std::make_unique<Network>();
  LoadFileSet(*network, old, kDefaultLineFileName, {});
  ASSERT_EQ(network->LineCount, 3);
  const auto before = std::make_unique<Network>(*network);

  InMemoryFiles chosen;
  for (const auto& [name, content] : c.files) {
    chosen.Set(name, EncodeCp932(content));
  }
  std::vector<int16_t> reported;
  const LoadOutcome result =
      LoadChosenSet(*network, chosen, c.typed, [&](int16_t code) { reported.push_back(code); });

  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(result.Complete(), c.loads);
  if (!c.loads) {
    EXPECT_TRUE(SameNetwork(*network, *before));
    return;
  }
  EXPECT_EQ(network->LineCount, 2);
  EXPECT_EQ(network->XferPointCount, 1);
  EXPECT_EQ(network->LandmarkCount, 1);
  EXPECT_EQ(network->Lines[1].OperatorName, "あおぞら鉄道");
  EXPECT_EQ(network->Lines[3].OperatorName, "");
  EXPECT_EQ(network->Lines[3].StationName[1], "");
  EXPECT_EQ(network->Lines[3].StationCount, 2);
  EXPECT_EQ(network->XferPoints[1].BranchCount, 2);
  EXPECT_EQ(network->XferPoints[2].BranchCount, 0);
  EXPECT_EQ(network->Landmarks[1].AccessCount, 1);
  EXPECT_EQ(network->Landmarks[2].AccessCount, 0);
}

const std::vector<std::pair<const char*, const char*>> kNewSet = {
    {"new.eki", kNewLines}, {"new.CHG", kNewTransfers}, {"new.LND", kNewLandmarks}};

INSTANTIATE_TEST_SUITE_P(
    Sets, LoadChosenSetTest,
    ::testing::Values(ChosenSetCase{"Complete", kNewSet, "new.eki", true},
                      ChosenSetCase{"EmptyName", kNewSet, "", false},
                      ChosenSetCase{"NoSuchLineFile", kNewSet, "other.eki", false},
                      ChosenSetCase{"LineFileEndsInARecord",
                                    {{"new.eki", "あおぞら鉄道,空港線,くうこう,/\r\nあおぞら鉄道"}},
                                    "new.eki",
                                    false},
                      ChosenSetCase{"NoTransferFile",
                                    {{"new.eki", kNewLines}, {"new.LND", kNewLandmarks}},
                                    "new.eki",
                                    false},
                      ChosenSetCase{"NoLandmarkFile",
                                    {{"new.eki", kNewLines}, {"new.CHG", kNewTransfers}},
                                    "new.eki",
                                    false}),
    testing::CaseName());

}  // namespace
}  // namespace sorvela
