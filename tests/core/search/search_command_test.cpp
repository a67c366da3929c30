// The search command's core: seeding, the strong mode's open lines, the quota, the list texts.
#include <gtest/gtest.h>

#include "core/search/found_routes_view.h"
#include "core/text/number_text.h"
#include "network_builder.h"

namespace sorvela::testing {
namespace {

TEST(Seeding, LandmarkOriginSeedsEveryAccessStationInOrderAndTwiceWhenListedTwice) {
  World world{BuildNetwork("lines 3 2; landmark 1.2 1.2 2.1"), StationEndpoints({}, {1, 3})};
  SetOriginLandmark(world.endpoints, *world.network, 1);
  world.Run(SearchKind::Shortest, RouteMode::WeakMultiple, 2);
  const SearchState& search = *world.search;

  const std::vector<SearchRecord> expected = {
      {1, 2, 0, 0, 0, 1},  // the access stations as seeds, in the landmark's order
      {1, 2, 0, 0, 0, 1},
      {2, 1, 0, 0, 0, 1},
      {1, 3, 1, 1, 0, 0},   // record 1 forwards: the destination, route 1
      {1, 1, -1, 1, 0, 0},  // record 1 backwards
      // record 2 forwards: 1.3 is the destination once more and meets the quota; its backward
      // move and record 3 are never made
      {1, 3, 1, 2, 0, 0},
  };
  const std::vector<SearchRecord> actual = UsedRecords(search);
  ASSERT_EQ(actual.size(), expected.size());
  EXPECT_EQ(actual[0], expected[0]);
  EXPECT_EQ(actual[1], expected[1]);
  EXPECT_EQ(actual[2], expected[2]);
  EXPECT_EQ(actual[3], (SearchRecord{1, 3, 1, -1, 0, 0}));  // route 1's end: never expanded
  EXPECT_EQ(actual[4], expected[4]);
  EXPECT_EQ(actual[5], expected[5]);
  EXPECT_EQ(search.LevelStart[1], 1);
  EXPECT_EQ(search.LevelEnd[1], 3);
  EXPECT_EQ(search.FoundCount, 2);
  EXPECT_EQ(search.FoundRoutes[1], (FoundRoute{4, 2}));
  EXPECT_EQ(search.FoundRoutes[2], (FoundRoute{6, 2}));
  // Weak mode with 2: reset to -1, two seeds make 1.2 reach 1, one seed makes 2.1 reach 0.
  EXPECT_EQ(world.search->Mark(1, 2), 1);
  EXPECT_EQ(world.search->Mark(2, 1), 0);
}

TEST(Seeding, NoOriginOrAnEmptyLandmarkFindsNothing) {
  struct Case {
    const char* name;
    int16_t originLandmark;
    int16_t seeds;
  };
  const Case cases[] = {{"no origin picked", 0, 1}, {"landmark without access stations", 2, 0}};
  for (const Case& c : cases) {
    for (SearchKind kind : {SearchKind::Shortest, SearchKind::FewestTransfers}) {
      SCOPED_TRACE(c.name);
      World world{BuildNetwork("lines 3; landmark 1.1; landmark"), StationEndpoints({}, {1, 3})};
      world.endpoints.OriginLandmark = c.originLandmark;
      const FoundRoutesView view = world.Run(kind, RouteMode::Single, 1);
      EXPECT_EQ(world.search->LevelStart[1], 1);
      EXPECT_EQ(world.search->LevelEnd[1], c.seeds);
      EXPECT_EQ(world.search->SearchRecordCount, c.seeds);
      if (c.seeds == 1) {
        EXPECT_EQ(world.search->SearchRecords[1], (SearchRecord{0, 0, 0, 0, 0, 1}));
      }
      EXPECT_EQ(world.search->Mark(0, 0), 0) << "no station has no mark to use up";
      EXPECT_TRUE(view.rows.empty());
      EXPECT_EQ(view.statusText, " 発見できません ");
    }
  }
}

// A loop of three from 1.1 round to 1.1 itself, with a route count of 2. In the single mode the
// seed's own entry keeps it from being entered again; in the weak mode the seed has used one of
// its two entries, so only the first way round gets back; in the strong mode its line is the
// destination line, whose allowance replaces the seed's, so both ways round are found.
TEST(Seeding, StrongModeReopensASeedOnADestinationLine) {
  struct Case {
    RouteMode mode;
    int16_t multiplicity;
    std::vector<std::string> routes;
    int16_t seedMark;  // before the search: after seeding and opening the lines
  };
  const Case cases[] = {
      {RouteMode::Single, 2, {}, 1},
      {RouteMode::WeakMultiple, 2, {"1.1 1.2 1.3 1.1"}, 0},
      {RouteMode::StrongMultiple, 2, {"1.1 1.2 1.3 1.1", "1.1 1.3 1.2 1.1"}, -1},
  };
  for (const Case& c : cases) {
    for (SearchKind kind : {SearchKind::Shortest, SearchKind::FewestTransfers}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) +
                   (kind == SearchKind::Shortest ? " shortest" : " fewest transfers"));
      World world{BuildNetwork("lines 3o"), StationEndpoints({1, 1}, {1, 1})};
      world.Run(kind, c.mode, c.multiplicity);
      EXPECT_EQ(RouteTexts(*world.search), c.routes);
      // Each route entered 1.1 once more.
      EXPECT_EQ(world.search->Mark(1, 1), c.seedMark + static_cast<int16_t>(c.routes.size()));
    }
  }
}

