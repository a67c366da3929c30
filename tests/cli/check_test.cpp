// The check command: a data set with one of each problem, and the problems that stop a load.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "support/case_name.h"
#include "support/cp932_encode.h"

namespace sorvela {
namespace {

using testing::CliRun;
using testing::EncodeCp932;
using testing::RunCliWith;
using testing::TempDir;

// Lines 3 and 4 spell one station name in two widths; line 4 holds a byte pair that is no
// character; line 5 never closes its record.
std::string FlawedLines() {
  return EncodeCp932(
             "こもれび交通,本線,あさひ,みどり,さくら,/\r\n"
             "こもれび交通,環状線,さくら,もみじ,かえで,//\r\n"
             "そよかぜ電鉄,港線,みどり,みなと,ﾐﾅﾄ公園,/\r\n"
             "そよかぜ電鉄,丘線,ミナト公園,お") +
         "\x85\x40" + EncodeCp932("か,/\r\nそよかぜ電鉄,森線,もり\r\n");
}

// Line 3 names 環状線 さくら a second time; line 4 names a line and a station that differ from
// the line file's by a space.
constexpr const char* kFlawedTransfers =
    "こもれび交通,本線,さくら,+,こもれび交通,環状線,さくら,/\r\n"
    "こもれび交通,本線,みどり,+,そよかぜ電鉄,港線,みどり,/\r\n"
    "こもれび交通,環状線,さくら,+,そよかぜ電鉄,丘線,ミナト公園,/\r\n"
    "そよかぜ電鉄,港 線,みなと,+,こもれび交通,環状線,もみじ\u3000,/\r\n";

// Exactly as many landmarks as fit; the third spells the first's name with a space, the fourth
// is served by a station no line has.
std::string FlawedLandmarks() {
  std::string text =
      "みなと公園,そよかぜ電鉄,港線,みなと,/\r\n"
      "さくら会館,こもれび交通,本線,さくら,+,こもれび交通,環状線,さくら,/\r\n"
      "みなと\u3000公園,そよかぜ電鉄,港線,みなと,/\r\n"
      "うみの家,そよかぜ電鉄,港線,うみ,/\r\n";
  // Starts at 5 because four records are written out above; 196 more make 200. The number in each
  // name keeps these landmarks from being reported as near names of one another.
  for (int m = 5; m <= 200; ++m) {
    text += "広場" + std::to_string(m) + ",そよかぜ電鉄,港線,みなと,/\r\n";
  }
  return text;
}

// The line file goes out as raw bytes because FlawedLines is encoded already and holds a pair that
// has no UTF-8 spelling. The other two are UTF-8 text and are converted while being written.
void WriteFlawedSet(const TempDir& dir) {
  dir.WriteBytes("NUVA.EKI", FlawedLines());
  dir.WriteCp932("NUVA.CHG", kFlawedTransfers);
  dir.WriteCp932("NUVA.LND", FlawedLandmarks());
}

// The whole output is compared, so the order is part of what is tested: line file, transfer file,
// landmark file, by line number within each, and the counts last.
TEST(Check, ReportsEachProblemWithItsFileAndLine) {
  TempDir dir;
  WriteFlawedSet(dir);
  const CliRun run = RunCliWith({"--dir", dir.path().string(), "check"});
  EXPECT_EQ(
      run.out,
      "NUVA.EKI:4: undecodable bytes (1), each read as U+FFFD\n"
      "NUVA.EKI:4: station name \"ミナト公園\" differs from \"ﾐﾅﾄ公園\" (NUVA.EKI:3) only by "
      "spaces or width\n"
      "NUVA.EKI:5: the last record, begun here, has no closing \"/\" or \"//\"; it is not "
      "counted\n"
      "NUVA.CHG:3: the station こもれび交通/環状線/さくら is also named by the branch on line "
      "1; only this last one counts\n"
      "NUVA.CHG:4: branch 1 of transfer point 4 (そよかぜ電鉄/港 線/みなと) matches no "
      "station: there is no line そよかぜ電鉄/港 線 (did you mean そよかぜ電鉄/港線?)\n"
      "NUVA.CHG:4: branch 2 of transfer point 4 (こもれび交通/環状線/もみじ\u3000) matches no "
      "station: こもれび交通/環状線 has no station もみじ\u3000 (did you mean もみじ?)\n"
      "NUVA.LND:3: landmark name \"みなと\u3000公園\" differs from \"みなと公園\" (NUVA.LND:1) "
      "only by spaces or width\n"
      "NUVA.LND:4: station 1 of landmark 4 うみの家 (そよかぜ電鉄/港線/うみ) matches no "
      "station: そよかぜ電鉄/港線 has no station うみ\n"
      "NUVA.LND:200: overflow code 5 \" ﾗﾝﾄﾞﾏｰｸ数ｵｰﾊﾞｰ \"; the table is full, loading goes "
      "on\n"
      "lines 4, stations 11, transfer points 4, landmarks 200\n");
  // Everything but the unclosed record loads here, and the status still differs from 0 because
  // problems were found. They are the command's answer and go to standard output, which leaves the
  // error stream empty.
  EXPECT_EQ(run.status, kExitNothingFound);
  EXPECT_EQ(run.err, "");
}

// Uses the same flawed set as the text test above, so a change to that set has to be followed in
// both expectations.
TEST(Check, GivesTheSameProblemsAsJson) {
  TempDir dir;
  WriteFlawedSet(dir);
  const CliRun run = RunCliWith({"--dir", dir.path().string(), "--json", "check"});
  EXPECT_EQ(run.status, kExitNothingFound);
  const nlohmann::json report = nlohmann::json::parse(run.out);
  std::vector<std::string> kinds;
  for (const auto& problem : report["problems"]) {
    kinds.push_back(problem["kind"]);
  }
  // The kinds come in the order of the text messages. The indexes 3, 4 and 8 used below depend on
  // this order, so a problem added in the middle shifts them.
  EXPECT_EQ(kinds, (std::vector<std::string>{"undecodable-bytes", "near-name", "unfinished-record",
                                             "station-in-several-branches", "unmatched-branch",
                                             "unmatched-branch", "near-name",
                                             "unmatched-landmark-station", "capacity"}));
  const nlohmann::json& several = report["problems"][3];
  EXPECT_EQ(several["file"], "NUVA.CHG");
  EXPECT_EQ(several["line"], 3);
  EXPECT_EQ(several["otherLines"], nlohmann::json::array({1}));
  // Branch 1 fails because its line is not found, so nearName offers an operator and a line
  // without a station. Branch 2 of the same transfer point, at index 5, has a line that exists and
  // a station that does not.
  const nlohmann::json& missingLine = report["problems"][4];
  EXPECT_EQ(missingLine["transferPoint"], 4);
  EXPECT_EQ(missingLine["branch"], 1);
  EXPECT_EQ(missingLine["lineMissing"], true);
  EXPECT_EQ(missingLine["nearName"], "そよかぜ電鉄/港線");
  // Code 5 is reported as soon as the table is full: the 200th landmark is kept and nothing is cut
  // off, hence stopped is false. The overflow codes 1, 2 and 4 in the cases further down do end
  // the load.
  const nlohmann::json& capacity = report["problems"][8];
  EXPECT_EQ(capacity["code"], 5);
  EXPECT_EQ(capacity["stopped"], false);
  EXPECT_EQ(
      report["counts"],
      nlohmann::json({{"lines", 4}, {"stations", 11}, {"transferPoints", 4}, {"landmarks", 200}}));
}

// One input set and the complete standard output expected for it, counts included. There is no
// field for the status because the test expects the same one for every case. A file that exists
// but is empty cannot be expressed here, since empty text leaves the file out.
struct StopCase {
  const char* name;
  std::string lines;  // UTF-8; each empty text means no file
  std::string transfers;
  std::string landmarks;
  const char* out;
};

std::string ManyLines(int count) {
  std::string text;
  for (int l = 1; l <= count; ++l) {
    text += "こもれび交通,線" + std::to_string(l) + ",駅,/\r\n";
  }
  return text;
}

std::string LongLine(int stations) {
  std::string text = "こもれび交通,長線\r\n";
  for (int s = 1; s <= stations; ++s) {
    text += "駅" + std::to_string(s) + "\r\n";
  }
  return text + "/\r\n";
}

// One access station on each line, the first after the name.
std::string CrowdedLandmark(int access) {
  std::string text = "広場,";
  for (int a = 1; a <= access; ++a) {
    // The first literal is made a std::string because two plain literals cannot be added. The
    // parentheses are needed as well, since + binds tighter than the conditional. The last station
    // closes the record; the others announce another one.
    text += std::string("そよかぜ電鉄,港線,みなと,") + (a == access ? "/" : "+") + "\r\n";
  }
  return text;
}

class CheckStops : public ::testing::TestWithParam<StopCase> {};

// Each case starts in a fresh directory and writes only the files it has text for, so a file that
// is left out is really absent when the command looks for it.
TEST_P(CheckStops, ReportsWhereLoadingStopsOrWhatItDrops) {
  const StopCase& c = GetParam();
  TempDir dir;
  if (!c.lines.empty()) {
    dir.WriteCp932("NUVA.EKI", c.lines);
  }
  if (!c.transfers.empty()) {
    dir.WriteCp932("NUVA.CHG", c.transfers);
  }
  if (!c.landmarks.empty()) {
    dir.WriteCp932("NUVA.LND", c.landmarks);
  }
  const CliRun run = RunCliWith({"--dir", dir.path().string(), "check"});
  EXPECT_EQ(run.out, c.out);
  // Holds for a load that stopped as well as for one that only dropped its last record. It fits
  // these cases because each has a line file; a set without one exits with 2 instead.
  EXPECT_EQ(run.status, kExitNothingFound);
}

// The files load in the order lines, transfer points, landmarks. A stop discards what its own file
// had given and skips the later files: with 201 lines even the first 200 are counted as 0. Where a
// file ends decides between stop and drop. After an operator and a line without a station the load
// stops, reported at the line where the file ends. After a plus, a stray marker or a whole later
// station only the last record is dropped, reported at the line where it began, and loading goes
// on.
INSTANTIATE_TEST_SUITE_P(
    Stops, CheckStops,
    ::testing::Values(
        StopCase{"NoTransferFile", testing::kExampleLines, "", testing::kExampleLandmarks,
                 "NUVA.CHG: cannot be read: it was not found; loading stops here, so no transfer "
                 "points or "
                 "landmarks are loaded\n"
                 "lines 3, stations 8, transfer points 0, landmarks 0\n"},
        StopCase{"NoLandmarkFile", testing::kExampleLines, testing::kExampleTransfers, "",
                 "NUVA.LND: cannot be read: it was not found; loading stops here, so no landmarks "
                 "are loaded\n"
                 "lines 3, stations 8, transfer points 2, landmarks 0\n"},
        StopCase{"TransferFileEndsInsideARecord", testing::kExampleLines,
                 "こもれび交通,本線,さくら,+\r\nこもれび交通,環状線\r\n",
                 testing::kExampleLandmarks,
                 "NUVA.CHG:2: the file ends inside a record; loading stops here, so no transfer "
                 "points or landmarks are loaded\n"
                 "lines 3, stations 8, transfer points 0, landmarks 0\n"},
        StopCase{"LineWithTooManyStations", LongLine(501), testing::kExampleTransfers,
                 testing::kExampleLandmarks,
                 "NUVA.EKI:502: overflow code 2 \" 1路線駅数ｵｰﾊﾞｰ \"; nothing more fits, loading "
                 "stops here, so no lines, transfer points or landmarks are loaded\n"
                 "lines 0, stations 0, transfer points 0, landmarks 0\n"},
        StopCase{"OneLineMoreThanFits", ManyLines(201), "", "",
                 "NUVA.EKI:201: overflow code 1 \" 鉄道数ｵｰﾊﾞｰ \"; nothing more fits, loading "
                 "stops here, so no lines, transfer points or landmarks are loaded\n"
                 "lines 0, stations 0, transfer points 0, landmarks 0\n"},
        StopCase{"LandmarkWithTooManyStations", testing::kExampleLines, testing::kExampleTransfers,
                 CrowdedLandmark(11),
                 "NUVA.LND:11: overflow code 4 \" 乗換ﾎﾟｲﾝﾄ数ｵｰﾊﾞｰ \"; nothing more fits, loading "
                 "stops here, so no landmarks are loaded\n"
                 "lines 3, stations 8, transfer points 2, landmarks 0\n"},
        StopCase{"TransferFileEndsAfterAPlus", testing::kExampleLines,
                 "こもれび交通,本線,さくら,+,こもれび交通,環状線,さくら,/\r\n"
                 "こもれび交通,本線,みどり,+\r\n",
                 testing::kExampleLandmarks,
                 "NUVA.CHG:2: the last record, begun here, has no closing \"/\"; it is not "
                 "counted\n"
                 "lines 3, stations 8, transfer points 1, landmarks 2\n"},
        StopCase{"TransferFileEndsAfterAStrayMarker", testing::kExampleLines,
                 "こもれび交通,本線,みどり,x\r\n", testing::kExampleLandmarks,
                 "NUVA.CHG:1: the last record, begun here, has no closing \"/\"; it is not "
                 "counted\n"
                 "lines 3, stations 8, transfer points 0, landmarks 2\n"},
        StopCase{"LandmarkFileEndsAfterALaterStation", testing::kExampleLines,
                 testing::kExampleTransfers,
                 "さくら会館,こもれび交通,本線,さくら,\r\n+,こもれび交通,環状線,さくら\r\n",
                 "NUVA.LND:1: the last record, begun here, has no closing \"/\"; it is not "
                 "counted\n"
                 "lines 3, stations 8, transfer points 2, landmarks 0\n"}),
    testing::CaseName());

}  // namespace
}  // namespace sorvela

