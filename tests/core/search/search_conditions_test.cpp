// Searches under conditions on a small network, as routes of stops; the refusals; the tables
// put back after a search; and setting and removing conditions as the row menus and the
// 探索条件 window do.
#include "core/search/search_conditions.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/search/conditioned_search.h"
#include "network_builder.h"
#include "support/case_name.h"

namespace sorvela::testing {
namespace {

// Line 1 of five stations, line 2 a loop of four, line 3 of three; 1.3 meets 2.1, 1.5 meets
// 3.1, 2.3 meets 3.3; the landmark is served by 2.3 and 3.3. Every line has its own operator.
constexpr const char* kNetwork =
    "lines 5 4o 3; xfer 1.3 2.1; xfer 1.5 3.1; xfer 2.3 3.3; "
    "landmark 2.3 3.3";

// One row of the table: a search, the conditions put on it and the outcome expected. Places are
// written {line, station}. In the route texts a plain stop is reached by riding and one marked ~
// by changing at a transfer point, so "1.3 ~2.1" is the change that "xfer 1.3 2.1" makes possible.
struct ConditionsCase {
  const char* name;
  At origin;
  At dest;
  SearchKind kind;
  RouteMode mode;
  // The quota of routes; in the weak mode it is also how many times a station may be entered,
  // which is why four routes can all end at 2.2 in the loop cases.
  int16_t count;
  // Fills a SearchConditions that starts out empty, so a row names just the conditions it is
  // about.
  std::function<void(SearchConditions&)> set;
  ConditionRefusal refusal;
  std::vector<std::string> routes;
};

// The leading :: is needed, since a bare "testing" in here would find sorvela::testing. The
// instantiated cases run under the prefix SmallNetwork/, which keeps them a separate suite from
// the plain tests that share this name.
class SearchWithConditions : public ::testing::TestWithParam<ConditionsCase> {};

// Each case builds its own network and search state, because a search leaves marks and records in
// them that would change the next case's result.
TEST_P(SearchWithConditions, FindsTheseRoutes) {
  const ConditionsCase& c = GetParam();
  World world{BuildNetwork(kNetwork), StationEndpoints(c.origin, c.dest)};
  SearchConditions conditions;
  c.set(conditions);
  const ConditionedSearchResult result = RunSearchWithConditions(
      *world.network, world.endpoints, *world.search, c.count, c.kind, c.mode, conditions);
  EXPECT_EQ(result.refusal, c.refusal);
  EXPECT_EQ(RouteTexts(*world.search), c.routes);
  // A refusal reaches the user through the list's status text, with no rows. Cases that are not
  // refused are judged by their routes alone, so one that finds nothing still expects kNone.
  if (c.refusal != ConditionRefusal::kNone) {
    EXPECT_EQ(result.view.statusText, RefusalText(c.refusal));
    EXPECT_TRUE(result.view.rows.empty());
  }
}

// Short names keep the table's rows readable; the plain tests below use them too.
const auto kShortest = SearchKind::Shortest;
const auto kFewest = SearchKind::FewestTransfers;
const auto kSingle = RouteMode::Single;
const auto kWeak = RouteMode::WeakMultiple;

INSTANTIATE_TEST_SUITE_P(
    SmallNetwork, SearchWithConditions,
    ::testing::Values(
        ConditionsCase{"AvoidAStation",
                       {1, 1},
                       {3, 1},
                       kShortest,
                       kSingle,
                       1,
                       [](SearchConditions& c) { c.avoid = {ConditionPlace::Station(1, 4)}; },
                       ConditionRefusal::kNone,
                       {"1.1 1.2 1.3 ~2.1 2.2 2.3 ~3.3 3.2 3.1"}},
        ConditionsCase{
            "NoChangeWhereTheRouteWouldChange",
            {1, 1},
            {3, 1},
            kShortest,
            kSingle,
            1,
            [](SearchConditions& c) { c.noChangeAt = {ConditionPlace::StationName("L3S1")}; },
            ConditionRefusal::kNone,
            {"1.1 1.2 1.3 ~2.1 2.2 2.3 ~3.3 3.2 3.1"}},
        ConditionsCase{"AvoidALine",
                       {1, 1},
                       {3, 3},
                       kShortest,
                       kSingle,
                       1,
                       [](SearchConditions& c) { c.avoidLines = {2}; },
                       ConditionRefusal::kNone,
                       {"1.1 1.2 1.3 1.4 1.5 ~3.1 3.2 3.3"}},
        ConditionsCase{"OnlyTwoOperators",
                       {1, 1},
                       {3, 3},
                       kFewest,
                       kSingle,
                       1,
                       [](SearchConditions& c) {
                         c.onlyOperators = {"Op3", "Op1"};
                       },
                       ConditionRefusal::kNone,
                       {"1.1 1.2 1.3 1.4 1.5 ~3.1 3.2 3.3"}},
        ConditionsCase{"ViaAStation",
                       {1, 1},
                       {3, 3},
                       kShortest,
                       kSingle,
                       1,
                       [](SearchConditions& c) { c.via = {ConditionPlace::StationName("L2S4")}; },
                       ConditionRefusal::kNone,
                       {"1.1 1.2 1.3 ~2.1 2.4 2.3 ~3.3"}},
        ConditionsCase{"ViaTwoPlacesInOrder",
                       {1, 1},
                       {1, 2},
                       kShortest,
                       kSingle,
                       1,
                       [](SearchConditions& c) {
                         c.via = {ConditionPlace::Station(2, 2), ConditionPlace::Station(3, 2)};
                       },
                       ConditionRefusal::kNone,
                       {"1.1 1.2 1.3 ~2.1 2.2 2.3 ~3.3 3.2 3.1 ~1.5 1.4 1.3 1.2"}},
        // From a place to itself there is no route, as without conditions.
        ConditionsCase{"NoRoundTripByViaPlaces",
                       {1, 1},
                       {1, 1},
                       kShortest,
                       kWeak,
                       3,
                       [](SearchConditions& c) {
                         c.via = {ConditionPlace::Station(2, 2), ConditionPlace::Station(3, 2)};
                       },
                       ConditionRefusal::kNone,
                       {}},
        ConditionsCase{"ViaTheOriginIsPassedAlready",
                       {1, 1},
                       {1, 4},
                       kShortest,
                       kSingle,
                       1,
                       [](SearchConditions& c) { c.via = {ConditionPlace::Station(1, 1)}; },
                       ConditionRefusal::kNone,
                       {"1.1 1.2 1.3 1.4"}},
        ConditionsCase{"ViaAPlaceOutOfReach",
                       {1, 1},
                       {3, 3},
                       kShortest,
                       kSingle,
                       1,
                       [](SearchConditions& c) {
                         c.via = {ConditionPlace::Station(2, 2)};
                         c.avoid = {ConditionPlace::Station(1, 3)};
                       },
                       ConditionRefusal::kNone,
                       {}},
        ConditionsCase{"AnAvoidedOrigin",
                       {1, 1},
                       {3, 3},
                       kShortest,
                       kSingle,
                       1,
                       [](SearchConditions& c) { c.avoid = {ConditionPlace::StationName("L1S1")}; },
                       ConditionRefusal::kOriginClosed,
                       {}},
        ConditionsCase{"ADestinationOfAnotherOperator",
                       {1, 1},
                       {3, 3},
                       kShortest,
                       kSingle,
                       1,
                       [](SearchConditions& c) { c.onlyOperators = {"Op1"}; },
                       ConditionRefusal::kDestinationClosed,
                       {}},
        ConditionsCase{"AViaPlaceOnAnAvoidedLine",
                       {1, 1},
                       {3, 3},
                       kShortest,
                       kSingle,
                       1,
                       [](SearchConditions& c) {
                         c.via = {ConditionPlace::Station(2, 2)};
                         c.avoidLines = {2};
                       },
                       ConditionRefusal::kViaClosed,
                       {}},
        ConditionsCase{"FourViaPlaces",
                       {1, 1},
                       {3, 3},
                       kShortest,
                       kSingle,
                       1,
                       [](SearchConditions& c) { c.via.assign(4, ConditionPlace::Station(2, 2)); },
                       ConditionRefusal::kTooManyVia,
                       {}},
        ConditionsCase{"AroundTheLoopInTheFoundOrder",
                       {2, 1},
                       {2, 2},
                       kShortest,
                       kWeak,
                       4,
                       [](SearchConditions&) {},
                       ConditionRefusal::kNone,
                       {"2.1 2.2", "2.1 2.4 2.3 2.2", "2.1 ~1.3 1.4 1.5 ~3.1 3.2 3.3 ~2.3 2.2",
                        "2.1 2.4 2.3 ~3.3 3.2 3.1 ~1.5 1.4 1.3 ~2.1 2.2"}},
        ConditionsCase{"AroundTheLoopWithoutNearCopies",
                       {2, 1},
                       {2, 2},
                       kShortest,
                       kWeak,
                       4,
                       [](SearchConditions& c) { c.distinct = true; },
                       ConditionRefusal::kNone,
                       {"2.1 2.2", "2.1 2.4 2.3 2.2", "2.1 ~1.3 1.4 1.5 ~3.1 3.2 3.3 ~2.3 2.2"}},
        ConditionsCase{"FewestTransfersInTheFoundOrder",
                       {1, 2},
                       {3, 3},
                       kFewest,
                       kWeak,
                       3,
                       [](SearchConditions&) {},
                       ConditionRefusal::kNone,
                       {"1.2 1.3 1.4 1.5 ~3.1 3.2 3.3", "1.2 1.3 ~2.1 2.2 2.3 ~3.3",
                        "1.2 1.3 ~2.1 2.4 2.3 ~3.3"}},
        ConditionsCase{"FewestTransfersByStops",
                       {1, 2},
                       {3, 3},
                       kFewest,
                       kWeak,
                       3,
                       [](SearchConditions& c) { c.order = RouteOrder::kStopsThenTransfers; },
                       ConditionRefusal::kNone,
                       {"1.2 1.3 ~2.1 2.2 2.3 ~3.3", "1.2 1.3 ~2.1 2.4 2.3 ~3.3",
                        "1.2 1.3 1.4 1.5 ~3.1 3.2 3.3"}}),
    CaseName());

// Without a condition the search is the plain one, record for record.
TEST(SearchWithConditions, NoConditionIsThePlainSearch) {
  // Two worlds, because a search changes the marks in its network and fills its search state; a
  // second run in the same world would overwrite the records to be compared.
  World plain{BuildNetwork(kNetwork), StationEndpoints({1, 2}, {3, 3})};
  World conditioned{BuildNetwork(kNetwork), StationEndpoints({1, 2}, {3, 3})};
  const FoundRoutesView view = plain.Run(kFewest, kWeak, 3);
  const ConditionedSearchResult result =
      RunSearchWithConditions(*conditioned.network, conditioned.endpoints, *conditioned.search, 3,
                              kFewest, kWeak, SearchConditions{});
  EXPECT_EQ(result.view.rows, view.rows);
  EXPECT_EQ(result.view.statusText, view.statusText);
  // Equal rows show just equal numbers of stops; the records also pin the order in which stations
  // were entered and where each was entered from.
  EXPECT_EQ(UsedRecords(*conditioned.search), UsedRecords(*plain.search));
}

// A leg that the level limit stops before its via place tells it, as a plain search would; one
// that ends by having reached everything does not.
TEST(SearchWithConditions, AViaLegCutShortSaysSo) {
  // On a straight line each level gets one stop further, so 1.240 lies 239 moves from the origin
  // and the level limit ends the first leg before it.
  World world{BuildNetwork("lines 250 3"), StationEndpoints({1, 1}, {1, 245})};
  SearchConditions conditions;
  conditions.via = {ConditionPlace::Station(1, 240)};
  const ConditionedSearchResult cut = RunSearchWithConditions(
      *world.network, world.endpoints, *world.search, 1, kShortest, kSingle, conditions);
  // Neither half of this test finds a route, so the status text and CutShortByLimit are what tell
  // a search that was stopped from one that ran out of stations.
  EXPECT_EQ(world.search->FoundCount, 0);
  EXPECT_EQ(cut.view.statusText, kLevelLimitText);
  EXPECT_TRUE(CutShortByLimit(*world.search));

  World small{BuildNetwork("lines 5 3"), StationEndpoints({1, 1}, {1, 5})};
  // Assigning replaces the earlier via place; adding to the list would leave 1.240, which this
  // network does not have.
  conditions.via = {ConditionPlace::Station(2, 2)};
  const ConditionedSearchResult exhausted = RunSearchWithConditions(
      *small.network, small.endpoints, *small.search, 1, kShortest, kSingle, conditions);
  EXPECT_EQ(exhausted.view.statusText, kNoRouteFoundText);
  EXPECT_FALSE(CutShortByLimit(*small.search));
}

// A barred station is no transfer point only while the search runs.
TEST(SearchWithConditions, TheTablesArePutBackAfterASearch) {
  World world{BuildNetwork(kNetwork), StationEndpoints({1, 1}, {3, 1})};
  // The copy has to be taken before the run, which works on the network itself.
  const auto before = std::make_unique<Network>(*world.network);
  SearchConditions conditions;
  // A station name and a landmark, to bar places in both ways: the name bars 1.5, the landmark its
  // stations 2.3 and 3.3. The point joining 1.3 and 2.1 stays open, so the leg to 2.2 can still be
  // made.
  conditions.noChangeAt = {ConditionPlace::StationName("L1S5"), ConditionPlace::Landmark(1)};
  conditions.via = {ConditionPlace::Station(2, 2)};
  RunSearchWithConditions(*world.network, world.endpoints, *world.search, 1, kShortest, kSingle,
                          conditions);
  // Lines and transfer points count from 1, and both loops end at the three that kNetwork has; a
  // line or point added there needs these bounds raised. The stations' marks are left out, since a
  // search changes them anyway.
  for (int16_t l = 1; l <= 3; ++l) {
    EXPECT_EQ(world.network->Lines[l].XferPoint, before->Lines[l].XferPoint) << "line " << l;
    EXPECT_EQ(world.network->Lines[l].XferSlot, before->Lines[l].XferSlot) << "line " << l;
  }
  // The other direction of the same tables: the stations listed at each transfer point, which must
  // agree with what the lines' stations say.
  for (int16_t p = 1; p <= 3; ++p) {
    EXPECT_EQ(world.network->XferPoints[p].BranchLineIndex, before->XferPoints[p].BranchLineIndex);
    EXPECT_EQ(world.network->XferPoints[p].BranchStationIndex,
              before->XferPoints[p].BranchStationIndex);
  }
}

// The steps build on one another: the item lines and the removals below depend on exactly which
// additions were accepted above.
TEST(RowConditions, SetOnceEachAndRemovedByTheirLines) {
  const auto network = BuildNetwork(kNetwork);
  SearchConditions conditions;
  // A RowPlace is {line, station, landmark}: a stop has 0 as its landmark, and a landmark has 0
  // for line and station.
  const RowPlace station{2, 3, 0};
  const RowPlace landmark{0, 0, 1};
  EXPECT_TRUE(AddRowCondition(conditions, *network, RowCondition::kVia, station));
  EXPECT_FALSE(AddRowCondition(conditions, *network, RowCondition::kVia, station));
  EXPECT_TRUE(AddRowCondition(conditions, *network, RowCondition::kVia, landmark));
  EXPECT_TRUE(AddRowCondition(conditions, *network, RowCondition::kVia, {1, 1, 0}));
  // 1.2 is not in the list yet, so this is refused for the limit and not as a duplicate.
  EXPECT_FALSE(AddRowCondition(conditions, *network, RowCondition::kVia, {1, 2, 0}))
      << "three via places at most";
  // Duplicates are looked for within one kind of condition: the same landmark is already a via
  // place and is still accepted here.
  EXPECT_TRUE(AddRowCondition(conditions, *network, RowCondition::kAvoid, landmark));
  EXPECT_TRUE(AddRowCondition(conditions, *network, RowCondition::kAvoidLine, station));
  // A landmark belongs to no single line, so there is nothing to avoid.
  EXPECT_FALSE(AddRowCondition(conditions, *network, RowCondition::kAvoidLine, landmark));
  EXPECT_TRUE(AddRowCondition(conditions, *network, RowCondition::kOnlyOperator, station));
  // A second operator widens the same condition, so the two share one item below, in the order
  // they were added.
  EXPECT_TRUE(AddRowCondition(conditions, *network, RowCondition::kOnlyOperator, {1, 1, 0}));
  EXPECT_TRUE(AddRowCondition(conditions, *network, RowCondition::kNoChangeAt, station));
  EXPECT_FALSE(AddRowCondition(conditions, *network, RowCondition::kNoChangeAt, {0, 0, 9}))
      << "no such landmark";
  EXPECT_EQ(ConditionItemLines(*network, conditions),
            (std::vector<std::string>{"経由  L2S3", "経由  Landmark1", "経由  L1S1",
                                      "通らない駅  Landmark1", "使わない路線  Op2  Line2",
                                      "この事業者だけ  Op2  Op1", "乗り換えない駅  L2S3"}));

  // Indexes count from 0 and shift after each removal. Removing 1 takes out the via place
  // Landmark1 and leaves six items; index 4 is then the operator item, which goes with both its
  // names. Five items remain, so 5 is just past the end and is refused.
  EXPECT_TRUE(RemoveConditionItem(conditions, 1));
  EXPECT_TRUE(RemoveConditionItem(conditions, 4));
  EXPECT_FALSE(RemoveConditionItem(conditions, 5));
  // Not set through a row but as a switch; ConditionLines gives it a line of its own after the
  // five items left.
  conditions.distinct = true;
  EXPECT_EQ(ConditionLines(*network, conditions),
            (std::vector<std::string>{"経由  L2S3", "経由  L1S1", "通らない駅  Landmark1",
                                      "使わない路線  Op2  Line2", "乗り換えない駅  L2S3",
                                      "似た経路を除く"}));
  EXPECT_EQ(ConditionsSummary(*network, conditions),
            "探索条件: 経由  L2S3 / 経由  L1S1 / 通らない駅  Landmark1 / 使わない路線  Op2  Line2 "
            "/ 乗り換えない駅  L2S3 / 似た経路を除く");
  // Without conditions the heading is left out as well, so the summary is empty.
  EXPECT_EQ(ConditionsSummary(*network, SearchConditions{}), "");
}

// A landmark at either end takes a row of its own around the stops. With two stops and both
// landmarks, row 0 is the origin landmark, rows 1 and 2 the stops, row 3 the destination landmark,
// and row 4 is past the end.
TEST(RowConditions, TheRouteWindowsRowsNameLandmarksAndStops) {
  Endpoints endpoints;
  endpoints.OriginLandmark = 1;
  endpoints.DestLandmark = 2;
  // The stops are stored from index 1, and their number is passed separately.
  RoutePathTable path{};
  path[1] = {1, 1, 0};
  path[2] = {1, 2, 0};
  EXPECT_EQ(RouteRowPlace(endpoints, path, 2, 0), (RowPlace{0, 0, 1}));
  EXPECT_EQ(RouteRowPlace(endpoints, path, 2, 2), (RowPlace{1, 2, 0}));
  EXPECT_EQ(RouteRowPlace(endpoints, path, 2, 3), (RowPlace{0, 0, 2}));
  EXPECT_EQ(RouteRowPlace(endpoints, path, 2, 4), std::nullopt);
  // With no origin landmark the rows move up by one, so row 0 is now the first stop.
  endpoints.OriginLandmark = 0;
  EXPECT_EQ(RouteRowPlace(endpoints, path, 2, 0), (RowPlace{1, 1, 0}));
  // Without a route there are no rows at all, even though a destination landmark is still set.
  EXPECT_EQ(RouteRowPlace(endpoints, path, 0, 0), std::nullopt);
}

}  // namespace
}  // namespace sorvela::testing
