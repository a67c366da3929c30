// Loading a file set: the three readings, the start-up load, its stops and capacity messages.
#include "core/network/data_loading.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/cp932_encode.h"

namespace sorvela {
namespace {

using testing::EncodeCp932;

// Records every capacity message in the order it was raised.
struct Messages {
  // Order matters as well as content: the case with 200 lines and then an eleventh branch expects
  // kTooManyLines before kTooManyBranches.
  std::vector<int16_t> codes;
  // The returned callback holds a pointer to this object, so the Messages must stay alive and in
  // place for as long as the callback may be called. The tests declare it before the load and read
  // codes afterwards.
  OverflowReporter Reporter() {
    return [this](int16_t code) { codes.push_back(code); };
  }
};

// Whichever of the three default files are given, as code page 932 text.
InMemoryFiles SetOf(const std::optional<std::string>& lines,
                    const std::optional<std::string>& transfers,
                    const std::optional<std::string>& landmarks) {
  // An absent optional leaves the file out of the set, while an empty string still creates a file
  // of zero length. The load treats the two differently: a missing line file ends it, an empty one
  // lets it go on with no lines.
  InMemoryFiles files;
  if (lines) {
    files.Set("NUVA.EKI", EncodeCp932(*lines));
  }
  if (transfers) {
    // LoadFileSet is given only the name of the line file, so the names set here and for the
    // landmarks must be the ones it looks up by itself. With another name the file would count as
    // missing.
    files.Set("NUVA.CHG", EncodeCp932(*transfers));
  }
  if (landmarks) {
    files.Set("NUVA.LND", EncodeCp932(*landmarks));
  }
  return files;
}

// ---- The worked example -------------------------------------------------------------------

TEST(StartupLoad, WorkedExample) {
  // "/" closes an open line and "//" a loop. さくら and みどり each lie on two lines, so both transfer
  // points join stations of different lines, and さくら会館 reaches the same two stops as the first
  // point.
  const InMemoryFiles files = SetOf(
      "こもれび交通,本線,あさひ,みどり,さくら,/\r\n"
      "こもれび交通,環状線,さくら,もみじ,かえで,//\r\n"
      "そよかぜ電鉄,港線,みどり,みなと,/\r\n",
      "こもれび交通,本線,さくら,+,こもれび交通,環状線,さくら,/\r\n"
      "こもれび交通,本線,みどり,+,そよかぜ電鉄,港線,みどり,/\r\n",
      "みなと公園,そよかぜ電鉄,港線,みなと,/\r\n"
      "さくら会館,こもれび交通,本線,さくら,+,こもれび交通,環状線,さくら,/\r\n");
  auto network = std::make_unique<Network>();
  Messages messages;
  LoadFileSet(*network, files, kDefaultLineFileName, messages.Reporter());
  EXPECT_TRUE(messages.codes.empty());

  // The expected values are kept in ordinary vectors counted from 0, while the tables under test
  // count from 1. That is why the loops below run from 1 and look up the expectation at index
  // minus 1.
  struct ExpectedLine {
    std::string operatorName, lineName;
    std::vector<std::string> stations;
    int16_t isLoop;
    // The pair points back from a station to its transfer point and to its branch in that point.
    // さくら is station 3 of 本線 and branch 1 of point 1, giving 1 and 1; on 環状線 it is station 1 and
    // branch 2 of the same point, giving 1 and 2. Stations without a transfer keep 0 in both.
    std::vector<int16_t> xferPoint, xferSlot;  // stations 1..n
  };
  const std::vector<ExpectedLine> lines = {
      {"こもれび交通", "本線", {"あさひ", "みどり", "さくら"}, 0, {0, 2, 1}, {0, 1, 1}},
      {"こもれび交通", "環状線", {"さくら", "もみじ", "かえで"}, 1, {1, 0, 0}, {2, 0, 0}},
      {"そよかぜ電鉄", "港線", {"みどり", "みなと"}, 0, {2, 0}, {2, 0}},
  };
  // A wrong count ends the test here, before the loop compares records that were never filled.
  ASSERT_EQ(network->LineCount, 3);
  for (std::size_t l = 1; l <= lines.size(); ++l) {
    SCOPED_TRACE("line " + std::to_string(l));
    const LineRecord& line = network->Lines[l];
    const ExpectedLine& expected = lines[l - 1];
    EXPECT_EQ(line.OperatorName, expected.operatorName);
    EXPECT_EQ(line.LineName, expected.lineName);
    EXPECT_EQ(line.IsLoop, expected.isLoop);
    ASSERT_EQ(line.StationCount, static_cast<int16_t>(expected.stations.size()));
    for (std::size_t s = 1; s <= expected.stations.size(); ++s) {
      EXPECT_EQ(line.StationName[s], expected.stations[s - 1]) << "station " << s;
      EXPECT_EQ(line.XferPoint[s], expected.xferPoint[s - 1]) << "station " << s;
      EXPECT_EQ(line.XferSlot[s], expected.xferSlot[s - 1]) << "station " << s;
    }
    // Entry 0 stays blank because stations count from 1. This is what lets 0 mean "no transfer
    // point" or "not linked" in the index fields.
    EXPECT_EQ(line.StationName[0], "");
    EXPECT_EQ(line.XferPoint[0], 0);
  }

  struct ExpectedStop {
    std::string operatorName, lineName, station;
    // Both indices are results of linking, not text from the file. For みどり on 港線 they are 3 and 1:
    // the third line read, and its first station.
    int16_t lineIndex, stationIndex;
  };
  // Points are numbered in file order and branches in the order they are written. The first record
  // of the transfer file is さくら, so it is point 1 although みどり comes earlier on 本線.
  const std::vector<std::vector<ExpectedStop>> points = {
      {{"こもれび交通", "本線", "さくら", 1, 3}, {"こもれび交通", "環状線", "さくら", 2, 1}},
      {{"こもれび交通", "本線", "みどり", 1, 2}, {"そよかぜ電鉄", "港線", "みどり", 3, 1}},
  };
  ASSERT_EQ(network->XferPointCount, 2);
  for (std::size_t p = 1; p <= points.size(); ++p) {
    const TransferPointRecord& point = network->XferPoints[p];
    ASSERT_EQ(point.BranchCount, static_cast<int16_t>(points[p - 1].size()));
    for (std::size_t b = 1; b <= points[p - 1].size(); ++b) {
      SCOPED_TRACE("point " + std::to_string(p) + " branch " + std::to_string(b));
      const ExpectedStop& expected = points[p - 1][b - 1];
      EXPECT_EQ(point.BranchOperator[b], expected.operatorName);
      EXPECT_EQ(point.BranchLine[b], expected.lineName);
      EXPECT_EQ(point.BranchStation[b], expected.station);
      EXPECT_EQ(point.BranchLineIndex[b], expected.lineIndex);
      EXPECT_EQ(point.BranchStationIndex[b], expected.stationIndex);
    }
  }
  EXPECT_EQ(network->XferPoints[0].BranchCount, 0);

  // A landmark's stops are linked in the same way as branches, but stations hold no reference back
  // to a landmark. みなと therefore keeps 0 in the line table above although みなと公園 is served by it.
  const std::vector<std::pair<std::string, std::vector<ExpectedStop>>> landmarks = {
      {"みなと公園", {{"そよかぜ電鉄", "港線", "みなと", 3, 2}}},
      {"さくら会館",
       {{"こもれび交通", "本線", "さくら", 1, 3}, {"こもれび交通", "環状線", "さくら", 2, 1}}},
  };
  ASSERT_EQ(network->LandmarkCount, 2);
  for (std::size_t i = 1; i <= landmarks.size(); ++i) {
    const LandmarkRecord& landmark = network->Landmarks[i];
    const auto& [name, stops] = landmarks[i - 1];
    EXPECT_EQ(landmark.LandmarkName, name);
    ASSERT_EQ(landmark.AccessCount, static_cast<int16_t>(stops.size()));
    for (std::size_t a = 1; a <= stops.size(); ++a) {
      SCOPED_TRACE("landmark " + std::to_string(i) + " access " + std::to_string(a));
      EXPECT_EQ(landmark.AccessOperator[a], stops[a - 1].operatorName);
      EXPECT_EQ(landmark.AccessLine[a], stops[a - 1].lineName);
      EXPECT_EQ(landmark.AccessStation[a], stops[a - 1].station);
      EXPECT_EQ(landmark.AccessLineIndex[a], stops[a - 1].lineIndex);
      EXPECT_EQ(landmark.AccessStationIndex[a], stops[a - 1].stationIndex);
    }
  }
  EXPECT_EQ(network->Landmarks[0].AccessCount, 0);
}

// ---- Failures and capacities of the start-up load -------------------------------------------

// `count` lines 線1.. of operator 社, each with stations 駅1..駅`stations`.
std::string Lines(int count, int stations) {
  // Lines(2, 2) gives "社,線1,駅1,駅2,/" and "社,線2,駅1,駅2,/", each ended by CR LF. Station names repeat
  // from line to line, so a station is only identified together with its line. One record per text
  // line also makes the record number equal to the line number in the file.
  std::string text;
  for (int l = 1; l <= count; ++l) {
    text += "社,線" + std::to_string(l);
    for (int s = 1; s <= stations; ++s) {
      text += ",駅" + std::to_string(s);
    }
    text += ",/\r\n";
  }
  return text;
}

// `count` transfer points, each with `branches` branches naming 線1 駅1.
std::string Points(int count, int branches) {
  // Points(1, 2) gives "社,線1,駅1,+,社,線1,駅1,/". Naming the same stop over and over means that it can
  // be linked as soon as 線1 has one station, whatever the number of branches, so a capacity case
  // depends on the count alone.
  std::string text;
  for (int p = 1; p <= count; ++p) {
    for (int b = 1; b <= branches; ++b) {
      text += "社,線1,駅1,";
      text += b < branches ? "+," : "/\r\n";
    }
  }
  return text;
}

// `count` landmarks 名所1.., each served by 線1 駅1 `access` times over.
std::string Places(int count, int access) {
  // Places(1, 2) gives "名所1,社,線1,駅1,+,社,線1,駅1,/". Here the comma stands in front of each group
  // instead of after the "+", because the landmark name comes first and needs one behind it.
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += "名所" + std::to_string(i);
    for (int a = 1; a <= access; ++a) {
      text += ",社,線1,駅1,";
      text += a < access ? "+" : "/\r\n";
    }
  }
  return text;
}

std::string Repeat(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) {
    repeated += text;
  }
  return repeated;
}

