// The reset, the route modes' entry allowances and how many routes each mode lets a search find.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "core/network/network_tables.h"
#include "core/search/search_reset.h"
#include "network_builder.h"

namespace sorvela::testing {
namespace {

const char* ModeName(RouteMode mode) {
  switch (mode) {
    case RouteMode::None:
      return "no mode";
    case RouteMode::Single:
      return "単一路";
    case RouteMode::StrongMultiple:
      return "複数路強";
    case RouteMode::WeakMultiple:
      return "複数路弱";
  }
  return "?";
}

TEST(ResetSearch, ClearsRecordsLevelsAndCountersButKeepsWhatIsWrittenBeforeRead) {
  auto network = std::make_unique<Network>();
  auto search = std::make_unique<SearchState>();
  const SearchRecord junk{7, 7, 1, -3, 1, 9};
  search->SearchRecords.fill(junk);
  search->XferRecords.fill(junk);
  search->LevelStart.fill(5);
  search->LevelEnd.fill(6);
  search->FoundRoutes.fill(FoundRoute{4, 4});
  search->SearchRecordCount = 20001;
  search->FoundCount = 3;
  search->XferRecordCount = 5001;
  search->SearchOverflow = kXferRecordsFull;
  search->SearchLevel = 201;

  ResetSearch(*search, RouteMode::Single, 1);

  EXPECT_EQ(search->SearchRecords[0], junk);
  for (int16_t i = 1; i <= kMaxSearchRecords; ++i) {
    ASSERT_EQ(search->SearchRecords[i], SearchRecord{}) << "record " << i;
  }
  EXPECT_EQ(search->LevelStart[0], 5);
  EXPECT_EQ(search->LevelEnd[0], 6);
  for (int16_t level = 1; level <= kMaxLevels; ++level) {
    ASSERT_EQ(search->LevelStart[level], 0) << "level " << level;
    ASSERT_EQ(search->LevelEnd[level], 0) << "level " << level;
  }
  EXPECT_EQ(search->SearchRecordCount, 0);
  EXPECT_EQ(search->FoundCount, 0);
  EXPECT_EQ(search->XferRecordCount, 0);
  EXPECT_EQ(search->SearchOverflow, kNotCutShort);
  EXPECT_EQ(search->SearchLevel, 201);
  EXPECT_EQ(search->FoundRoutes[1], (FoundRoute{4, 4}));
  EXPECT_EQ(search->XferRecords[1], junk);
}

TEST(ResetSearch, SetsMarksOverTheWholeCapacityButNeverSlotZero) {
  struct Case {
    RouteMode mode;
    int16_t multiplicity;
    int16_t mark;  // on every line 1..200, station 1..500
  };
  const Case cases[] = {
      {RouteMode::Single, 10, 0},        {RouteMode::StrongMultiple, 10, 0},
      {RouteMode::WeakMultiple, 0, 1},   {RouteMode::WeakMultiple, 1, 0},
      {RouteMode::WeakMultiple, 10, -9}, {RouteMode::None, 10, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ModeName(c.mode)) + " " + std::to_string(c.multiplicity));
    auto search = std::make_unique<SearchState>();  // for no line loaded at all
    search->Marks.fill(42);
    ResetSearch(*search, c.mode, c.multiplicity);
    for (int16_t l = 0; l <= kMaxLines; ++l) {
      for (int16_t s = 0; s <= kMaxStations; ++s) {
        const int16_t expected = (l == 0 || s == 0) ? int16_t{42} : c.mark;
        ASSERT_EQ(search->Mark(l, s), expected) << l << "." << s;
      }
    }
  }
}

// Whatever ran before, a reset leaves every Mark as the route mode says and every record empty,
// though it sets again only the lines the searches since the last reset changed.
TEST(ResetSearch, AfterSearchesAndLoadsEveryMarkAndRecordIsAsIfAllWereSet) {
  struct Step {
    const char* what;
    SearchKind kind;
    RouteMode mode;
    int16_t multiplicity;
    bool emptyTablesFirst;  // a load of another set empties the tables before it
  };
  const Step steps[] = {
      {"weak 3", SearchKind::Shortest, RouteMode::WeakMultiple, 3, false},
      {"weak 3 again", SearchKind::FewestTransfers, RouteMode::WeakMultiple, 3, false},
      {"strong 2", SearchKind::Shortest, RouteMode::StrongMultiple, 2, false},
      {"single", SearchKind::FewestTransfers, RouteMode::Single, 1, false},
      {"no mode", SearchKind::Shortest, RouteMode::None, 4, false},
      {"single after no mode", SearchKind::Shortest, RouteMode::Single, 1, false},
      {"weak 3", SearchKind::FewestTransfers, RouteMode::WeakMultiple, 3, false},
      {"weak 3 after a load", SearchKind::Shortest, RouteMode::WeakMultiple, 3, true},
      {"weak 0", SearchKind::Shortest, RouteMode::WeakMultiple, 0, false},
  };
  NetworkLayout layout = GridLayout(12, 8, 4, 3);
  layout.landmarks.push_back({{5, 2}, {9, 7}});
  World world{BuildNetwork(layout), StationEndpoints({1, 1}, {12, 8})};
  SetDestLandmark(world.endpoints, *world.network, 1);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.emptyTablesFirst) {
      // As a chosen set's load leaves the tables before it reads: empty, but with the station
      // counts, so that the search still runs along lines.
      auto emptied = std::make_unique<Network>();
      for (int16_t l = 1; l <= kMaxLines; ++l) {
        emptied->Lines[l].StationCount = world.network->Lines[l].StationCount;
      }
      emptied->LineCount = world.network->LineCount;
      emptied->XferPointCount = world.network->XferPointCount;
      emptied->LandmarkCount = world.network->LandmarkCount;
      *world.network = std::move(*emptied);
    }
    world.Run(step.kind, step.mode, step.multiplicity);
    if (step.multiplicity > 0) {
      ASSERT_GT(world.search->SearchRecordCount, 1) << "the search did some work";
    }
    if (step.mode == RouteMode::None) {
      continue;
    }
    ResetSearch(*world.search, step.mode, step.multiplicity);
    const auto mark =
        static_cast<int16_t>(step.mode == RouteMode::WeakMultiple ? 1 - step.multiplicity : 0);
    for (int16_t l = 1; l <= kMaxLines; ++l) {
      for (int16_t s = 1; s <= kMaxStations; ++s) {
        ASSERT_EQ(world.search->Mark(l, s), mark) << l << "." << s;
      }
    }
    for (int16_t i = 1; i <= kMaxSearchRecords; ++i) {
      ASSERT_EQ(world.search->SearchRecords[i], SearchRecord{}) << "record " << i;
    }
  }
}

