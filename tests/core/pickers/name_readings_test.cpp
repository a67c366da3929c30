// Names found by their readings: the reading file, folding, resolving and completion.
#include "core/network/name_readings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/network/data_loading.h"
#include "core/pickers/place_name_index.h"
#include "core/pickers/place_resolver.h"
#include "core/pickers/place_resolver_cases.h"
#include "core/pickers/reading_folding.h"
#include "support/case_name.h"

namespace sorvela {
namespace {

const std::vector<NameReading>& Readings() {
  static const std::vector<NameReading> readings = {
      {"新宿", "しんじゅく", "shinjuku"},
      {"東京", "とうきょう", "toukyou"},
      {"渋谷", "しぶや", "shibuya"},
      {"原宿", "はらじゅく", "harajuku"},
      {"新宿御苑", "しんじゅくぎょえん", "shinjukugyoen"},
      {"代々木", "よよぎ", "yoyogi"},
      {"島", "よよぎ", "yoyogi"},         // two names read alike
      {"品川", "しながわ", "shinagawa"},  // a name the set does not hold
  };
  return readings;
}

std::unique_ptr<Network> ReadNetwork() {
  auto network = testing::ResolverNetwork();
  network->nameReadings.readings = Readings();
  return network;
}

// The names a resolution gives: the place's, or each choice's.
std::vector<std::string> NamesOf(const PlaceResolution& resolution) {
  std::vector<std::string> names;
  if (resolution.place) {
    names.push_back(resolution.place->name);
  }
  for (const ResolvedPlace& choice : resolution.choices) {
    names.push_back(choice.name);
  }
  return names;
}

struct ReadCase {
  const char* name;
  const char* typed;
  ResolveOutcome outcome;
  std::vector<std::string> names;
};

class ResolveByReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ResolveByReading, FindsTheNameRead) {
  const ReadCase& c = GetParam();
  const auto network = ReadNetwork();
  const PlaceResolution resolution = ResolvePlaceName(*network, c.typed);
  EXPECT_EQ(resolution.outcome, c.outcome);
  EXPECT_EQ(NamesOf(resolution), c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, ResolveByReading,
    ::testing::Values(
        ReadCase{"Hiragana", "しんじゅく", ResolveOutcome::kFound, {"新宿"}},
        ReadCase{"Katakana", "シンジュク", ResolveOutcome::kFound, {"新宿"}},
        ReadCase{"HalfWidthKatakana", "ｼﾝｼﾞｭｸ", ResolveOutcome::kFound, {"新宿"}},
        ReadCase{"SmallKanaTypedLarge", "しんじゆく", ResolveOutcome::kFound, {"新宿"}},
        ReadCase{"Romaji", "shinjuku", ResolveOutcome::kFound, {"新宿"}},
        ReadCase{"RomajiInCapitals", "Shinjuku", ResolveOutcome::kFound, {"新宿"}},
        ReadCase{"FullWidthRomaji", "ｓｈｉｂｕｙａ", ResolveOutcome::kFound, {"渋谷"}},
        ReadCase{"MixedScripts", "シブや", ResolveOutcome::kFound, {"渋谷"}},
        ReadCase{"RomajiWithSpaces", "shinjuku gyoen", ResolveOutcome::kFound, {"新宿御苑"}},
        ReadCase{"LandmarkByReading", "はらじゅく", ResolveOutcome::kFound, {"原宿"}},
        ReadCase{"AGroupOfSeveralPlaces",
                 "とうきょう",
                 ResolveOutcome::kAmbiguous,
                 {"東京 (2路線)", "東京 (島鉄道 島線)"}},
        ReadCase{"RomajiWithoutLongVowels",
                 "tokyo",
                 ResolveOutcome::kAmbiguous,
                 {"東京 (2路線)", "東京 (島鉄道 島線)"}},
        ReadCase{"RomajiWithMacrons",
                 "Tōkyō",
                 ResolveOutcome::kAmbiguous,
                 {"東京 (2路線)", "東京 (島鉄道 島線)"}},
        ReadCase{"TwoNamesReadAlike", "yoyogi", ResolveOutcome::kAmbiguous, {"代々木", "島"}},
        ReadCase{"ANameTheSetLacks", "しながわ", ResolveOutcome::kUnknown, {}},
        ReadCase{"APartOfAReading", "しんじゅ", ResolveOutcome::kUnknown, {}},
        ReadCase{"TheWrittenNameComesFirst", "新宿", ResolveOutcome::kFound, {"新宿"}}),
    testing::CaseName());

TEST(ResolveByReading, ASetWithoutReadingsFindsNoneOfThem) {
  const auto network = testing::ResolverNetwork();
  for (const char* typed : {"しんじゅく", "shinjuku", "ｼﾝｼﾞｭｸ"}) {
    EXPECT_EQ(ResolvePlaceName(*network, typed).outcome, ResolveOutcome::kUnknown) << typed;
  }
}

struct FoldCase {
  const char* name;
  std::vector<std::string> alike;  // all fold to one text
};

class FoldReadingTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldReadingTest, SpellingsOfOneReadingFoldAlike) {
  const FoldCase& c = GetParam();
  for (const std::string& text : c.alike) {
    EXPECT_EQ(FoldReading(text), FoldReading(c.alike.front())) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, FoldReadingTest,
    ::testing::Values(
        FoldCase{"KanaScriptsAndWidths", {"しんじゅく", "シンジュク", "ｼﾝｼﾞｭｸ", "しんじゆく"}},
        FoldCase{"LongVowels", {"toukyou", "tokyo", "Tōkyō", "TOKYO", "tookyoo", "tôkyô"}},
        FoldCase{"DoubledVowels", {"oomiya", "omiya", "Ōmiya"}},
        FoldCase{"MBeforeBOrP", {"shinbashi", "shimbashi", "Shimbashi"}},
        FoldCase{"ApostrophesAndHyphens",
                 {"shin'ookubo", "shin-okubo", "shinokubo", "Shin Ōkubo"}}),
    testing::CaseName());

TEST(FoldReadingTest, KeepsApartWhatReadsApart) {
  EXPECT_NE(FoldReading("しぶや"), FoldReading("しぶき"));
  EXPECT_NE(FoldReading("kanda"), FoldReading("kando"));
  EXPECT_NE(FoldReading("ei"), FoldReading("e"));
}

struct CompleteCase {
  const char* name;
  const char* typed;
  std::vector<std::string> offered;
};

class CompleteByReading : public ::testing::TestWithParam<CompleteCase> {};

TEST_P(CompleteByReading, OffersTheNamesRead) {
  const CompleteCase& c = GetParam();
  const auto network = ReadNetwork();
  const PlaceNameIndex index = MakePlaceNameIndex(*network);
  EXPECT_EQ(CompletePlaceNames(index, c.typed, 10), c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, CompleteByReading,
    ::testing::Values(
        CompleteCase{"ABeginning", "しんじゅ", {"新宿御苑", "新宿"}},
        CompleteCase{"RomajiBeginning", "shinju", {"新宿御苑", "新宿"}},
        CompleteCase{"HalfWidthKatakana", "ｼﾌﾞ", {"渋谷"}},
        CompleteCase{"InsideAReading", "juku", {"新宿御苑", "原宿", "新宿"}},
        // Each place of a name that holds several is offered by its reading.
        CompleteCase{"EachPlaceOfTheName", "tokyo", {"東京 (2路線)", "東京 (島鉄道 島線)"}},
        // Written names first, and a name written and read with the text offered once.
        CompleteCase{"WrittenFirstEachOnce", "新宿", {"新宿御苑", "新宿"}},
        CompleteCase{"NoReadingHoldsIt", "xyz", {}}),
    testing::CaseName());

TEST(CompleteByReading, ASetWithoutReadingsOffersAsBefore) {
  const auto network = testing::ResolverNetwork();
  const PlaceNameIndex index = MakePlaceNameIndex(*network);
  EXPECT_TRUE(index.readings.empty());
  EXPECT_EQ(CompletePlaceNames(index, "しんじゅ", 10), std::vector<std::string>());
  EXPECT_EQ(CompletePlaceNames(index, "新宿", 10), (std::vector<std::string>{"新宿御苑", "新宿"}));
}

TEST(CompleteByReading, KeepsToTheLimit) {
  const auto network = ReadNetwork();
  const PlaceNameIndex index = MakePlaceNameIndex(*network);
  EXPECT_EQ(CompletePlaceNames(index, "juku", 2), (std::vector<std::string>{"新宿御苑", "原宿"}));
}

// A mistyped reading offers the names nearest by their readings too, after no name held it.
TEST(NearestByReading, AMistypedReadingOffersItsName) {
  const auto network = ReadNetwork();
  const PlaceNameIndex index = MakePlaceNameIndex(*network);
  const struct {
    const char* typed;
    std::vector<std::string> offered;
  } cases[] = {
      {"shinjku", {"新宿"}},        {"しんじく", {"新宿"}}, {"ｼﾌﾞﾔｰ", {"渋谷"}},
      {"yoyogo", {"代々木", "島"}}, {"新塾", {"新宿"}},  // by its written name, as before
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OfferPlaceNames(index, c.typed, 5), c.offered) << c.typed;
  }
  const PlaceNameIndex unread = MakePlaceNameIndex(*testing::ResolverNetwork());
  EXPECT_EQ(OfferPlaceNames(unread, "shinjku", 5), std::vector<std::string>());
}

TEST(ReadingFile, WritesAndReadsBackEveryReading) {
  const ParsedNameReadings parsed = ParseNameReadings(FormatNameReadings(Readings()));
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.readings, Readings());
  EXPECT_EQ(NameReadingsFileName("NUVA.EKI"), "NUVA.RDG");
  EXPECT_EQ(NameReadingsFileName("sets/kita.eki"), "sets/kita.RDG");
}

struct BadFileCase {
  const char* name;
  std::string bytes;
  std::string error;  // what the refusal begins with
};

class BadReadingFile : public ::testing::TestWithParam<BadFileCase> {};

// Whatever a file holds, it is read whole or refused whole: never half of it.
TEST_P(BadReadingFile, IsRefusedWhole) {
  const BadFileCase& c = GetParam();
  const ParsedNameReadings parsed = ParseNameReadings(c.bytes);
  EXPECT_TRUE(parsed.readings.empty());
  EXPECT_EQ(parsed.error.substr(0, c.error.size()), c.error) << parsed.error;
}

const std::string kHeader = std::string(kNameReadingsHeader) + "\n";

INSTANTIATE_TEST_SUITE_P(
    Files, BadReadingFile,
    ::testing::Values(
        BadFileCase{"Empty", "", "not a reading file"},
        BadFileCase{"AnotherVersion", "sorvela name readings 2\n新宿\tしんじゅく\tshinjuku\n",
                    "not a reading file"},
        BadFileCase{"NotOneAtAll", std::string("\x89\x50\x4E\x47\r\n\x1A\n", 8),
                    "not a reading file"},
        BadFileCase{"TruncatedLastLine", kHeader + "新宿\tしんじゅく\tshinjuku\n東京\tとう",
                    "line 3"},
        BadFileCase{"TwoFields", kHeader + "新宿\tしんじゅく\n", "line 2"},
        BadFileCase{"FourFields", kHeader + "新宿\tしんじゅく\tshinjuku\tx\n", "line 2"},
        BadFileCase{"EmptyField", kHeader + "新宿\t\tshinjuku\n", "line 2"},
        BadFileCase{"ControlCharacter", kHeader + "新\x01宿\tしんじゅく\tshinjuku\n", "line 2"},
        BadFileCase{"CarriageReturn", kHeader + "新宿\tしんじゅく\tshinjuku\r\n", "line 2"},
        BadFileCase{"NotUtf8", kHeader + "\xFF\xFE\tしんじゅく\tshinjuku\n", "line 2"},
        BadFileCase{"OverlongUtf8", kHeader + "\xC0\xAF\tしんじゅく\tshinjuku\n", "line 2"},
        BadFileCase{"CutCharacter", kHeader + "新\xE5\tしんじゅく\tshinjuku\n", "line 2"},
        BadFileCase{"Nul", kHeader + std::string("新宿\0\tしんじゅく\tshinjuku\n", 26), "line 2"},
        BadFileCase{"OverlongField", kHeader + std::string(300, 'a') + "\tあ\ta\n", "line 2"}),
    testing::CaseName());

TEST(BadReadingFile, MoreNamesThanAnySetHoldsIsRefused) {
  std::string bytes = kHeader;
  for (std::size_t k = 0; k <= kMaxNameReadings; ++k) {
    bytes += "a\tあ\ta\n";
  }
  const ParsedNameReadings parsed = ParseNameReadings(bytes);
  EXPECT_TRUE(parsed.readings.empty());
  EXPECT_NE(parsed.error.find("more than"), std::string::npos) << parsed.error;
}

// A set of two stations, with or without a reading file.
InMemoryFiles SetWithReadings(const std::string* readings) {
  InMemoryFiles files{{"NUVA.EKI", "a,b,\x90\x56\x8F\x68,c,/\r\n"},  // 新宿 in code page 932
                      {"NUVA.CHG", ""},
                      {"NUVA.LND", ""}};
  if (readings != nullptr) {
    files.Set("NUVA.RDG", *readings);
  }
  return files;
}

TEST(ReadingFileLoad, ComesWithTheSetAndGoesWithIt) {
  const std::string good = FormatNameReadings({{"新宿", "しんじゅく", "shinjuku"}});
  auto network = std::make_unique<Network>();
  ASSERT_TRUE(LoadFileSet(*network, SetWithReadings(&good), "NUVA.EKI", {}).Complete());
  EXPECT_EQ(network->nameReadings.readings.size(), 1U);
  EXPECT_EQ(network->nameReadings.refusal, "");
  EXPECT_EQ(ResolvePlaceName(*network, "shinjuku").place->place, Place::Station(1, 1));
  // The next set without a file keeps none of them.
  ASSERT_TRUE(LoadFileSet(*network, SetWithReadings(nullptr), "NUVA.EKI", {}).Complete());
  EXPECT_TRUE(network->nameReadings.readings.empty());
  EXPECT_EQ(network->nameReadings.refusal, "");
}

TEST(ReadingFileLoad, ABadFileIsRefusedAndTheSetLoadsWithoutIt) {
  const std::string bad = kHeader + "新宿\tしんじゅく\tshinjuku\n東京\tとう";
  auto network = std::make_unique<Network>();
  const LoadOutcome load = LoadFileSet(*network, SetWithReadings(&bad), "NUVA.EKI", {});
  EXPECT_TRUE(load.Complete());
  EXPECT_EQ(network->LineCount, 1);
  EXPECT_TRUE(network->nameReadings.readings.empty());
  EXPECT_EQ(network->nameReadings.refusal.substr(0, 16), "NUVA.RDG: line 3");
  EXPECT_EQ(ResolvePlaceName(*network, "新宿").outcome, ResolveOutcome::kFound);
  EXPECT_EQ(ResolvePlaceName(*network, "shinjuku").outcome, ResolveOutcome::kUnknown);
}

// A reading file that cannot be read at all (here too large) is said with why, as a data file is.
TEST(ReadingFileLoad, AnUnreadableFileIsSaidWithWhy) {
  class TooLarge : public DataFileSource {
   public:
    DataFileContent Read(std::string_view name) const override {
      if (name == "NUVA.RDG") {
        return {FileError::kTooLarge, kMaxDataFileBytes + 1, {}, "dir/NUVA.RDG"};
      }
      return set_.Read(name);
    }

   private:
    InMemoryFiles set_ = SetWithReadings(nullptr);
  };
  auto network = std::make_unique<Network>();
  EXPECT_TRUE(LoadFileSet(*network, TooLarge(), "NUVA.EKI", {}).Complete());
  EXPECT_EQ(network->nameReadings.refusal.substr(0, 29), "dir/NUVA.RDG: it is too large");
  EXPECT_TRUE(network->nameReadings.readings.empty());
}

}  // namespace
}  // namespace sorvela
