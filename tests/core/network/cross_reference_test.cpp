// Linking transfer points and landmarks to line and station numbers: exact names, last match.
#include "core/network/cross_reference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sorvela {
namespace {

struct Stop {
  std::string operatorName, lineName, station;
};

struct TestLine {
  std::string operatorName, lineName;
  std::vector<std::string> stations;
};

// A network of the given lines; counts set, nothing linked.
std::unique_ptr<Network> WithLines(const std::vector<TestLine>& lines) {
  auto network = std::make_unique<Network>();
  for (const TestLine& testLine : lines) {
    LineRecord& line = network->Lines[++network->LineCount];
    line.OperatorName = testLine.operatorName;
    line.LineName = testLine.lineName;
    for (const std::string& station : testLine.stations) {
      line.StationName[++line.StationCount] = station;
    }
  }
  return network;
}

void AddPoint(Network& network, const std::vector<Stop>& branches) {
  TransferPointRecord& point = network.XferPoints[++network.XferPointCount];
  for (const Stop& branch : branches) {
    ++point.BranchCount;
    point.BranchOperator[point.BranchCount] = branch.operatorName;
    point.BranchLine[point.BranchCount] = branch.lineName;
    point.BranchStation[point.BranchCount] = branch.station;
  }
}

void AddLandmark(Network& network, const std::vector<Stop>& access) {
  LandmarkRecord& landmark = network.Landmarks[++network.LandmarkCount];
  landmark.LandmarkName = "名所";
  for (const Stop& stop : access) {
    ++landmark.AccessCount;
    landmark.AccessOperator[landmark.AccessCount] = stop.operatorName;
    landmark.AccessLine[landmark.AccessCount] = stop.lineName;
    landmark.AccessStation[landmark.AccessCount] = stop.station;
  }
}

// (line, station) a branch or access station points to.
using Target = std::pair<int16_t, int16_t>;

Target BranchTarget(const Network& network, int p, int b) {
  return {network.XferPoints[p].BranchLineIndex[b], network.XferPoints[p].BranchStationIndex[b]};
}
Target AccessTarget(const Network& network, int i, int a) {
  return {network.Landmarks[i].AccessLineIndex[a], network.Landmarks[i].AccessStationIndex[a]};
}
// (transfer point, branch) a station is marked with.
Target Mark(const Network& network, int l, int s) {
  return {network.Lines[l].XferPoint[s], network.Lines[l].XferSlot[s]};
}

TEST(LinkTransferPoints, WorkedExample) {
  auto network = WithLines({{"こもれび交通", "本線", {"あさひ", "みどり", "さくら"}},
                            {"こもれび交通", "環状線", {"さくら", "もみじ", "かえで"}},
                            {"そよかぜ電鉄", "港線", {"みどり", "みなと"}}});
  AddPoint(*network, {{"こもれび交通", "本線", "さくら"}, {"こもれび交通", "環状線", "さくら"}});
  AddPoint(*network, {{"こもれび交通", "本線", "みどり"}, {"そよかぜ電鉄", "港線", "みどり"}});
  AddLandmark(*network, {{"そよかぜ電鉄", "港線", "みなと"}});
  LinkTransferPoints(*network);
  LinkLandmarks(*network);
  EXPECT_EQ(BranchTarget(*network, 1, 1), Target(1, 3));
  EXPECT_EQ(BranchTarget(*network, 1, 2), Target(2, 1));
  EXPECT_EQ(BranchTarget(*network, 2, 1), Target(1, 2));
  EXPECT_EQ(BranchTarget(*network, 2, 2), Target(3, 1));
  EXPECT_EQ(Mark(*network, 1, 3), Target(1, 1));
  EXPECT_EQ(Mark(*network, 1, 2), Target(2, 1));
  EXPECT_EQ(Mark(*network, 3, 1), Target(2, 2));
  EXPECT_EQ(Mark(*network, 1, 1), Target(0, 0));
  EXPECT_EQ(AccessTarget(*network, 1, 1), Target(3, 2));
}

TEST(LinkTransferPoints, NamesMatchOnlyExactly) {
  auto network = WithLines({{"社", "線", {"ｻｸﾗ", "駅 前"}}});
  AddPoint(*network, {{"社", "線", "サクラ"},   // full width against half width
                      {"社", "線", "駅前"},     // without the space
                      {"社", "線 ", "ｻｸﾗ"},     // line name with a trailing space
                      {"他社", "線", "ｻｸﾗ"}});  // an operator that runs no such line
  AddLandmark(*network, {{"社", "線", "サクラ"}, {"社", "線", "駅前"}});
  LinkTransferPoints(*network);
  LinkLandmarks(*network);
  for (int b = 1; b <= 4; ++b) {
    EXPECT_EQ(BranchTarget(*network, 1, b), Target(0, 0)) << "branch " << b;
  }
  EXPECT_EQ(Mark(*network, 1, 1), Target(0, 0));
  EXPECT_EQ(Mark(*network, 1, 2), Target(0, 0));
  EXPECT_EQ(AccessTarget(*network, 1, 1), Target(0, 0));
  EXPECT_EQ(AccessTarget(*network, 1, 2), Target(0, 0));
}

TEST(LinkTransferPoints, NamesAlikeAtBothEndsStillDiffer) {
  // Long names that agree in their first and last eight bytes and differ only in between.
  auto network = WithLines({{"社", "線", {"あさひが丘北口", "あさひヶ丘北口"}},
                            {"社", "線１", {"あさひが丘北口"}},
                            {"社", "線２", {"あさひが丘北口"}}});
  AddPoint(*network, {{"社", "線", "あさひヶ丘北口"}, {"社", "線２", "あさひが丘北口"}});
  LinkTransferPoints(*network);
  EXPECT_EQ(BranchTarget(*network, 1, 1), Target(1, 2));
  EXPECT_EQ(BranchTarget(*network, 1, 2), Target(3, 1));
  EXPECT_EQ(Mark(*network, 1, 1), Target(0, 0));
  EXPECT_EQ(Mark(*network, 2, 1), Target(0, 0));
}

TEST(LinkTransferPoints, SingleBranchPoint) {
  auto network = WithLines({{"社", "線", {"a", "b"}}});
  AddPoint(*network, {{"社", "線", "b"}});
  LinkTransferPoints(*network);
  EXPECT_EQ(BranchTarget(*network, 1, 1), Target(1, 2));
  EXPECT_EQ(Mark(*network, 1, 2), Target(1, 1));
}

TEST(LinkTransferPoints, LastMatchWins) {
  // Station "a" twice on line 1; line 3 has the same operator and line name as line 1.
  auto network = WithLines(
      {{"社", "線", {"a", "x", "a"}}, {"社", "別線", {"a"}}, {"社", "線", {"x", "a", "y"}}});
  AddPoint(*network, {{"社", "線", "a"}, {"社", "別線", "a"}});
  AddPoint(*network, {{"社", "別線", "a"}, {"社", "線", "x"}, {"社", "別線", "a"}});
  LinkTransferPoints(*network);
  // The branch points to the highest line, and on it the highest station.
  EXPECT_EQ(BranchTarget(*network, 1, 1), Target(3, 2));
  // Every matching station is marked.
  EXPECT_EQ(Mark(*network, 1, 1), Target(1, 1));
  EXPECT_EQ(Mark(*network, 1, 3), Target(1, 1));
  EXPECT_EQ(Mark(*network, 3, 2), Target(1, 1));
  // A station named by several branches keeps the highest point, and in it the highest branch;
  // each of those branches still points to it.
  EXPECT_EQ(Mark(*network, 2, 1), Target(2, 3));
  EXPECT_EQ(BranchTarget(*network, 1, 2), Target(2, 1));
  EXPECT_EQ(BranchTarget(*network, 2, 1), Target(2, 1));
  EXPECT_EQ(BranchTarget(*network, 2, 3), Target(2, 1));
  EXPECT_EQ(BranchTarget(*network, 2, 2), Target(3, 1));
  EXPECT_EQ(Mark(*network, 1, 2), Target(2, 2));
}

TEST(LinkLandmarks, LastMatchWinsAndLinesStayUntouched) {
  auto network = WithLines({{"社", "線", {"a", "a"}}, {"社", "線", {"b", "a"}}});
  AddLandmark(*network, {{"社", "線", "a"}, {"社", "線", "b"}, {"社", "線", "z"}});
  LinkLandmarks(*network);
  EXPECT_EQ(AccessTarget(*network, 1, 1), Target(2, 2));
  EXPECT_EQ(AccessTarget(*network, 1, 2), Target(2, 1));
  EXPECT_EQ(AccessTarget(*network, 1, 3), Target(0, 0));
  for (int s = 1; s <= 2; ++s) {
    EXPECT_EQ(Mark(*network, 1, s), Target(0, 0));
    EXPECT_EQ(Mark(*network, 2, s), Target(0, 0));
  }
}

TEST(LinkTransferPoints, LooksOnlyAtEntriesUpToTheCounts) {
  auto network = WithLines({{"社", "線", {"a", "b"}}});
  network->Lines[1].StationCount = 1;  // "b" is a leftover above the count
  AddPoint(*network, {{"社", "線", "b"}});
  AddPoint(*network, {{"社", "線", "a"}});
  network->XferPointCount = 1;  // point 2 is a leftover
  LinkTransferPoints(*network);
  EXPECT_EQ(BranchTarget(*network, 1, 1), Target(0, 0));
  EXPECT_EQ(BranchTarget(*network, 2, 1), Target(0, 0));
  EXPECT_EQ(Mark(*network, 1, 1), Target(0, 0));
}

}  // namespace
}  // namespace sorvela
