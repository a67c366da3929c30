// Linking transfer points and landmarks to line and station numbers: exact names, last match.
#include "core/network/cross_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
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

// Linking as the plain loops do it, over every line and every station for each branch and
// access station: the behaviour the indexed linking must keep, match for match.
void ReferenceLink(Network& network) {
  for (int16_t p = 1; p <= network.XferPointCount; ++p) {
    TransferPointRecord& point = network.XferPoints[p];
    for (int16_t b = 1; b <= point.BranchCount; ++b) {
      for (int16_t l = 1; l <= network.LineCount; ++l) {
        LineRecord& line = network.Lines[l];
        if (line.OperatorName != point.BranchOperator[b] || line.LineName != point.BranchLine[b]) {
          continue;
        }
        for (int16_t s = 1; s <= line.StationCount; ++s) {
          if (line.StationName[s] == point.BranchStation[b]) {
            point.BranchLineIndex[b] = l;
            point.BranchStationIndex[b] = s;
            line.XferPoint[s] = p;
            line.XferSlot[s] = b;
          }
        }
      }
    }
  }
  for (int16_t i = 1; i <= network.LandmarkCount; ++i) {
    LandmarkRecord& landmark = network.Landmarks[i];
    for (int16_t a = 1; a <= landmark.AccessCount; ++a) {
      for (int16_t l = 1; l <= network.LineCount; ++l) {
        const LineRecord& line = network.Lines[l];
        if (landmark.AccessOperator[a] != line.OperatorName ||
            landmark.AccessLine[a] != line.LineName) {
          continue;
        }
        for (int16_t s = 1; s <= line.StationCount; ++s) {
          if (landmark.AccessStation[a] == line.StationName[s]) {
            landmark.AccessLineIndex[a] = l;
            landmark.AccessStationIndex[a] = s;
          }
        }
      }
    }
  }
}

// Generated sets where names repeat everywhere: lines with the same two names, stations named
// twice on a line, branches and access stations naming nothing, the same station in several
// transfer points; linked by the program and by the plain loops, every index field agrees.
TEST(Linking, SameMatchesAsThePlainLoopsOnSetsWithRepeatedNames) {
  const std::vector<std::string> operators = {"北辰鉄道", "湊急行", "ﾐﾅﾄ"};
  const std::vector<std::string> lineNames = {"本線", "支線", "本線 "};
  const std::vector<std::string> stations = {"東", "西", "南", "北", "中", "", "東 "};
  uint32_t seed = 3;
  const auto pick = [&seed](std::size_t count) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::size_t>(seed >> 8) % count;
  };
  const auto randomStop = [&] {
    return Stop{operators[pick(operators.size())], lineNames[pick(lineNames.size())],
                stations[pick(stations.size())]};
  };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<TestLine> lines(1 + pick(kMaxLines));
    for (TestLine& line : lines) {
      line.operatorName = operators[pick(operators.size())];
      line.lineName = lineNames[pick(lineNames.size())];
      line.stations.resize(pick(round % 4 == 0 ? kMaxStations : 12));
      for (std::string& station : line.stations) {
        station = stations[pick(stations.size())];
      }
    }
    auto linked = WithLines(lines);
    for (std::size_t p = pick(kMaxXferPoints + 1); p > 0; --p) {
      std::vector<Stop> branches(1 + pick(kMaxBranches));
      for (Stop& branch : branches) {
        branch = randomStop();
      }
      AddPoint(*linked, branches);
    }
    for (std::size_t i = pick(kMaxLandmarks + 1); i > 0; --i) {
      std::vector<Stop> access(1 + pick(kMaxAccess));
      for (Stop& stop : access) {
        stop = randomStop();
      }
      AddLandmark(*linked, access);
    }
    auto expected = std::make_unique<Network>(*linked);
    LinkTransferPoints(*linked);
    LinkLandmarks(*linked);
    ReferenceLink(*expected);
    for (int16_t l = 1; l <= kMaxLines; ++l) {
      for (int16_t s = 1; s <= kMaxStations; ++s) {
        ASSERT_EQ(Mark(*linked, l, s), Mark(*expected, l, s)) << "station " << l << "." << s;
      }
    }
    for (int16_t p = 1; p <= kMaxXferPoints; ++p) {
      for (int16_t b = 1; b <= kMaxBranches; ++b) {
        ASSERT_EQ(BranchTarget(*linked, p, b), BranchTarget(*expected, p, b))
            << "branch " << p << "." << b;
      }
    }
    for (int16_t i = 1; i <= kMaxLandmarks; ++i) {
      for (int16_t a = 1; a <= kMaxAccess; ++a) {
        ASSERT_EQ(AccessTarget(*linked, i, a), AccessTarget(*expected, i, a))
            << "access station " << i << "." << a;
      }
    }
  }
}

}  // namespace
}  // namespace sorvela
