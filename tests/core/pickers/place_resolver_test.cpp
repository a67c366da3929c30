// Typed place names: what each text names, picking it, and the names offered while typing.
#include "core/pickers/place_resolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pickers/place_resolver_cases.h"
#include "support/case_name.h"

namespace sorvela {
namespace {

using testing::ResolverCase;
using testing::ResolverNetwork;

// The stations a place names itself: its one, or a group's; none for a landmark.
std::vector<StationRef> StationsIn(const Place& place) {
  if (place.IsLandmark()) {
    return {};
  }
  return place.IsGroup() ? place.group : std::vector<StationRef>{{place.line, place.station}};
}

// Checks the path from typed text to endpoint: a text is resolved to a place, the place is picked
// into an Endpoints, and the caption is read back from there. The resolver cases come from a
// shared table, and their network has both joined and unjoined stations of one name, which decides
// whether a name is found or ambiguous. Completion is tested apart, through an index built from
// the network. PickState must be set before a pick, since it chooses the side that is written.
class ResolvePlaceNameTest : public ::testing::TestWithParam<ResolverCase> {};

TEST_P(ResolvePlaceNameTest, Names) {
  const ResolverCase& c = GetParam();
  const auto network = ResolverNetwork();
  const PlaceResolution resolution = ResolvePlaceName(*network, c.text);
  ASSERT_EQ(resolution.outcome, c.outcome);
  if (c.outcome == ResolveOutcome::kFound) {
    ASSERT_TRUE(resolution.place.has_value());
    EXPECT_EQ(KindOf(resolution.place->place), c.kind);
    EXPECT_EQ(resolution.place->place.landmark, c.landmark);
    EXPECT_EQ(StationsIn(resolution.place->place), c.stations);
    EXPECT_EQ(resolution.place->name, c.text);
    return;
  }
  EXPECT_FALSE(resolution.place.has_value());
  std::vector<std::string> names;
  std::vector<StationRef> stations;
  for (const ResolvedPlace& choice : resolution.choices) {
    names.push_back(choice.name);
    const std::vector<StationRef> its = StationsIn(choice.place);
    stations.insert(stations.end(), its.begin(), its.end());
    // Each choice's name names it again.
    const PlaceResolution again = ResolvePlaceName(*network, choice.name);
    ASSERT_TRUE(again.place.has_value()) << choice.name;
    EXPECT_EQ(again.place->place, choice.place);
  }
  EXPECT_EQ(names, c.choices);
  EXPECT_EQ(stations, c.stations);
}

INSTANTIATE_TEST_SUITE_P(Texts, ResolvePlaceNameTest, ::testing::ValuesIn(testing::ResolverCases()),
                         testing::CaseName());

TEST(PickPlace, AGroupIsOneEndpointWithEveryStationAndShowsItsLineCount) {
  const auto network = ResolverNetwork();
  Endpoints endpoints;
  endpoints.PickState = 2;
  const PlaceResolution group = ResolvePlaceName(*network, "新宿");
  const auto shown = PickPlace(endpoints, *network, *group.place);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->endpoint, Endpoint::kDestination);
  EXPECT_EQ(shown->caption, "新宿 (3路線)");
  EXPECT_EQ(DestCandidateCount(*network, endpoints), 3);
  EXPECT_EQ(endpoints.DestLine[3], 3);
  // The caption is rebuilt from the endpoints alone and must equal the one returned by the pick,
  // line count included.
  EXPECT_EQ(EndpointText(*network, endpoints, Endpoint::kDestination), "新宿 (3路線)");