const std::string kLines = Lines(2, 2);
// The first branch must name a stop that exists in the line file of the case, since HowFar looks
// at that branch alone. 線1 駅1 is present even in Lines(1, 500), where 線2 of the second branch is
// not.
const std::string kPoints = "社,線1,駅1,+,社,線2,駅1,/\r\n";
const std::string kPlaces = "名所,社,線1,駅1,/\r\n";

// How far the start-up load got, as seen in the tables.
enum class Reached {
  kNothing,
  kLinesRead,        // something was stored from the line file
  kPointsRead,       // ... and from the transfer file
  kPointsLinked,     // ... and the transfer points were linked
  kLandmarksRead,    // ... and something was stored from the landmark file
  kLandmarksLinked,  // ... and the landmarks were linked
};

// The latest stage is tested first, so the first match is the furthest point reached. It looks at
// the contents of record 1 and not at the counts, because a reading that stops leaves its count at
// 0 even when records were stored. It needs a network that was blank before the load and a first
// record that can be linked.
Reached HowFar(const Network& network) {
  if (network.Landmarks[1].AccessLineIndex[1] != 0) {
    return Reached::kLandmarksLinked;
  }
  if (!network.Landmarks[1].LandmarkName.empty()) {
    return Reached::kLandmarksRead;
  }
  // Linking turns this index from 0 into the number of the line. Because the operator name is
  // already stored by the reading, the index has to be tested before the name, or linked points
  // would be reported as only read.
  if (network.XferPoints[1].BranchLineIndex[1] != 0) {
    return Reached::kPointsLinked;
  }
  if (!network.XferPoints[1].BranchOperator[1].empty()) {
    return Reached::kPointsRead;
  }
  return network.Lines[1].OperatorName.empty() ? Reached::kNothing : Reached::kLinesRead;
}

