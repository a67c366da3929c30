// Loading a set named by its line file: the derived names, where it stops, and the stored lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/network/data_check.h"
#include "core/network/data_loading.h"
#include "core/text/width_folding.h"
#include "support/case_name.h"
#include "support/cp932_encode.h"
#include "support/example_network.h"

namespace sorvela {
namespace {

using testing::EncodeCp932;
using testing::kExampleLandmarks;
using testing::kExampleLines;
using testing::kExampleTransfers;
struct NameCase {
  const char* lineFile;
  const char* transferFile;
  const char* landmarkFile;
  const char* timetableFile;
};

class SiblingNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SiblingNames, FollowTheFirstDot) {
  EXPECT_EQ(TransferFileName(GetParam().lineFile), GetParam().transferFile);
  EXPECT_EQ(LandmarkFileName(GetParam().lineFile), GetParam().landmarkFile);
  EXPECT_EQ(TimetableFileName(GetParam().lineFile), GetParam().timetableFile);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SiblingNames,
    ::testing::Values(NameCase{"NUVA.EKI", "NUVA.CHG", "NUVA.LND", "NUVA.TTB"},
                      NameCase{"a.b.eki", "a.CHG", "a.LND", "a.TTB"},
                      NameCase{"tokyo.eki", "tokyo.CHG", "tokyo.LND", "tokyo.TTB"},
                      NameCase{"nodot", "CHG", "LND", "TTB"}, NameCase{"", "CHG", "LND", "TTB"},
                      NameCase{".eki", ".CHG", ".LND", ".TTB"}));

TEST(LoadFileSet, ReadsTheSetOfTheLineFileAndLinksIt) {
  InMemoryFiles dir;
  // With two dots in the line file's name the siblings are map.CHG and map.LND, not map.v1.CHG, so
  // the load completes only if the names are cut at the first dot.
  dir.Set("map.v1.eki", EncodeCp932(kExampleLines));
  dir.Set("map.CHG", EncodeCp932(kExampleTransfers));
  dir.Set("map.LND", EncodeCp932(kExampleLandmarks));
  auto network = std::make_unique<Network>();
  int overflows = 0;
  const LoadOutcome result =
      LoadFileSet(*network, dir, "map.v1.eki", [&](int16_t) { ++overflows; });
  EXPECT_TRUE(result.Complete());
  EXPECT_EQ(overflows, 0);
  EXPECT_EQ(network->LineCount, 3);
  EXPECT_EQ(network->XferPointCount, 2);
  EXPECT_EQ(network->LandmarkCount, 2);
  EXPECT_EQ(network->Lines[1].XferPoint[3], 1);
  EXPECT_EQ(network->Landmarks[1].AccessLineIndex[1], 3);
  EXPECT_EQ(network->Landmarks[1].AccessStationIndex[1], 2);
}

// One row gives the three texts, the file and reason the load must stop with, and the counts it
// must leave behind.
struct StopCase {
  const char* name;
  const char* lines;  // nullptr: no such file
  const char* transfers;
  const char* landmarks;
  DataFile stoppedIn;
  LoadEnd end;
  int16_t lineCount;
  int16_t xferPointCount;
  int16_t landmarkCount;
};

class LoadFileSetStops : public ::testing::TestWithParam<StopCase> {};

// The counts start as an earlier set left them: a count is set only when its file was read to
// its end, and the landmark count is 0 once the transfer file is done.
TEST_P(LoadFileSetStops, KeepsWhatWasReadBefore) {
  const StopCase& c = GetParam();
  InMemoryFiles dir;
  // A null text leaves the name out of the directory altogether, which is what makes the load end
  // with kUnreadable. A text that is present but breaks off gives kEndsInRecord instead.
  if (c.lines) {
    dir.Set("NUVA.EKI", EncodeCp932(c.lines));
  }
  if (c.transfers) {
    dir.Set("NUVA.CHG", EncodeCp932(c.transfers));
  }
  if (c.landmarks) {
    dir.Set("NUVA.LND", EncodeCp932(c.landmarks));
  }
  auto network = std::make_unique<Network>();
  // 7, 8 and 9 differ from each other and from the 3, 2 and 0 that a load can set here, so each
  // expected number tells whether its count was written or left alone.
  network->LineCount = 7;
  network->XferPointCount = 8;
  network->LandmarkCount = 9;
  const LoadOutcome result = LoadFileSet(*network, dir, "NUVA.EKI", [](int16_t) {});
  EXPECT_EQ(result.file, c.stoppedIn);
  EXPECT_EQ(result.end, c.end);
  EXPECT_EQ(network->LineCount, c.lineCount);
  EXPECT_EQ(network->XferPointCount, c.xferPointCount);
  EXPECT_EQ(network->LandmarkCount, c.landmarkCount);
}

// Without a transfer file the expected counts are 3, 8, 9: the lines were read and the other two
// still hold their old values. Once the transfers are read as well, a failing landmark file gives
// 3, 2, 0, even where the text breaks off after one landmark's name and first access station.
INSTANTIATE_TEST_SUITE_P(
    Stops, LoadFileSetStops,
    ::testing::Values(
        StopCase{"NoLineFile", nullptr, kExampleTransfers, kExampleLandmarks, DataFile::kLineFile,
                 LoadEnd::kUnreadable, 7, 8, 9},
        StopCase{"LineFileEndsInARecord", "こもれび交通", kExampleTransfers, kExampleLandmarks,
                 DataFile::kLineFile, LoadEnd::kEndsInRecord, 7, 8, 9},
        StopCase{"NoTransferFile", kExampleLines, nullptr, kExampleLandmarks,
                 DataFile::kTransferFile, LoadEnd::kUnreadable, 3, 8, 9},
        StopCase{"TransferFileEndsInAGroup", kExampleLines, "こもれび交通,本線", kExampleLandmarks,
                 DataFile::kTransferFile, LoadEnd::kEndsInRecord, 3, 8, 9},
        StopCase{"NoLandmarkFile", kExampleLines, kExampleTransfers, nullptr,
                 DataFile::kLandmarkFile, LoadEnd::kUnreadable, 3, 2, 0},
        StopCase{"LandmarkFileEndsBeforeAMarker", kExampleLines, kExampleTransfers,
                 "みなと公園,a,b,c", DataFile::kLandmarkFile, LoadEnd::kEndsInRecord, 3, 2, 0}),
    testing::CaseName());

std::string Describe(const StoredAt& at) {
  return std::to_string(static_cast<int>(at.field)) + " " + std::to_string(at.record) + "." +
         std::to_string(at.slot) + "@" + std::to_string(at.line);
}

// Records may run over several lines; each stored value is told with the line it stood on, a
// group with the line of its first field, and a closing marker before the capacity test.
TEST(LoadFileSet, TellsTheLineOfEveryStoredValue) {
  InMemoryFiles dir;
  dir.Set("NUVA.EKI", EncodeCp932("a,b,\r\nx,\r\ny,/\r\nc,d,z,//"));
  dir.Set("NUVA.CHG", EncodeCp932("a,b,x,+\r\nc,\r\nd,z,/"));
  // The extra field "stray" before the "+" stores nothing and so does not appear among the
  // expected entries.
  dir.Set("NUVA.LND", EncodeCp932("L,a,b,y,stray,+,\r\nc,d,z,/"));
  auto network = std::make_unique<Network>();
  std::vector<std::string> told;
  LoadWatch watch;
  // The entries are appended as the load tells them, so the comparison below also fixes their
  // order, within a file and from one file to the next.
  watch.stored = [&](DataFile file, const StoredAt& at) {
    told.push_back(std::to_string(static_cast<int>(file)) + ":" + Describe(at));
  };
  EXPECT_TRUE(LoadFileSet(
                  *network, dir, "NUVA.EKI", [](int16_t) {}, watch)
                  .Complete());
  EXPECT_EQ(told, (std::vector<std::string>{"0:0 1.0@1", "0:1 1.1@2", "0:1 1.2@3", "0:2 1.2@3",
                                            "0:0 2.0@4", "0:1 2.1@4", "0:2 2.1@4", "1:3 1.1@1",
                                            "1:3 1.2@2", "1:4 1.2@3", "2:5 1.0@1", "2:6 1.1@1",
                                            "2:6 1.2@2", "2:7 1.2@2"}));
}

struct FoldCase {
  const char* name;
  const char* text;
  const char* folded;
};

class FoldSpacesAndWidthTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldSpacesAndWidthTest, Folds) {
  EXPECT_EQ(FoldSpacesAndWidth(GetParam().text), GetParam().folded);
}