// From 1.1, whose transfer point also holds 2.1 and 3.1, to a landmark served by 1.2, 2.2 and
// 3.2, with a quota of 2: the second route is found while record 4 of its level waits, and the
// search stops there with the routes in the order found.
TEST(Quota, MetPartWayThroughALevel) {
  struct Case {
    SearchKind kind;
    std::vector<SearchRecord> records;
    int16_t level;
    int16_t lastClosedLevel;
  };
  const Case cases[] = {
      {SearchKind::Shortest,
       {{1, 1, 0, 0, 0, 1},
        {1, 2, 1, -1, 0, 0},
        {2, 1, 0, 1, 1, 0},
        {3, 1, 0, 1, 1, 0},
        {2, 2, 1, 3, 0, 0}},
       3,
       2},
      {SearchKind::FewestTransfers,
       {{1, 1, 0, 0, 0, 1},
        {1, 2, 1, -1, 0, 2},
        {2, 1, 0, 1, 1, 2},
        {3, 1, 0, 1, 1, 2},
        {2, 2, 1, 3, 0, 3}},
       4,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind == SearchKind::Shortest ? "shortest" : "fewest transfers");
    World world{BuildNetwork("lines 3 3 3; xfer 1.1 2.1 3.1; landmark 1.2 2.2 3.2"),
                StationEndpoints({1, 1}, {})};
    SetDestLandmark(world.endpoints, *world.network, 1);
    const FoundRoutesView view = world.Run(c.kind, RouteMode::Single, 2);
    const SearchState& search = *world.search;
    EXPECT_EQ(UsedRecords(search), c.records);
    EXPECT_EQ(search.FoundCount, 2);
    EXPECT_EQ(search.FoundRoutes[1], (FoundRoute{2, 2}));
    EXPECT_EQ(search.FoundRoutes[2], (FoundRoute{5, 3}));
    EXPECT_EQ(search.SearchOverflow, kNotCutShort);
    EXPECT_EQ(search.SearchLevel, c.level);
    EXPECT_EQ(search.LevelEnd[c.lastClosedLevel], 4);
    EXPECT_EQ(search.LevelEnd[c.level], 0) << "the level the quota cut short is never closed";
    EXPECT_EQ(view.rows, (std::vector<std::string>{"  1    2", "  2    3"}));
    EXPECT_EQ(view.countText, "  2 本 ");
    EXPECT_EQ(view.statusText, " 発見しました ");
  }
}

TEST(FoundRoutesTexts, RowsLabelsAndStatusByOutcome) {
  struct Case {
    const char* name;
    std::vector<int16_t> depths;
    int16_t overflow;
    std::vector<std::string> rows;
    std::string countText;
    std::string statusText;
  };
  const Case cases[] = {
      {"one route", {5}, kNotCutShort, {"  1    5"}, "  1 本 ", " 発見しました "},
      {"ten routes: the stops line up under each other",
       {2, 3, 4, 5, 6, 7, 8, 9, 10, 12},
       kNotCutShort,
       {"  1    2", "  2    3", "  3    4", "  4    5", "  5    6", "  6    7", "  7    8",
        "  8    9", "  9    10", "  10   12"},
       "  10 本 ",
       " 発見しました "},
      {"level limit after routes",
       {3, 4, 4},
       kLevelLimit,
       {"  1    3", "  2    4", "  3    4"},
       "  3 本 ",
       " 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ "},
      {"record table full after a route",
       {200},
       kSearchRecordsFull,
       {"  1    200"},
       "  1 本 ",
       "探索記録配列ｵｰﾊﾞｰ"},
      {"pending table full after a route",
       {9},
       kXferRecordsFull,
       {"  1    9"},
       "  1 本 ",
       "乗換記録配列ｵｰﾊﾞｰ"},
      {"nothing, search finished", {}, kNotCutShort, {}, "", " 発見できません "},
      {"nothing within the level limit", {}, kLevelLimit, {}, "", " 発見できません "},
      {"nothing before the record table filled",
       {},
       kSearchRecordsFull,
       {},
       "",
       "探索記録配列ｵｰﾊﾞｰ"},
      {"nothing before the pending table filled",
       {},
       kXferRecordsFull,
       {},
       "",
       "乗換記録配列ｵｰﾊﾞｰ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto search = std::make_unique<SearchState>();
    search->FoundCount = static_cast<int16_t>(c.depths.size());
    for (int16_t k = 1; k <= search->FoundCount; ++k) {
      search->FoundRoutes[k] = FoundRoute{static_cast<int16_t>(k + 1), c.depths[k - 1]};
    }
    search->SearchOverflow = c.overflow;
    const FoundRoutesView view = MakeFoundRoutesView(*search);
    EXPECT_EQ(view.rows, c.rows);
    EXPECT_EQ(view.countText, c.countText);
    EXPECT_EQ(view.statusText, c.statusText);
    for (std::size_t k = 0; k < view.rows.size(); ++k) {
      EXPECT_EQ(view.rows[k].substr(6), NumberText(c.depths[k])) << "stops column of row " << k;
    }
  }
}

TEST(FoundRoutesTexts, ASecondSearchThatFindsNothingShowsNoEarlierCount) {
  World world{BuildNetwork("lines 3 2"), StationEndpoints({1, 1}, {1, 3})};
  const FoundRoutesView first = world.Run(SearchKind::Shortest, RouteMode::Single, 1);
  EXPECT_EQ(first.countText, "  1 本 ");
  world.endpoints.DestLine[1] = 2;
  world.endpoints.DestStation[1] = 1;
  const FoundRoutesView second = world.Run(SearchKind::Shortest, RouteMode::Single, 1);
  EXPECT_TRUE(second.rows.empty());
  EXPECT_EQ(second.countText, "");
  EXPECT_EQ(second.statusText, " 発見できません ");
}

}  // namespace
}  // namespace sorvela::testing