// The fields follow the order of the three files, then the messages, then the counts. The values
// are written by position in the table below, so adding or moving a field here shifts the meaning
// of each case.
struct LoadCase {
  const char* name;
  std::optional<std::string> lines, points, places;  // nullopt: the file does not exist
  // An empty list does not mean that the load went through: a missing file and a read past the end
  // both stop it without a message. Nor does a message mean a stop, since exactly 200 lines raise
  // kTooManyLines and the load still finishes.
  std::vector<int16_t> codes;
  // A reading that stops leaves its own count at 0, while tables finished before it keep theirs.
  // An eleventh branch after two good lines therefore expects 2, 0, 0.
  int16_t lineCount, xferPointCount, landmarkCount;
  Reached reached;
};

// GoogleTest finds this overload by argument type and uses it when it prints the parameter.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.name;
}
void PrintTo(Reached reached, std::ostream* os) {
  // The texts are picked by the numeric value of Reached, so they must keep the order of the
  // enumerators, and a new stage needs a text at the same place.
  static constexpr const char* kNames[] = {"nothing",       "lines read",     "points read",
                                           "points linked", "landmarks read", "landmarks linked"};
  *os << kNames[static_cast<int>(reached)];
}

class StartupLoadTest : public ::testing::TestWithParam<LoadCase> {};

