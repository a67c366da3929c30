// Naming an origin or destination: indices, full names, texts, and the errors that list candidates.
#include "cli/place_syntax.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/network/data_loading.h"
#include "core/pickers/place_resolver_cases.h"
#include "platform/data_files.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace sorvela {
namespace {

using testing::TempDir;

// The small example network, with a line in half-width katakana and a second record of 港線.
std::unique_ptr<Network> LoadPlaces(const std::string& lines) {
  // The directory lasts until this function returns, so loading has to be finished by then; the
  // network is all that is handed on.
  TempDir dir;
  dir.WriteCp932("NUVA.EKI", lines);
  // The transfer point joins 1:3 and 2:1 of kPlaceLines. Both files refer to stations by name, and
  // some callers pass lines without those names; loading is expected to complete all the same.
  dir.WriteCp932("NUVA.CHG", "こもれび交通,本線,さくら,+,こもれび交通,環状線,さくら,/\r\n");
  dir.WriteCp932("NUVA.LND",
                 "みなと公園,そよかぜ電鉄,港線,みなと,/\r\n"
                 "さくら会館,こもれび交通,本線,さくら,+,こもれび交通,環状線,さくら,/\r\n");
  auto network = std::make_unique<Network>();
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns one.
  EXPECT_TRUE(
      LoadFileSet(*network, DirectoryFiles(dir.path()), "NUVA.EKI", [](int16_t) {}).Complete());
  return network;
}

// The fifth record repeats the operator and line names of the third, so そよかぜ電鉄/港線/みなと fits both
// 3:2 and 5:1. The fourth is in half-width katakana, to show that the width of a text matters.
constexpr const char* kPlaceLines =
    "こもれび交通,本線,あさひ,みどり,さくら,/\r\n"
    "こもれび交通,環状線,さくら,もみじ,かえで,//\r\n"
    "そよかぜ電鉄,港線,みどり,みなと,/\r\n"
    "そよかぜ電鉄,ﾐﾅﾄ線,ﾐﾅﾄ,ｶﾞｰﾃﾞﾝ,/\r\n"
    "そよかぜ電鉄,港線,みなと,/\r\n";

struct PlaceCase {
  const char* name;
  const char* text;
  std::optional<Place> place;
  std::string error;
  // Can be filled even when nothing matches: ガーデン finds no name but lists 4:2, which is the same
  // word in half width.
  std::vector<std::string> candidates;
};

class ResolvePlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ResolvePlaceTest, Resolves) {
  const PlaceCase& c = GetParam();
  const auto network = LoadPlaces(kPlaceLines);
  const PlaceLookup lookup = ResolvePlace(*network, c.text);
  EXPECT_EQ(lookup.place, c.place);
  EXPECT_EQ(lookup.error, c.error);
  EXPECT_EQ(lookup.candidates, c.candidates);
  // The two agree as long as a row has no more candidates than the lookup lists; the longest here
  // has 6.
  EXPECT_EQ(lookup.candidateCount, c.candidates.size());
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, ResolvePlaceTest,
    ::testing::Values(
        PlaceCase{"Indices", "1:3", Place{1, 3, 0}, "", {}},
        PlaceCase{"LandmarkIndex", "@2", Place{0, 0, 2}, "", {}},
        PlaceCase{"FullName", "こもれび交通/環状線/さくら", Place{2, 1, 0}, "", {}},
        PlaceCase{"TextOfOneStation", "あさ", Place{1, 1, 0}, "", {}},
        PlaceCase{"TextOfOneLandmark", "会館", Place{0, 0, 2}, "", {}},
        PlaceCase{"HalfWidthTextMatchesExactly", "ｶﾞｰ", Place{4, 2, 0}, "", {}},
        PlaceCase{"StationNameJoinedByATransferPointIsAGroup",
                  "さくら",
                  Place{0, 0, 0, {{1, 3}, {2, 1}}},
                  "",
                  {}},
        PlaceCase{"AmbiguousText",
                  "み",
                  std::nullopt,
                  "\"み\" names 6 places; name one of them",
                  {"1:2  こもれび交通  本線  みどり", "2:2  こもれび交通  環状線  もみじ",
                   "3:1  そよかぜ電鉄  港線  みどり", "3:2  そよかぜ電鉄  港線  みなと",
                   "5:1  そよかぜ電鉄  港線  みなと", "@1  みなと公園"}},
        PlaceCase{"StationNameNoTransferPointJoins",
                  "みなと",
                  std::nullopt,
                  "\"みなと\" names 2 places; name one of them",
                  {"3:2  そよかぜ電鉄  港線  みなと", "5:1  そよかぜ電鉄  港線  みなと"}},
        PlaceCase{"AmbiguousFullName",
                  "そよかぜ電鉄/港線/みなと",
                  std::nullopt,
                  "\"そよかぜ電鉄/港線/みなと\" names 2 places; name one of them",
                  {"3:2  そよかぜ電鉄  港線  みなと", "5:1  そよかぜ電鉄  港線  みなと"}},
        PlaceCase{"UnknownFullNameIsSearchedAsText",
                  "x/y/z",
                  std::nullopt,
                  "no station or landmark name contains \"x/y/z\"",
                  {}},
        PlaceCase{"ATypoNamesTheNearestNames",
                  "あさび",
                  std::nullopt,
                  "no station or landmark name contains \"あさび\"; the nearest names: あさひ",
                  {}},
        PlaceCase{"UnknownTextListsWidthVariants",
                  "ガーデン",
                  std::nullopt,
                  "no station or landmark name contains \"ガーデン\"",
                  {"4:2  そよかぜ電鉄  ﾐﾅﾄ線  ｶﾞｰﾃﾞﾝ"}},
        PlaceCase{
            "NoSuchLine", "0:1", std::nullopt, "there is no line 0; the lines are 1 to 5", {}},
        PlaceCase{"NoSuchStation",
                  "1:4",
                  std::nullopt,
                  "line 1 has no station 4; its stations are 1 to 3",
                  {}},
        PlaceCase{"NoSuchLandmark",
                  "@3",
                  std::nullopt,
                  "there is no landmark 3; the landmarks are 1 to 2",
                  {}},
        PlaceCase{"BadIndices", "1:x", std::nullopt, "\"1:x\" is no LINE:STATION", {}},
        PlaceCase{"AtSignWithoutNumberIsText",
                  "@x",
                  std::nullopt,
                  "no station or landmark name contains \"@x\"",
                  {}}),
    testing::CaseName());

