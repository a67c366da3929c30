// The reading file an import writes: the feed's kana translations first, the dictionary's else.
#include <gtest/gtest.h>

#include <string>

#include "core/network/data_loading.h"
#include "core/pickers/place_resolver.h"
#include "feed_fixture.h"
#include "import/gtfs_import.h"
#include "import/name_reading_maker.h"
#include "mini_feed.h"
#include "platform/data_files.h"
#include "support/temp_dir.h"

namespace sorvela {
namespace {

using testing::MiniFeed;
using testing::TempDir;

// A Japanese feed of four stops: 新宿 read in both kana scripts (hiragana wins), 渋谷 in
// katakana by the name it translates, Ikebukuro translated to 池袋 and read by its id, and 目白
// read by no translation.
testing::FeedTables ReadFeed(const std::string& translations) {
  MiniFeed feed;
  feed.agency =
      "agency_id,agency_name,agency_url,agency_timezone,agency_lang\n"
      "K,こもれび交通,https://k.example/,Asia/Tokyo,ja\n";
  feed.routes = "R1,K,,山手線,2\n";
  feed.stops = "a,新宿,,,\nb,渋谷,,,\nc,Ikebukuro,,,\nd,目白,,,\n";
  feed.trips = {{"R1", {"a", "b", "c", "d"}}};
  testing::FeedTables tables = feed.Tables();
  tables.emplace_back("translations.txt", translations);
  return tables;
}

ImportReport ImportFeed(const TempDir& dir, const testing::FeedTables& tables) {
  testing::WriteZip(dir.path() / "feed.zip", tables);
  ImportOptions options;
  options.feed = dir.path() / "feed.zip";
  options.out = dir.path() / "out";
  return ImportGtfs(options);
}

TEST(ImportedReadings, TheFeedsKanaFirstThenTheDictionarys) {
  std::string error;
  const bool dictionary = ReadingMaker::Open(error) != nullptr;
  struct Case {
    const char* name;
    std::string translations;
  };
  const Case cases[] = {
      {"standard layout",
       "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
       "stops,stop_name,ja-Kana,シンシュク,a,,\n"
       "stops,stop_name,ja-Hira,しんじゅく,a,,\n"
       "stops,stop_name,ja-Kana,シブヤ,,,渋谷\n"
       "stops,stop_name,ja,池袋,c,,\n"
       "stops,stop_name,ja-Hira,いけぶくろ,c,,\n"
       "routes,route_long_name,ja-Hira,やまのてせん,R1,,\n"},
      {"older layout",
       "trans_id,lang,translation\n"
       "新宿,ja-Hira,しんじゅく\n渋谷,ja-Kana,シブヤ\nIkebukuro,ja,池袋\nIkebukuro,ja-Hira,"
       "いけぶくろ\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const ImportReport report = ImportFeed(dir, ReadFeed(c.translations));
    ASSERT_EQ(report.status, kImportDone) << report.error;
    const ParsedNameReadings parsed =
        ParseNameReadings(testing::ReadBytes(dir.path() / "out" / "NUVA.RDG"));
    ASSERT_EQ(parsed.error, "");
    std::vector<std::string> kana;
    for (const NameReading& reading : parsed.readings) {
      kana.push_back(reading.name + " " + reading.kana);
    }
    std::vector<std::string> expected = {"新宿 しんじゅく", "渋谷 しぶや", "池袋 いけぶくろ"};
    if (dictionary) {
      expected.push_back("目白 めじろ");
    }
    EXPECT_EQ(kana, expected);
    if (dictionary) {
      EXPECT_EQ(parsed.readings.front().romaji, "shinjuku");
    }
    // The written set finds its names by their readings.
    auto network = std::make_unique<Network>();
    ASSERT_TRUE(
        LoadFileSet(*network, DirectoryFiles(dir.path() / "out"), "NUVA.EKI", {}).Complete());
    EXPECT_EQ(ResolvePlaceName(*network, "いけぶくろ").place->name, "池袋");
    EXPECT_EQ(ResolvePlaceName(*network, "シブヤ").place->name, "渋谷");
  }
}

TEST(ImportedReadings, AFeedWithoutTranslationsStillGetsAFileOfItsOwn) {
  TempDir dir;
  MiniFeed feed;
  feed.routes = "R1,K,,Main,2\n";
  feed.stops = "a,Alpha,,,\nb,Beta,,,\n";
  feed.trips = {{"R1", {"a", "b"}}};
  ASSERT_EQ(ImportFeed(dir, feed.Tables()).status, kImportDone);
  // Latin names have no kana reading: a file without lines, so no older one stays behind.
  EXPECT_EQ(testing::ReadBytes(dir.path() / "out" / "NUVA.RDG"),
            std::string(kNameReadingsHeader) + "\n");
}

// The sample's invented words read as given, the dictionary reading what is around them.
TEST(ImportedReadings, GivenWordsAreReadAsGivenInsideNames) {
  std::string error;
  const std::unique_ptr<ReadingMaker> maker = ReadingMaker::Open(error);
  if (!maker) {
    GTEST_SKIP() << error;
  }
  maker->SetWords({{"瑞波", "みずは"}, {"瑞波港", "ミズハコウ"}});
  EXPECT_EQ(maker->Kana("瑞波"), "みずは");
  EXPECT_EQ(maker->Kana("北瑞波"), "きたみずは");
  EXPECT_EQ(maker->Kana("瑞波港前"), "みずはこうまえ");
  EXPECT_EQ(maker->Kana("東京"), "とうきょう");
  EXPECT_EQ(maker->Kana("Qx"), std::nullopt);
  EXPECT_EQ(maker->Romaji("しんじゅく"), "shinjuku");
}

TEST(ImportedReadings, KatakanaReadingsBecomeHiragana) {
  EXPECT_EQ(KatakanaAsHiragana("シンジュク"), "しんじゅく");
  EXPECT_EQ(KatakanaAsHiragana("イチヶヤ"), "いちがや");
  EXPECT_EQ(KatakanaAsHiragana("ヴィー"), "ゔぃー");
  EXPECT_TRUE(IsKanaOnly("とうきょう"));
  EXPECT_FALSE(IsKanaOnly("東京"));
  EXPECT_FALSE(IsKanaOnly(""));
}

}  // namespace
}  // namespace sorvela