// The five checks do not abort, so one failing case shows messages, counts and stage together.
// They have to be read together: 200 and 201 lines raise the same single code and differ only in
// the counts and in how far the load got.
TEST_P(StartupLoadTest, StopsWhereItShould) {
  const LoadCase& c = GetParam();
  const InMemoryFiles files = SetOf(c.lines, c.points, c.places);
  auto network = std::make_unique<Network>();
  Messages messages;
  LoadFileSet(*network, files, kDefaultLineFileName, messages.Reporter());
  EXPECT_EQ(messages.codes, c.codes);
  EXPECT_EQ(network->LineCount, c.lineCount);
  EXPECT_EQ(network->XferPointCount, c.xferPointCount);
  EXPECT_EQ(network->LandmarkCount, c.landmarkCount);
  EXPECT_EQ(HowFar(*network), c.reached);
}

using R = Reached;
using Codes = std::vector<int16_t>;
constexpr std::nullopt_t kMissing = std::nullopt;

// Filling the line, point or landmark table exactly raises its message and goes on; one record
// more stops the load. A line's 500 stations and a record's ten branches or stops fill up
// silently, and only the next one is reported. A file that runs out splits in two: kLines + "社"
// still owes a line name, so even the two closed lines go uncounted, while kLines + "社,線3,駅1" ends
// where another station or a marker may follow, so those two count and the third is dropped.
INSTANTIATE_TEST_SUITE_P(
    Failures, StartupLoadTest,
    ::testing::Values(
        LoadCase{"AllThree", kLines, kPoints, kPlaces, {}, 2, 1, 1, R::kLandmarksLinked},
        LoadCase{"LineFileMissing", kMissing, kPoints, kPlaces, {}, 0, 0, 0, R::kNothing},
        LoadCase{"TransferFileMissing", kLines, kMissing, kPlaces, {}, 2, 0, 0, R::kLinesRead},
        LoadCase{"LandmarkFileMissing", kLines, kPoints, kMissing, {}, 2, 1, 0, R::kPointsLinked},
        // Lines.
        LoadCase{"Exactly200Lines",
                 Lines(200, 1),
                 kPoints,
                 kPlaces,
                 {kTooManyLines},
                 200,
                 1,
                 1,
                 R::kLandmarksLinked},
        LoadCase{
            "A201stLine", Lines(201, 1), kPoints, kPlaces, {kTooManyLines}, 0, 0, 0, R::kLinesRead},
        LoadCase{"Exactly500Stations",
                 Lines(1, 500),
                 kPoints,
                 kPlaces,
                 {},
                 1,
                 1,
                 1,
                 R::kLandmarksLinked},
        LoadCase{"A501stStation",
                 Lines(1, 501),
                 kPoints,
                 kPlaces,
                 {kTooManyStationsOnLine},
                 0,
                 0,
                 0,
                 R::kLinesRead},
        // Transfer points.
        LoadCase{"TenBranches", kLines, Points(1, 10), kPlaces, {}, 2, 1, 1, R::kLandmarksLinked},
        LoadCase{"AnEleventhBranch",
                 kLines,
                 Points(1, 11),
                 kPlaces,
                 {kTooManyBranches},
                 2,
                 0,
                 0,
                 R::kPointsRead},
        LoadCase{"Exactly300Points",
                 kLines,
                 Points(300, 1),
                 kPlaces,
                 {kTooManyXferPoints},
                 2,
                 300,
                 1,
                 R::kLandmarksLinked},
        LoadCase{"A301stPoint",
                 kLines,
                 Points(301, 1),
                 kPlaces,
                 {kTooManyXferPoints},
                 2,
                 0,
                 0,
                 R::kPointsRead},
        LoadCase{"200LinesThenAnEleventhBranch", Lines(200, 1), Points(1, 11), kPlaces,
                 Codes{kTooManyLines, kTooManyBranches}, 200, 0, 0, R::kPointsRead},
        // The branch message comes with the "+" that asks for the 11th branch.
        LoadCase{"PlusAfterTenthBranchAtEnd",
                 kLines,
                 kPoints + Repeat("社,線1,駅1,+,", 10),
                 kPlaces,
                 {kTooManyBranches},
                 2,
                 1,
                 1,
                 R::kLandmarksLinked},
        // Landmarks.
        LoadCase{
            "TenAccessStations", kLines, kPoints, Places(1, 10), {}, 2, 1, 1, R::kLandmarksLinked},
        LoadCase{"AnEleventhAccessStation",
                 kLines,
                 kPoints,
                 Places(1, 11),
                 {kTooManyXferPoints},
                 2,
                 1,
                 0,
                 R::kLandmarksRead},
        LoadCase{"Exactly200Landmarks",
                 kLines,
                 kPoints,
                 Places(200, 1),
                 {kTooManyLandmarks},
                 2,
                 1,
                 200,
                 R::kLandmarksLinked},
        LoadCase{"A201stLandmark",
                 kLines,
                 kPoints,
                 Places(201, 1),
                 {kTooManyLandmarks},
                 2,
                 1,
                 0,
                 R::kLandmarksRead},
        // The file ends where a field is still due: a read past the end, the count stays 0.
        LoadCase{"EndInsideLineNames", kLines + "社", kPoints, kPlaces, {}, 0, 0, 0, R::kLinesRead},
        LoadCase{"EndInsideBranchGroup",
                 kLines,
                 kPoints + "社,線1",
                 kPlaces,
                 {},
                 2,
                 0,
                 0,
                 R::kPointsRead},
        LoadCase{"EndBeforeBranchMarker",
                 kLines,
                 kPoints + "社,線1,駅1",
                 kPlaces,
                 {},
                 2,
                 0,
                 0,
                 R::kPointsRead},
        LoadCase{"EndInsideFirstAccessGroup",
                 kLines,
                 kPoints,
                 "名所,社,線1",
                 {},
                 2,
                 1,
                 0,
                 R::kLandmarksRead},
        LoadCase{"EndBeforeFirstAccessMarker",
                 kLines,
                 kPoints,
                 "名所,社,線1,駅1",
                 {},
                 2,
                 1,
                 0,
                 R::kLandmarksRead},
        LoadCase{"EndAfterLandmarkPlus",
                 kLines,
                 kPoints,
                 "名所,社,線1,駅1,+",
                 {},
                 2,
                 1,
                 0,
                 R::kLandmarksRead},
        LoadCase{"EndInsideLaterAccessGroup",
                 kLines,
                 kPoints,
                 "名所,社,線1,駅1,+,社,線1",
                 {},
                 2,
                 1,
                 0,
                 R::kLandmarksRead},
        // The file ends at an end test inside an unfinished record: only closed records count.
        LoadCase{"EndAfterStationName",
                 kLines + "社,線3,駅1",
                 kPoints,
                 kPlaces,
                 {},
                 2,
                 1,
                 1,
                 R::kLandmarksLinked},
        LoadCase{"EndAfterTransferPlus",
                 kLines,
                 kPoints + "社,線1,駅2,+",
                 kPlaces,
                 {},
                 2,
                 1,
                 1,
                 R::kLandmarksLinked},
        LoadCase{"EndAfterStrayBranchMarker",
                 kLines,
                 kPoints + "社,線1,駅2,x",
                 kPlaces,
                 {},
                 2,
                 1,
                 1,
                 R::kLandmarksLinked},
        LoadCase{"EndAfterLaterAccessGroup",
                 kLines,
                 kPoints,
                 kPlaces + "名所2,社,線1,駅1,+,社,線1,駅2",
                 {},
                 2,
                 1,
                 1,
                 R::kLandmarksLinked},
        LoadCase{"EndAfterStrayAccessMarker",
                 kLines,
                 kPoints,
                 kPlaces + "名所2,社,線1,駅1,x",
                 {},
                 2,
                 1,
                 1,
                 R::kLandmarksLinked}),
    testing::CaseName());