TEST(ResolvePlace, ListsTenCandidatesAndCountsTheRest) {
  std::string lines = "こもれび交通,本線";
  for (int s = 1; s <= 12; ++s) {
    lines += ",駅" + std::to_string(s);
  }
  const auto network = LoadPlaces(lines + ",/\r\n");
  const PlaceLookup lookup = ResolvePlace(*network, "駅");
  EXPECT_EQ(lookup.error, "\"駅\" names 12 places; name one of them");
  // ASSERT, since front() and back() below need a list that is not empty.
  ASSERT_EQ(lookup.candidates.size(), kMaxListedCandidates);
  EXPECT_EQ(lookup.candidates.front(), "1:1  こもれび交通  本線  駅1");
  EXPECT_EQ(lookup.candidates.back(), "1:10  こもれび交通  本線  駅10");
  // The full number is kept although two of the twelve are not listed, so the error can name it.
  EXPECT_EQ(lookup.candidateCount, 12u);
}

TEST(ResolvePlace, TooManyHitsForThePlaceNameSearch) {
  std::string lines;
  // Three lines of 70 stations give 210 hits. No line passes 200 alone, so the limit has to apply
  // to the total.
  for (int l = 1; l <= 3; ++l) {
    lines += "こもれび交通,線" + std::to_string(l);
    for (int s = 1; s <= 70; ++s) {
      // The text searched for is a part of this name and not the whole of it, so the stations are
      // found by the text search.
      lines += ",駅前";
    }
    lines += ",/\r\n";
  }
  const auto network = LoadPlaces(lines);
  const PlaceLookup lookup = ResolvePlace(*network, "駅");
  EXPECT_FALSE(lookup.place.has_value());
  // The message says "more than 200" and gives no exact number, unlike the one for twelve places.
  EXPECT_EQ(lookup.error, "\"駅\" names more than 200 places; name one of them");
}

// The resolver's own cases, through the command line's syntax: the same places, and the same
// choices listed when a name is ambiguous.
class TypedNamesTest : public ::testing::TestWithParam<testing::ResolverCase> {};

TEST_P(TypedNamesTest, ResolveAsTheRouteSearchWindowDoes) {
  const testing::ResolverCase& c = GetParam();
  const auto network = testing::ResolverNetwork();
  const PlaceLookup lookup = ResolvePlace(*network, c.text);
  if (c.outcome == ResolveOutcome::kFound) {
    Place expected;
    if (c.kind == PlaceKind::kLandmark) {
      expected.landmark = c.landmark;
    } else if (c.kind == PlaceKind::kGroup) {
      expected.group = c.stations;
    } else {
      expected.line = c.stations.front().line;
      expected.station = c.stations.front().station;
    }
    EXPECT_EQ(lookup.place, expected) << lookup.error;
    return;
  }
  EXPECT_FALSE(lookup.place.has_value());
  if (c.outcome == ResolveOutcome::kAmbiguous) {
    // Each choice as the command line writes it: a group by its stations and name.
    std::vector<std::string> listed;
    for (const std::string& choice : c.choices) {
      const PlaceLookup named = ResolvePlace(*network, choice);
      ASSERT_TRUE(named.place.has_value()) << choice;
      listed.push_back(PlaceText(*network, *named.place));
    }
    EXPECT_EQ(lookup.candidates, listed);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, TypedNamesTest, ::testing::ValuesIn(testing::ResolverCases()),
                         testing::CaseName());

TEST(PlaceText, OfAGroup) {
  const auto network = testing::ResolverNetwork();
  EXPECT_EQ(PlaceText(*network, Place{0, 0, 0, {{1, 1}, {2, 1}, {3, 1}}}),
            "1:1+2:1+3:1  新宿 (3路線)");
}

}  // namespace
}  // namespace sorvela
