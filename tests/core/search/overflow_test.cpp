// Searches cut short by each of their limits, with and without routes found before the limit.
#include <gtest/gtest.h>

#include <functional>

#include "core/search/destination_tests.h"
#include "network_builder.h"

namespace sorvela::testing {
namespace {

// 60 lines of 500 stations tied together every ten stations: far more than 20000 stations
// within 200 steps of 1.250. Line 61 stands apart.
NetworkLayout WideNetwork() {
  NetworkLayout layout;
  layout.lines.assign(60, LineLayout{500, false});
  for (int g = 0; g < 40; ++g) {
    for (int j = 0; j < 6; ++j) {
      std::vector<At> point;
      for (int b = 0; b < 10; ++b) {
        point.push_back(At{static_cast<int16_t>((j * 10 + b + g * 7) % 60 + 1),
                           static_cast<int16_t>(1 + 10 * g)});
      }
      layout.xferPoints.push_back(point);
    }
  }
  layout.lines.push_back(LineLayout{1, false});
  return layout;
}

// Short lines where every station is a transfer point: with ten entries per station the records
// multiply with each round of transfers. The extra last line stands apart.
NetworkLayout WithLoneLine(NetworkLayout layout) {
  layout.lines.push_back(LineLayout{1, false});
  return layout;
}

// A loop of 300 whose every station is a transfer point to the same station of lines 2..10,
// and a landmark of ten of its stations: each record on the loop collects nine transfers.
NetworkLayout CollectingNetwork() {
  NetworkLayout layout;
  layout.lines.push_back(LineLayout{300, true});
  for (int l = 2; l <= 10; ++l) {
    layout.lines.push_back(LineLayout{300, false});
  }
  layout.lines.push_back(LineLayout{1, false});
  for (int16_t s = 1; s <= 300; ++s) {
    std::vector<At> point;
    for (int16_t l = 1; l <= 10; ++l) {
      point.push_back(At{l, s});
    }
    layout.xferPoints.push_back(point);
  }
  std::vector<At> access;
  for (int i = 0; i < 10; ++i) {
    access.push_back(At{1, static_cast<int16_t>(1 + 30 * i)});
  }
  layout.landmarks.push_back(access);
  return layout;
}

struct OverflowCase {
  const char* name;
  std::function<NetworkLayout()> network;
  At origin;  // (0, 0): landmark 1 is the origin
  At dest;
  SearchKind kind;
  RouteMode mode;
  int16_t multiplicity;
  int16_t overflow;
  int16_t found;
  std::string countText;
  std::string statusText;
  bool cutShort = true;  // CutShortByLimit: the limit stopped a search with more to explore
};

TEST(Overflow, EachLimitEndsTheSearchAndKeepsTheRoutesFoundBefore) {
  const auto small = [] { return ParseNetworkLayout("lines 3 3"); };
  const auto longLine = [] { return ParseNetworkLayout("lines 300 1"); };
  const auto moves = [] { return WithLoneLine(GridLayout(40, 20, 20, 5)); };
  const auto promotions = [] { return WithLoneLine(GridLayout(100, 6, 6, 10)); };
  const OverflowCase cases[] = {
      {"shortest, level 201 after a route, the line running on past it",
       longLine,
       {1, 10},
       {1, 5},
       SearchKind::Shortest,
       RouteMode::Single,
       2,
       kLevelLimit,
       1,
       "  1 本 ",
       " 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ "},
      {"shortest, unreachable: level 201 through empty levels",
       small,
       {1, 1},
       {2, 1},
       SearchKind::Shortest,
       RouteMode::Single,
       1,
       kLevelLimit,
       0,
       "",
       " 発見できません ",
       false},
      {"fewest transfers, level 201 after a route",
       longLine,
       {1, 10},
       {1, 5},
       SearchKind::FewestTransfers,
       RouteMode::Single,
       2,
       kLevelLimit,
       1,
       "  1 本 ",
       " 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ "},
      {"shortest, level 201 with nothing, the line running on past it",
       longLine,
       {1, 1},
       {1, 250},
       SearchKind::Shortest,
       RouteMode::Single,
       1,
       kLevelLimit,
       0,
       "",
       " 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ "},
      {"fewest transfers, level 201 with nothing, the line running on past it",
       longLine,
       {1, 1},
       {1, 250},
       SearchKind::FewestTransfers,
       RouteMode::Single,
       1,
       kLevelLimit,
       0,
       "",
       " 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ "},
      {"fewest transfers, level 201 with nothing, the destination out of reach",
       longLine,
       {1, 1},
       {2, 1},
       SearchKind::FewestTransfers,
       RouteMode::Single,
       1,
       kLevelLimit,
       0,
       "",
       " 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ "},
      {"fewest transfers, run to its end with nothing",
       small,
       {1, 1},
       {2, 1},
       SearchKind::FewestTransfers,
       RouteMode::Single,
       1,
       kNotCutShort,
       0,
       "",
       " 発見できません ",
       false},
      {"shortest, fewer routes than asked, run through empty levels",
       small,
       {1, 1},
       {1, 3},
       SearchKind::Shortest,
       RouteMode::Single,
       2,
       kLevelLimit,
       1,
       "  1 本 ",
       " 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ ",
       false},
      {"shortest, record 20001 after a route",
       WideNetwork,
       {1, 250},
       {1, 252},
       SearchKind::Shortest,
       RouteMode::Single,
       2,
       kSearchRecordsFull,
       1,
       "  1 本 ",
       "探索記録配列ｵｰﾊﾞｰ"},
      {"shortest, record 20001 with nothing",
       WideNetwork,
       {1, 250},
       {61, 1},
       SearchKind::Shortest,
       RouteMode::Single,
       1,
       kSearchRecordsFull,
       0,
       "",
       "探索記録配列ｵｰﾊﾞｰ"},
      {"fewest transfers, record 20001 by a line move after routes",
       moves,
       {1, 1},
       {21, 17},
       SearchKind::FewestTransfers,
       RouteMode::WeakMultiple,
       10,
       kSearchRecordsFull,
       7,
       "  7 本 ",
       "探索記録配列ｵｰﾊﾞｰ"},
      {"fewest transfers, record 20001 by a line move with nothing",
       moves,
       {1, 1},
       {41, 1},
       SearchKind::FewestTransfers,
       RouteMode::WeakMultiple,
       10,
       kSearchRecordsFull,
       0,
       "",
       "探索記録配列ｵｰﾊﾞｰ"},
      {"fewest transfers, record 20001 by a promotion after routes",
       promotions,
       {1, 1},
       {42, 1},
       SearchKind::FewestTransfers,
       RouteMode::WeakMultiple,
       10,
       kSearchRecordsFull,
       4,
       "  4 本 ",
       "探索記録配列ｵｰﾊﾞｰ"},
      {"fewest transfers, record 20001 by a promotion with nothing",
       promotions,
       {1, 1},
       {101, 1},
       SearchKind::FewestTransfers,
       RouteMode::WeakMultiple,
       10,
       kSearchRecordsFull,
       0,
       "",
       "探索記録配列ｵｰﾊﾞｰ"},
      {"fewest transfers, pending transfer 5001 after routes",
       CollectingNetwork,
       {},
       {1, 3},
       SearchKind::FewestTransfers,
       RouteMode::WeakMultiple,
       10,
       kXferRecordsFull,
       2,
       "  2 本 ",
       "乗換記録配列ｵｰﾊﾞｰ"},
      {"fewest transfers, pending transfer 5001 with nothing",
       CollectingNetwork,
       {},
       {11, 1},
       SearchKind::FewestTransfers,
       RouteMode::WeakMultiple,
       10,
       kXferRecordsFull,
       0,
       "",
       "乗換記録配列ｵｰﾊﾞｰ"},
  };
  for (const OverflowCase& c : cases) {
    SCOPED_TRACE(c.name);
    World world{BuildNetwork(c.network()), StationEndpoints(c.origin, c.dest)};
    if (c.origin.line == 0) {
      SetOriginLandmark(world.endpoints, *world.network, 1);
    }
    const FoundRoutesView view = world.Run(c.kind, c.mode, c.multiplicity);
    const SearchState& search = *world.search;

    EXPECT_EQ(search.SearchOverflow, c.overflow);
    ASSERT_EQ(search.FoundCount, c.found);
    EXPECT_EQ(view.rows.size(), static_cast<std::size_t>(c.found));
    EXPECT_EQ(view.countText, c.countText);
    EXPECT_EQ(view.statusText, c.statusText);
    EXPECT_EQ(CutShortByLimit(search), c.cutShort);
    for (int16_t k = 1; k <= search.FoundCount; ++k) {
      const FoundRoute& route = search.FoundRoutes[k];
      const std::vector<int16_t> chain = RouteChain(search, k);
      EXPECT_EQ(chain.size(), static_cast<std::size_t>(route.Depth)) << "route " << k;
      EXPECT_EQ(search.SearchRecords[chain.front()].Parent, 0) << "route " << k;
      const SearchRecord& end = search.SearchRecords[route.LastRecord];
      EXPECT_TRUE(
          Destinations(*world.network, world.endpoints, search.Bars).IsDest(end.Line, end.Station));
    }
    switch (c.overflow) {
      case kLevelLimit:
        EXPECT_EQ(search.SearchLevel, 201);
        EXPECT_LE(search.SearchRecordCount, kMaxSearchRecords);
        break;
      case kSearchRecordsFull:
        EXPECT_EQ(search.SearchRecordCount, kMaxSearchRecords + 1);
        EXPECT_NE(search.SearchRecords[kMaxSearchRecords].Line, 0) << "the last record is used";
        EXPECT_LE(search.SearchLevel, kMaxLevels);
        break;
      case kXferRecordsFull:
        EXPECT_EQ(search.XferRecordCount, kMaxXferRecords + 1);
        EXPECT_NE(search.XferRecords[kMaxXferRecords].Line, 0) << "the last pending is used";
        break;
    }
  }
}

// Which step filled the record table shows in the level being built: a promotion only follows
// a level that created nothing, so that level holds promoted transfers only.
TEST(Overflow, RecordTableFillsByALineMoveOrByAPromotion) {
  struct Case {
    const char* name;
    NetworkLayout layout;
    bool byPromotion;
  };
  const Case cases[] = {
      {"line move", WithLoneLine(GridLayout(40, 20, 20, 5)), false},
      {"promotion", WithLoneLine(GridLayout(100, 6, 6, 10)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world{BuildNetwork(c.layout),
                StationEndpoints({1, 1}, {static_cast<int16_t>(c.layout.lines.size()), 1})};
    world.Run(SearchKind::FewestTransfers, RouteMode::WeakMultiple, 10);
    const SearchState& search = *world.search;
    ASSERT_EQ(search.SearchOverflow, kSearchRecordsFull);
    const int16_t firstOfLevel = static_cast<int16_t>(search.LevelEnd[search.SearchLevel - 1] + 1);
    bool onlyPromoted = true;
    for (int16_t i = firstOfLevel; i <= kMaxSearchRecords; ++i) {
      const SearchRecord& record = search.SearchRecords[i];
      onlyPromoted = onlyPromoted && record.Direction == 0 && record.XferFlag == 1;
    }
    EXPECT_EQ(onlyPromoted, c.byPromotion);
    EXPECT_EQ(search.XferRecordCount != 0, c.byPromotion) << "a promotion cut short keeps them";
  }
}

}  // namespace
}  // namespace sorvela::testing