// Kana are widened while ASCII is narrowed, so the two fold in opposite directions. A sound mark
// joins the kana before it where a combined form exists: ｶ and ﾞ become the single ガ. ﾅ has no
// voiced form, and a mark at the start has nothing before it, so there the mark stays as a
// full-width character of its own. Hiragana is not turned into katakana.
INSTANTIATE_TEST_SUITE_P(Forms, FoldSpacesAndWidthTest,
                         ::testing::Values(FoldCase{"HalfWidthKana", "ｻｸﾗ", "サクラ"},
                                           FoldCase{"VoicedMarksJoin", "ｶﾞｯｺｳ", "ガッコウ"},
                                           FoldCase{"SemiVoicedMarksJoin", "ﾊﾟﾝﾎﾟ", "パンポ"},
                                           FoldCase{"VoicedU", "ｳﾞｨ", "ヴィ"},
                                           FoldCase{"LoneSoundMark", "ﾞｱﾟ", "゛ア゜"},
                                           FoldCase{"MarkAfterUnvoicedKanaStays", "ﾅﾞ", "ナ゛"},
                                           FoldCase{"HalfWidthPunctuation", "ｰ･｢｣", "ー・「」"},
                                           FoldCase{"FullWidthAscii", "ＪＲ１号", "JR1号"},
                                           FoldCase{"SpacesOfAllWidthsGo", " み\tな\u3000と ",
                                                    "みなと"},
                                           FoldCase{"KanaKindsStayApart", "さくら", "さくら"},
                                           FoldCase{"FullWidthKanaStays", "サクラ", "サクラ"}),
                         testing::CaseName());

}  // namespace
}  // namespace sorvela
