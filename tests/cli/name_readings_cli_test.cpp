// sorvela-cli finding places by the readings of their names, from the set's reading file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/cli_fixture.h"
#include "core/network/name_readings.h"
#include "support/case_name.h"

namespace sorvela {
namespace {

using testing::CliRun;
using testing::RunCliWith;
using testing::TempDir;

// 新宿 on two lines one transfer point joins; 東京 on one of them and on a line nothing reaches.
void WriteSet(const TempDir& dir, const std::string& readings) {
  dir.WriteCp932("NUVA.EKI",
                 "大江戸電鉄,本線,新宿,代々木,東京,/\r\n"
                 "大江戸電鉄,環状線,新宿,原宿,渋谷,/\r\n"
                 "島鉄道,島線,東京,島,/\r\n");
  dir.WriteCp932("NUVA.CHG", "大江戸電鉄,本線,新宿,+,大江戸電鉄,環状線,新宿,/\r\n");
  dir.WriteCp932("NUVA.LND", "");
  dir.WriteBytes("NUVA.RDG", readings);
}

const std::string kReadings = FormatNameReadings({{"新宿", "しんじゅく", "shinjuku"},
                                                  {"東京", "とうきょう", "toukyou"},
                                                  {"渋谷", "しぶや", "shibuya"},
                                                  {"代々木", "よよぎ", "yoyogi"}});

struct TypedCase {
  const char* name;
  const char* from;
  std::string text;   // the origin as the answer names it; empty: refused
  std::string error;  // what stderr holds when refused
};

class TypedReading : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedReading, NamesTheOriginAsTheWindowsDo) {
  const TypedCase& c = GetParam();
  TempDir dir;
  WriteSet(dir, kReadings);
  const CliRun run =
      RunCliWith({"--json", "--dir", dir.path().string(), "route", c.from, "代々木"});
  if (c.text.empty()) {
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    return;
  }
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["from"]["text"], c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, TypedReading,
    ::testing::Values(
        TypedCase{"Hiragana", "しんじゅく", "1:1+2:1  新宿 (2路線)", ""},
        TypedCase{"Katakana", "シンジュク", "1:1+2:1  新宿 (2路線)", ""},
        TypedCase{"HalfWidthKatakana", "ｼﾝｼﾞｭｸ", "1:1+2:1  新宿 (2路線)", ""},
        TypedCase{"Romaji", "Shinjuku", "1:1+2:1  新宿 (2路線)", ""},
        TypedCase{"MixedKana", "シブや", "2:3  大江戸電鉄  環状線  渋谷", ""},
        TypedCase{"RomajiWithoutLongVowels", "tokyo", "", "\"tokyo\" names 2 places"},
        TypedCase{"RomajiWithLongVowels", "toukyou", "", "\"toukyou\" names 2 places"},
        TypedCase{"AReadingNoNameHas", "しながわ", "", "no station or landmark name contains"}),
    testing::CaseName());

TEST(TypedReading, ABadReadingFileIsSaidAndTheSetAnswersByItsNames) {
  TempDir dir;
  WriteSet(dir, std::string(kNameReadingsHeader) + "\n新宿\tしんじゅく");
  const CliRun named = RunCliWith({"--dir", dir.path().string(), "route", "新宿", "代々木"});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_NE(named.err.find("NUVA.RDG: line 2: the file ends inside the line; names are matched "
                           "without their readings"),
            std::string::npos)
      << named.err;
  const CliRun read = RunCliWith({"--dir", dir.path().string(), "route", "しんじゅく", "代々木"});
  EXPECT_NE(read.status, 0);
  // The data check says so too, and finds the data files themselves clean.
  const CliRun check = RunCliWith({"--dir", dir.path().string(), "check"});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.err.find("NUVA.RDG: line 2"), std::string::npos) << check.err;
}

// A FIFO or a directory in the reading file's place is refused at once, without waiting.
TEST(TypedReading, AReadingFileThatIsNoFileIsRefusedAtOnce) {
  for (const bool fifo : {true, false}) {
    TempDir dir;
    WriteSet(dir, "");
    std::filesystem::remove(dir.path() / "NUVA.RDG");
    if (fifo) {
      ASSERT_EQ(::mkfifo((dir.path() / "NUVA.RDG").c_str(), 0600), 0);
    } else {
      std::filesystem::create_directory(dir.path() / "NUVA.RDG");
    }
    const CliRun run = RunCliWith({"--dir", dir.path().string(), "route", "新宿", "代々木"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(
        run.err.find(fifo ? "NUVA.RDG: it is not a regular file" : "NUVA.RDG: it is a directory"),
        std::string::npos)
        << run.err;
  }
}

// The sample's reading file, made at build time, finds its invented city as its guide spells it.
TEST(TypedReading, TheBuiltSampleFindsItsNamesByReading) {
  const CliRun run =
      RunCliWith({"--json", "--dir", SORVELA_BUILT_SAMPLE_DIR, "route", "mizuha", "さくらがおか"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["from"]["text"], "1:1+2:6+4:1+7:3  瑞波 (4路線)");
  EXPECT_EQ(json["to"]["text"], "1:6  北辰旅客鉄道  瑞波環状線  桜ヶ丘");
}

}  // namespace
}  // namespace sorvela