  // A station pick afterwards is one station again.
  PickStation(endpoints, *network, 2, 3);
  EXPECT_EQ(DestCandidateCount(*network, endpoints), 1);
}

TEST(PickPlace, AGroupOfMoreThanTheCandidatesHoldIsToldAndKeptWhole) {
  const auto network = ResolverNetwork();
  Endpoints endpoints;
  endpoints.PickState = 1;
  const PlaceResolution group = ResolvePlaceName(*network, "池袋");
  ASSERT_TRUE(group.place.has_value());
  const auto shown = PickPlace(endpoints, *network, *group.place);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->caption, "池袋 (13路線)");
  EXPECT_EQ(EndpointText(*network, endpoints, Endpoint::kOrigin), "池袋 (13路線)");
  EXPECT_EQ(OriginCandidateCount(*network, endpoints), kMaxCandidates);
  EXPECT_EQ(endpoints.OriginGroupStations, group.place->place.group);
  SwapEnds(endpoints);
  EXPECT_EQ(EndpointText(*network, endpoints, Endpoint::kDestination), "池袋 (13路線)");
}

TEST(PickStationsPlace, AStationOfAGroupPicksTheGroupAndOneApartItself) {
  const auto network = ResolverNetwork();
  struct Case {
    StationRef station;
    std::string caption;
    int16_t group;
  } const cases[] = {
      {{16, 1}, "池袋 (13路線)", 10},  // outside the point of ten, but linked to it
      {{3, 3}, "東京 (2路線)", 2},
      {{5, 1}, "島鉄道  島線  東京", 0},  // the island's 東京 stands apart
      {{22, 1}, "大手町 (2路線)", 2},
      {{2, 3}, "大江戸電鉄  環状線  渋谷", 0},
  };
  for (const Case& c : cases) {
    Endpoints endpoints;
    endpoints.PickState = 2;
    const auto shown = PickStationsPlace(endpoints, *network, c.station.line, c.station.station);
    ASSERT_TRUE(shown.has_value()) << c.caption;
    EXPECT_EQ(shown->caption, c.caption);
    EXPECT_EQ(endpoints.DestGroup, c.group) << c.caption;
  }
}

// The two ends hold different numbers of candidates, two for the landmark and three for the group,
// so a swap that missed the counts or the later slots would show.
TEST(SwapEnds, ExchangesLandmarksGroupsAndStations) {
  const auto network = ResolverNetwork();
  Endpoints endpoints;
  endpoints.PickState = 1;
  PickPlace(endpoints, *network, *ResolvePlaceName(*network, "新宿御苑").place);
  endpoints.PickState = 2;
  PickPlace(endpoints, *network, *ResolvePlaceName(*network, "新宿").place);

  SwapEnds(endpoints);
  EXPECT_EQ(EndpointText(*network, endpoints, Endpoint::kOrigin), "新宿 (3路線)");
  EXPECT_EQ(EndpointText(*network, endpoints, Endpoint::kDestination), "新宿御苑");
  EXPECT_EQ(OriginCandidateCount(*network, endpoints), 3);
  EXPECT_EQ(DestCandidateCount(*network, endpoints), 2);
  EXPECT_EQ(endpoints.DestLine[2], 2);

  // The origin holds the group at this point. Picking 渋谷 over it and swapping again shows that no
  // trace of the group moves along with the single station.
  endpoints.PickState = 1;
  PickStation(endpoints, *network, 2, 3);
  SwapEnds(endpoints);
  EXPECT_EQ(EndpointText(*network, endpoints, Endpoint::kDestination), "大江戸電鉄  環状線  渋谷");
  EXPECT_EQ(EndpointText(*network, endpoints, Endpoint::kOrigin), "新宿御苑");
}

TEST(EndpointText, IsEmptyBeforeAnyPick) {
  const auto network = ResolverNetwork();
  EXPECT_EQ(EndpointText(*network, Endpoints{}, Endpoint::kOrigin), "");
}

struct CompletionCase {
  const char* name;
  const char* typed;
  std::vector<std::string> offered;
};