// The marks a search starts from, seen on a network where the search cannot move: the origin
// stands on a one-station line with no transfer point.
TEST(RouteModes, StartingMarksOfSeedDestinationLinesAndTheRest) {
  struct Case {
    RouteMode mode;
    int16_t multiplicity;
    int16_t seed;        // 1.1, the origin
    int16_t destLine;    // every station of line 2, which holds the destination 2.2
    int16_t otherLine;   // line 3
    int16_t beyondData;  // line 200, station 500: capacity no file filled
  };
  const Case cases[] = {
      {RouteMode::Single, 0, 1, 0, 0, 0},
      {RouteMode::Single, 1, 1, 0, 0, 0},
      {RouteMode::Single, 10, 1, 0, 0, 0},
      {RouteMode::StrongMultiple, 0, 1, 1, 0, 0},
      {RouteMode::StrongMultiple, 1, 1, 0, 0, 0},
      {RouteMode::StrongMultiple, 10, 1, -9, 0, 0},
      {RouteMode::WeakMultiple, 0, 2, 1, 1, 1},
      {RouteMode::WeakMultiple, 1, 1, 0, 0, 0},
      {RouteMode::WeakMultiple, 10, -8, -9, -9, -9},
  };
  for (const Case& c : cases) {
    for (SearchKind kind : {SearchKind::Shortest, SearchKind::FewestTransfers}) {
      SCOPED_TRACE(std::string(ModeName(c.mode)) + " " + std::to_string(c.multiplicity) +
                   (kind == SearchKind::Shortest ? " shortest" : " fewest transfers"));
      World world{BuildNetwork("lines 1 3 2"), StationEndpoints({1, 1}, {2, 2})};
      world.Run(kind, c.mode, c.multiplicity);
      EXPECT_EQ(world.search->SearchRecordCount, 1);
      EXPECT_EQ(world.search->Mark(1, 1), c.seed);
      for (int16_t s = 1; s <= 3; ++s) {
        EXPECT_EQ(world.search->Mark(2, s), c.destLine) << "2." << s;
      }
      EXPECT_EQ(world.search->Mark(2, 4), c.otherLine) << "past the destination line's stations";
      EXPECT_EQ(world.search->Mark(3, 1), c.otherLine);
      EXPECT_EQ(world.search->Mark(200, 500), c.beyondData);
    }
  }
}