TEST(StartupLoad, KeepsWhatWasStoredBeforeAStop) {
  // One station more than the 500 that fit: the first 500 are stored as they are read, and the
  // 501st stops the reading.
  const InMemoryFiles files = SetOf(Lines(1, 501), kPoints, kPlaces);
  auto network = std::make_unique<Network>();
  LoadFileSet(*network, files, kDefaultLineFileName, [](int16_t) {});
  // Stored values are not rolled back on a stop. Only the counts tell which records are valid, so
  // code that uses the tables must go by them and not by whether a name is filled.
  EXPECT_EQ(network->Lines[1].StationName[500], "駅500");
  EXPECT_EQ(network->Lines[1].StationCount, 0);  // the line was never closed
}

TEST(StartupLoad, NoReporterIsNoMessage) {
  // Exactly 200 lines raise kTooManyLines without stopping, so the load really has something to
  // report here. An ordinary small file would pass even if the empty reporter were called.
  const InMemoryFiles files = SetOf(Lines(200, 1), kPoints, kPlaces);
  auto network = std::make_unique<Network>();
  LoadFileSet(*network, files, kDefaultLineFileName, OverflowReporter());
  EXPECT_EQ(network->LineCount, 200);
}

TEST(StartupLoad, EmptyLineFileGoesOn) {
  // The empty string makes a file that exists. Its reading ends at once with 0 lines and counts as
  // complete, so the other two files are still read.
  const InMemoryFiles files = SetOf("", kPoints, kPlaces);
  auto network = std::make_unique<Network>();
  LoadFileSet(*network, files, kDefaultLineFileName, [](int16_t) {});
  EXPECT_EQ(network->LineCount, 0);
  EXPECT_EQ(network->XferPointCount, 1);
  EXPECT_EQ(network->LandmarkCount, 1);
  // The branch names 線1 but no line is there to match, so the index keeps 0. An unmatched name is
  // not an error, and the point still counts.
  EXPECT_EQ(network->XferPoints[1].BranchLineIndex[1], 0);  // nothing to link to
}