class CompletePlaceNamesTest : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(CompletePlaceNamesTest, Offers) {
  const CompletionCase& c = GetParam();
  auto network = ResolverNetwork();
  // These names are added before the index is made, and only here, so the shared resolver cases
  // keep their own network.
  testing::AddLine(*network, "ﾐﾔｺ", "ＪＲ線", {"ｼﾃｨﾎｰﾙ", "ＳＫ２"});
  const PlaceNameIndex index = MakePlaceNameIndex(*network);
  // The limit of 10 is above the longest expected list, so a missing name is never due to the
  // limit.
  EXPECT_EQ(CompletePlaceNames(index, c.typed, 10), c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, CompletePlaceNamesTest,
    ::testing::Values(
        // Prefixes first, then names that hold the text elsewhere, each in table order.
        CompletionCase{"PrefixThenSubstring", "宿", {"新宿御苑", "原宿", "新宿"}},
        CompletionCase{"PrefixBeforeSubstring", "新宿", {"新宿御苑", "新宿"}},
        CompletionCase{"AGroupThenTheStationApart", "東京", {"東京 (2路線)", "東京 (島鉄道 島線)"}},
        CompletionCase{"StationsNoWayLinksAreQualified",
                       "中央",
                       {"中央 (みやこ交通 地下鉄線)", "中央 (みやこ交通 港線)"}},
        CompletionCase{"AGroupOfAnySizeIsOneName", "池", {"池袋", "北池袋"}},
        CompletionCase{"EachJoinedGroupLargestFirst",
                       "大手町",
                       {"大手町 (3路線)", "大手町 (2路線)", "大手町 (大手町鉄道 線6)"}},
        CompletionCase{"FullWidthKatakanaFindsHalfWidth", "シティ", {"ｼﾃｨﾎｰﾙ"}},
        CompletionCase{"HalfWidthFindsItAnywhere", "ﾎｰﾙ", {"ｼﾃｨﾎｰﾙ"}},
        CompletionCase{"AsciiLettersAndDigitsEitherWidth", "sK2", {}},
        CompletionCase{"AsciiOfTheOtherWidth", "SK2", {"ＳＫ２"}},
        CompletionCase{"NothingTyped", "", {}}),
    testing::CaseName());

// Names as riders type them: ヶ for ケ, large kana for small, a typo.
struct TypedAlikeCase {
  const char* name;
  const char* typed;
  std::vector<StationRef> resolved;  // none: not resolved
  std::vector<std::string> offered;
};

class TypedAlikeTest : public ::testing::TestWithParam<TypedAlikeCase> {};

TEST_P(TypedAlikeTest, ResolvesAndOffers) {
  const TypedAlikeCase& c = GetParam();
  auto network = ResolverNetwork();
  testing::AddLine(*network, "みやこ交通", "外濠線", {"市ケ谷", "きょうだい", "キャンパス"});
  const PlaceResolution resolution = ResolvePlaceName(*network, c.typed);
  if (c.resolved.empty()) {
    EXPECT_FALSE(resolution.place.has_value());
  } else {
    ASSERT_TRUE(resolution.place.has_value());
    EXPECT_EQ(StationsIn(resolution.place->place), c.resolved);
  }
  EXPECT_EQ(OfferPlaceNames(MakePlaceNameIndex(*network), c.typed, 10), c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, TypedAlikeTest,
    ::testing::Values(TypedAlikeCase{"SmallKeIsKe", "市ヶ谷", {{25, 1}}, {"市ケ谷"}},
                      TypedAlikeCase{"SmallKeWhileTyping", "市ヶ", {}, {"市ケ谷"}},
                      TypedAlikeCase{"LargeKanaForSmall", "きようだい", {{25, 2}}, {"きょうだい"}},
                      TypedAlikeCase{"SmallKatakanaAnyWidth", "ｷｬﾝﾊﾟｽ", {}, {"キャンパス"}},
                      TypedAlikeCase{"ATypoOffersTheNearestName", "新塾", {}, {"新宿"}},
                      TypedAlikeCase{"NothingNearIsNothingOffered", "品川", {}, {}}),
    testing::CaseName());

TEST(CompletePlaceNames, StopsAtTheLimit) {
  const auto network = ResolverNetwork();
  const PlaceNameIndex index = MakePlaceNameIndex(*network);
  // Three names match 宿; the limit of 2 drops the last, the station 新宿, and leaves the order of
  // the others alone.
  EXPECT_EQ(CompletePlaceNames(index, "宿", 2), (std::vector<std::string>{"新宿御苑", "原宿"}));
}

}  // namespace
}  // namespace sorvela
