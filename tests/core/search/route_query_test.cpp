// A route query's rules: a typed via place merged with the set ones, and a place's stations.
#include "core/search/route_query.h"

#include <gtest/gtest.h>

#include "network_builder.h"
#include "support/case_name.h"

namespace sorvela::testing {
namespace {

const ConditionPlace kA = ConditionPlace::StationName("甲");
const ConditionPlace kB = ConditionPlace::Station(1, 2);
const ConditionPlace kC = ConditionPlace::Landmark(1);
const ConditionPlace kD = ConditionPlace::StationName("丁");

struct MergeCase {
  const char* name;
  std::vector<ConditionPlace> set;
  ConditionPlace typed;
  std::vector<ConditionPlace> merged;
  std::string problem;
};

class MergeTypedViaCases : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeTypedViaCases, GivesTheseViaPlaces) {
  const MergeCase& c = GetParam();
  SearchConditions conditions;
  conditions.via = c.set;
  conditions.avoid = {kD};
  EXPECT_EQ(MergeTypedVia(conditions, c.typed), c.problem);
  EXPECT_EQ(conditions.via, c.merged);
  EXPECT_EQ(conditions.avoid, std::vector<ConditionPlace>{kD});
}

INSTANTIATE_TEST_SUITE_P(
    RouteQuery, MergeTypedViaCases,
    ::testing::Values(
        MergeCase{"AloneItIsTheOnlyVia", {}, kA, {kA}, ""},
        MergeCase{"ItGoesBeforeTheSetOnes", {kB, kC}, kA, {kA, kB, kC}, ""},
        MergeCase{"OneSetAlreadyStaysWhereItIs", {kB, kC}, kC, {kB, kC}, ""},
        MergeCase{"OneSetAlreadyIsNoneTooManyEvenAtTheLimit", {kA, kB, kC}, kB, {kA, kB, kC}, ""},
        MergeCase{"BeyondTheLimitItIsRefusedAndTheSetOnesStay",
                  {kA, kB, kC},
                  kD,
                  {kA, kB, kC},
                  "経由: 経由地は3か所までです"}),
    CaseName{});

TEST(RouteQuery, ViaLimitAllowsThreePlaces) {
  EXPECT_TRUE(ViaPlacesFit(0));
  EXPECT_TRUE(ViaPlacesFit(kMaxViaPlaces));
  EXPECT_FALSE(ViaPlacesFit(kMaxViaPlaces + 1));
}

TEST(RouteQuery, APlaceStandsForItsStations) {
  const auto network = BuildNetwork("lines 3 3; xfer 1.2 2.2; landmark 2.3 1.1");
  EXPECT_EQ(StationsOf(*network, Place::Station(2, 1)), (std::vector<StationRef>{{2, 1}}));
  const std::vector<StationRef> group{{1, 2}, {2, 2}};
  EXPECT_EQ(StationsOf(*network, Place::Group(group)), group);
  EXPECT_EQ(StationsOf(*network, Place::Landmark(1)), (std::vector<StationRef>{{2, 3}, {1, 1}}));
}

}  // namespace
}  // namespace sorvela::testing