TEST(StartupLoad, MissingLineFileLoadsNothing) {
  const InMemoryFiles files = SetOf(std::nullopt, kPoints, kPlaces);
  auto network = std::make_unique<Network>();
  const LoadOutcome outcome = LoadFileSet(*network, files, kDefaultLineFileName, [](int16_t) {});
  // The outcome gives the kind of end, the reason from the file access and the name of the file
  // concerned. No capacity message is involved, so this is how a caller learns that the file was
  // missing.
  EXPECT_EQ(outcome.end, LoadEnd::kUnreadable);
  EXPECT_EQ(outcome.fileError, FileError::kNotFound);
  EXPECT_EQ(outcome.path, "NUVA.EKI");
  EXPECT_EQ(network->LineCount, 0);
  EXPECT_EQ(network->XferPointCount, 0);
  // The transfer file is present in the set, so a blank first branch shows that the load ended
  // before reading it, not merely that it left the count at 0.
  EXPECT_TRUE(network->XferPoints[1].BranchOperator[1].empty());
}

// ---- The readings, one file at a time -------------------------------------------------------

TEST(ReadLineFile, LineRecords) {
  // Three records are read: one with no stations, one closed by "//" after a and b, and one closed
  // by "/". Only a field that is exactly "/" or "//" ends a line, so "///" is taken as a name, and
  // "+" has a meaning in the other two files only.
  auto network = std::make_unique<Network>();
  const ReadResult result = ReadLineFile(
      *network, EncodeCp932("社,空線,/\r\n社,環状,a,b,//\r\n社,線,///,+,/"), [](int16_t) {});
  EXPECT_EQ(result.status, ReadStatus::kComplete);
  ASSERT_EQ(network->LineCount, 3);
  EXPECT_EQ(network->Lines[1].StationCount, 0);
  EXPECT_EQ(network->Lines[2].IsLoop, 1);
  EXPECT_EQ(network->Lines[2].StationCount, 2);
  EXPECT_EQ(network->Lines[3].IsLoop, 0);
  ASSERT_EQ(network->Lines[3].StationCount, 2);  // "///" and "+" are station names here
  EXPECT_EQ(network->Lines[3].StationName[1], "///");
  EXPECT_EQ(network->Lines[3].StationName[2], "+");
}

