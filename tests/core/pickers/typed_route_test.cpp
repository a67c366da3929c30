// A route search by typed names: what is wrong with an end, and both ends picked.
#include "core/pickers/typed_route.h"

#include <gtest/gtest.h>

#include <string>

#include "core/pickers/place_resolver_cases.h"

namespace sorvela {
namespace {

TEST(ResolveTypedEnds, SaysWhichEndIsWrongAndWhy) {
  const auto network = testing::ResolverNetwork();
  struct Case {
    const char* origin;
    const char* destination;
    std::optional<Endpoint> wrongEnd;
    std::string problem;
  } const cases[] = {
      {"新宿", "渋谷", std::nullopt, ""},
      {"", "渋谷", Endpoint::kOrigin, "出発を入力してください"},
      {"品川", "", Endpoint::kOrigin, "出発: 「品川」という駅・ランドマークはありません"},
      {"新塾", "渋谷", Endpoint::kOrigin,
       "出発: 「新塾」という駅・ランドマークはありません。近い名前: 新宿"},
      {"新宿", "東京", Endpoint::kDestination,
       "到着: 「東京」は 2 駅あります。候補から選んでください"},
      {"新宿", "", Endpoint::kDestination, "到着を入力してください"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.origin) + " → " + c.destination);
    const TypedEnds ends = ResolveTypedEnds(*network, c.origin, c.destination);
    EXPECT_EQ(ends.wrongEnd, c.wrongEnd);
    EXPECT_EQ(ends.problem, c.problem);
    EXPECT_EQ(ends.origin.has_value() && ends.destination.has_value(), !c.wrongEnd.has_value());
  }
}

TEST(ResolveTypedVia, NamesTheViaPlaceAsTheCommandLineDoesOrSaysWhyNot) {
  const auto network = testing::ResolverNetwork();
  struct Case {
    const char* text;
    std::optional<ConditionPlace> place;
    std::string problem;
  } const cases[] = {
      {"", std::nullopt, ""},
      {"代々木", ConditionPlace::StationName("代々木"), ""},
      {"新宿", ConditionPlace::StationName("新宿"), ""},  // a group: every station of the name
      {"新宿御苑", ConditionPlace::Landmark(1), ""},
      {"東京 (みやこ交通 地下鉄線)", ConditionPlace::Station(3, 3), ""},
      {"東京", std::nullopt, "経由: 「東京」は 2 駅あります。候補から選んでください"},
      {"品川", std::nullopt, "経由: 「品川」という駅・ランドマークはありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TypedVia via = ResolveTypedVia(*network, c.text);
    EXPECT_EQ(via.place, c.place);
    EXPECT_EQ(via.problem, c.problem);
  }
}

TEST(PickEnds, SetsOriginThenDestinationAsTheLabelsAndPicksWould) {
  const auto network = testing::ResolverNetwork();
  const TypedEnds ends = ResolveTypedEnds(*network, "新宿御苑", "新宿");
  Endpoints endpoints;
  const PickedEnds picks =
      PickEnds(endpoints, *network, AsPlace(*ends.origin), AsPlace(*ends.destination));
  EXPECT_EQ(picks.origin->caption, "新宿御苑");
  EXPECT_EQ(picks.destination->caption, "新宿 (3路線)");
  EXPECT_EQ(picks.destination->endpoint, Endpoint::kDestination);
  EXPECT_EQ(picks.colours, (FrameColours{FrameColour::kCyanCaption, FrameColour::kRedCaption}));
  EXPECT_EQ(endpoints.PickState, 2);
  EXPECT_EQ(endpoints.OriginLandmark, 1);
  EXPECT_EQ(endpoints.DestGroup, 3);
}

}  // namespace
}  // namespace sorvela