TEST(RouteModes, NoModeLeavesTheMarksOfTheLastSearch) {
  World world{BuildNetwork("lines 1 3 2"), StationEndpoints({1, 1}, {2, 2})};
  world.Run(SearchKind::Shortest, RouteMode::WeakMultiple, 10);
  world.Run(SearchKind::Shortest, RouteMode::None, 10);
  EXPECT_EQ(world.search->Mark(1, 1), -7);  // a second seed on top of -8
  EXPECT_EQ(world.search->Mark(2, 2), -9);
}

TEST(RouteModes, StrongModeOpensEveryLineOfALandmarkDestinationOnly) {
  // Landmark 1 is served by 2.2, 2.3 and 4.1: lines 2 and 4 open, line 3 keeps its 0.
  World world{BuildNetwork("lines 1 3 2 4; landmark 2.2 2.3 4.1"), StationEndpoints({1, 1}, {})};
  SetDestLandmark(world.endpoints, *world.network, 1);
  world.Run(SearchKind::Shortest, RouteMode::StrongMultiple, 3);
  for (int16_t s = 1; s <= 3; ++s) {
    EXPECT_EQ(world.search->Mark(2, s), -2) << "2." << s;
  }
  for (int16_t s = 1; s <= 4; ++s) {
    EXPECT_EQ(world.search->Mark(4, s), -2) << "4." << s;
  }
  EXPECT_EQ(world.search->Mark(3, 1), 0);
  EXPECT_EQ(world.search->Mark(4, 5), 0);
}