// The group of 線1 is stored as branch 1. "x" is neither "+" nor "/", so the branch number does not
// move on, and the group of 線2 overwrites branch 1. Then "+" moves to branch 2 for 線3, and "/"
// closes the point with two branches.
TEST(ReadTransferFile, StrayMarkerLetsTheNextGroupReplaceTheBranch) {
  auto network = std::make_unique<Network>();
  ReadTransferFile(*network, EncodeCp932("社,線1,駅1,x,社,線2,駅2,+,社,線3,駅3,/"), [](int16_t) {});
  ASSERT_EQ(network->XferPointCount, 1);
  const TransferPointRecord& point = network->XferPoints[1];
  ASSERT_EQ(point.BranchCount, 2);
  EXPECT_EQ(point.BranchLine[1], "線2");
  EXPECT_EQ(point.BranchStation[1], "駅2");
  EXPECT_EQ(point.BranchLine[2], "線3");
}

// Unlike the transfer reading, this one keeps looking for a marker after a stray field. "x" and
// "y" are skipped until "+" opens stop 2, and "z" is skipped until "/" closes the record, so 線1 is
// not replaced.
TEST(ReadLandmarkFile, StrayFieldsInMarkerPlaceAreDropped) {
  auto network = std::make_unique<Network>();
  ReadLandmarkFile(*network, EncodeCp932("名所,社,線1,駅1,x,y,+,社,線2,駅2,z,/"), [](int16_t) {});
  ASSERT_EQ(network->LandmarkCount, 1);
  const LandmarkRecord& landmark = network->Landmarks[1];
  ASSERT_EQ(landmark.AccessCount, 2);
  EXPECT_EQ(landmark.AccessLine[1], "線1");
  EXPECT_EQ(landmark.AccessLine[2], "線2");
  EXPECT_EQ(landmark.AccessStation[2], "駅2");
}

TEST(Readings, LineBreakAfterTheLastMarkerChangesNothing) {
  // The readings test for the end before starting another record. If a trailing break, an empty
  // line or the final 0x1A gave a field, a new record would begin and run past the end, and the
  // status would no longer be kComplete.
  for (const char* end : {"", "\r\n", "\r\n\r\n", "\r\n\x1A"}) {
    SCOPED_TRACE(::testing::PrintToString(end));
    // One network serves all three readings because each fills its own table. It is made anew for
    // each ending, so the counts of 1 cannot be left over from the round before.
    auto network = std::make_unique<Network>();
    const auto ignore = [](int16_t) {};
    EXPECT_EQ(ReadLineFile(*network, EncodeCp932("社,線,a,/" + std::string(end)), ignore).status,
              ReadStatus::kComplete);
    EXPECT_EQ(
        ReadTransferFile(*network, EncodeCp932("社,線,a,/" + std::string(end)), ignore).status,
        ReadStatus::kComplete);
    EXPECT_EQ(
        ReadLandmarkFile(*network, EncodeCp932("名,社,線,a,/" + std::string(end)), ignore).status,
        ReadStatus::kComplete);
    EXPECT_EQ(network->LineCount, 1);
    EXPECT_EQ(network->XferPointCount, 1);
    EXPECT_EQ(network->LandmarkCount, 1);
  }
}

TEST(Readings, SaysWhereTheyStopped) {
  auto network = std::make_unique<Network>();
  const auto ignore = [](int16_t) {};
  const ReadResult noRoom = ReadLineFile(*network, EncodeCp932(Lines(201, 1)), ignore);
  EXPECT_EQ(noRoom.status, ReadStatus::kNoRoom);
  EXPECT_EQ(noRoom.line, 201);  // the first field of the 201st line
  const ReadResult pastEnd = ReadLineFile(*network, EncodeCp932("社,線,/\r\n\r\n社\r\n"), ignore);
  EXPECT_EQ(pastEnd.status, ReadStatus::kPastEnd);
  EXPECT_EQ(pastEnd.line, 3);  // the last field before the end
  // A complete reading has no place where it stopped and reports 0, which cannot be mistaken for a
  // position because text lines are counted from 1.
  EXPECT_EQ(ReadLineFile(*network, EncodeCp932(Lines(2, 2)), ignore).line, 0);
}

}  // namespace
}  // namespace sorvela