namespace sorvela {
namespace {

// A set without problems whose structure has one of each finding: a line apart, a name on two
// stations no transfer point joins, and a station whose closure splits a line.
TEST(CheckStructure, FollowsTheProblemsInTextAndJsonAndChangesNoExitStatus) {
  // The three lines have 3, 2 and 1 stations and nothing joins them, which gives 3 components and
  // 6 stations. さくら on the first two lines is the shared name.
  TempDir dir;
  dir.WriteCp932("NUVA.EKI",
                 "こもれび交通,本線,あさひ,みどり,さくら,/\r\n"
                 "こもれび交通,支線,さくら,もみじ,/\r\n"
                 "そよかぜ電鉄,港線,みなと,/\r\n");
  // Both files are empty but have to exist: a missing one would stop the load, which is a problem
  // and would change the status.
  dir.WriteCp932("NUVA.CHG", "");
  dir.WriteCp932("NUVA.LND", "");

  const CliRun plain = RunCliWith({"--dir", dir.path().string(), "check"});
  const CliRun text = RunCliWith({"--dir", dir.path().string(), "check", "--structure"});
  EXPECT_EQ(text.status, 0);
  // Built on the output of the plain run to show that the option only appends. みどり is the one
  // splitting station because it lies between あさひ and さくら; closing it separates 1 station from the
  // rest of its line.
  EXPECT_EQ(text.out, plain.out +
                          "structure: 3 components; the largest holds 1 line and 3 stations of 6\n"
                          "lines cut off from the largest component: 2\n"
                          "  こもれび交通  支線 (a component of 1 line and 2 stations)\n"
                          "  そよかぜ電鉄  港線 (a component of 1 line and 1 station)\n"
                          "note: same-named stations that no transfer point joins: 1\n"
                          "  さくら: こもれび交通  本線  さくら; こもれび交通  支線  さくら\n"
                          "stations whose closure would split the network: 1\n"
                          "  こもれび交通  本線  みどり (cuts off 1 station)\n");

  const CliRun json = RunCliWith({"--dir", dir.path().string(), "--json", "check", "--structure"});
  EXPECT_EQ(json.status, 0);
  const nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["problems"], nlohmann::json::array());
  const nlohmann::json& structure = document["structure"];
  EXPECT_EQ(structure["stations"], 6);
  ASSERT_EQ(structure["components"].size(), 3u);
  // Index 0 is 支線, so 港線 comes second, as in the text. Lines and stations are given by their
  // numbers counted from 1.
  EXPECT_EQ(structure["cutOffLines"][1],
            (nlohmann::json{{"line", 3}, {"operatorName", "そよかぜ電鉄"}, {"lineName", "港線"}}));
  EXPECT_EQ(structure["sameNames"][0]["stations"][1][0],
            (nlohmann::json{{"line", 2}, {"station", 1}, {"text", "こもれび交通  支線  さくら"}}));
  EXPECT_EQ(structure["splitting"][0]["cutOff"], 1);
  // Without the option the key is absent altogether, not present with an empty value.
  EXPECT_FALSE(
      nlohmann::json::parse(RunCliWith({"--dir", dir.path().string(), "--json", "check"}).out)
          .contains("structure"));
}

}  // namespace
}  // namespace sorvela