// A loop of six with 1.3 and 1.5 joined through line 2; from 1.1 to 1.4 both ways round are
// four stops, and the detours over line 2 eight.
TEST(RouteModes, RoutesEachModeLetsTheSearchesFind) {
  struct Case {
    SearchKind kind;
    RouteMode mode;
    int16_t multiplicity;
    std::vector<int16_t> depths;  // of the routes found, in order
    int16_t overflow;
    std::vector<std::string> firstRoutes;
  };
  const std::string forwards = "1.1 1.2 1.3 1.4";
  const std::string backwards = "1.1 1.6 1.5 1.4";
  const std::string overLine2 = "1.1 1.2 1.3 ~2.1 2.2 2.3 ~1.5 1.4";
  const std::string overLine2Back = "1.1 1.6 1.5 ~2.3 2.2 2.1 ~1.3 1.4";
  const std::vector<int16_t> tenRoutes = {4, 4, 8, 8, 12, 12, 16, 16, 20, 20};
  const Case cases[] = {
      // One entry per station: one route, whatever the route count.
      {SearchKind::Shortest, RouteMode::Single, 0, {4}, kLevelLimit, {forwards}},
      {SearchKind::Shortest, RouteMode::Single, 1, {4}, kNotCutShort, {forwards}},
      {SearchKind::Shortest, RouteMode::Single, 10, {4}, kLevelLimit, {forwards}},
      {SearchKind::FewestTransfers, RouteMode::Single, 0, {4}, kNotCutShort, {forwards}},
      {SearchKind::FewestTransfers, RouteMode::Single, 1, {4}, kNotCutShort, {forwards}},
      {SearchKind::FewestTransfers, RouteMode::Single, 10, {4}, kNotCutShort, {forwards}},
      // The destination line opened: line 1 (the origin's too) may be entered that often.
      {SearchKind::Shortest, RouteMode::StrongMultiple, 0, {}, kLevelLimit, {}},
      {SearchKind::Shortest, RouteMode::StrongMultiple, 1, {4}, kNotCutShort, {forwards}},
      {SearchKind::Shortest,
       RouteMode::StrongMultiple,
       10,
       {4, 4},
       kLevelLimit,
       {forwards, backwards}},
      {SearchKind::FewestTransfers, RouteMode::StrongMultiple, 0, {}, kNotCutShort, {}},
      {SearchKind::FewestTransfers, RouteMode::StrongMultiple, 1, {4}, kNotCutShort, {forwards}},
      // Line 2 is entered once only, so a single detour gets through, and it may pass the
      // origin again because the destination line's marks replaced the seed's.
      {SearchKind::FewestTransfers,
       RouteMode::StrongMultiple,
       10,
       {4, 4, 8, 12},
       kNotCutShort,
       {forwards, backwards, overLine2, "1.1 1.2 1.3 ~2.1 2.2 2.3 ~1.5 1.6 1.1 1.2 1.3 1.4"}},
      // Every station that often: travellers keep circling until the quota.
      {SearchKind::Shortest, RouteMode::WeakMultiple, 0, {}, kLevelLimit, {}},
      {SearchKind::Shortest, RouteMode::WeakMultiple, 1, {4}, kNotCutShort, {forwards}},
      {SearchKind::Shortest,
       RouteMode::WeakMultiple,
       10,
       tenRoutes,
       kNotCutShort,
       {forwards, backwards, overLine2, overLine2Back}},
      {SearchKind::FewestTransfers, RouteMode::WeakMultiple, 0, {}, kNotCutShort, {}},
      {SearchKind::FewestTransfers, RouteMode::WeakMultiple, 1, {4}, kNotCutShort, {forwards}},
      {SearchKind::FewestTransfers,
       RouteMode::WeakMultiple,
       10,
       tenRoutes,
       kNotCutShort,
       {forwards, backwards, overLine2, overLine2Back}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ModeName(c.mode)) + " " + std::to_string(c.multiplicity) +
                 (c.kind == SearchKind::Shortest ? " shortest" : " fewest transfers"));
    World world{BuildNetwork("lines 6o 3; xfer 1.3 2.1; xfer 1.5 2.3"),
                StationEndpoints({1, 1}, {1, 4})};
    world.Run(c.kind, c.mode, c.multiplicity);
    const SearchState& search = *world.search;
    std::vector<int16_t> depths;
    for (int16_t k = 1; k <= search.FoundCount; ++k) {
      depths.push_back(search.FoundRoutes[k].Depth);
      EXPECT_EQ(RouteChain(search, k).size(), static_cast<std::size_t>(depths.back()));
    }
    EXPECT_EQ(depths, c.depths);
    EXPECT_EQ(search.SearchOverflow, c.overflow);
    const std::vector<std::string> routes = RouteTexts(search);
    for (std::size_t k = 0; k < c.firstRoutes.size() && k < routes.size(); ++k) {
      EXPECT_EQ(routes[k], c.firstRoutes[k]) << "route " << k + 1;
    }
  }
}

}  // namespace
}  // namespace sorvela::testing
