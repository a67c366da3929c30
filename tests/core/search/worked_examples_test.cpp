// The two searches on the three-line sample network, checked record by record.
#include <gtest/gtest.h>

#include "network_builder.h"

namespace sorvela::testing {
namespace {

// 本線 あさひ みどり さくら; 環状線 (a loop) さくら もみじ かえで; 港線 みどり みなと.
// さくら joins lines 1 and 2, みどり lines 1 and 3.
constexpr std::string_view kSampleNetwork = "lines 3 3o 2; xfer 1.3 2.1; xfer 1.2 3.1";

struct MarkAt {
  At at;
  int16_t mark;
};

struct WorkedExample {
  const char* name;
  SearchKind kind;
  std::vector<SearchRecord> records;
  std::vector<std::pair<int16_t, int16_t>> levels;  // LevelStart, LevelEnd of levels 1..5
  std::vector<SearchRecord> pending;                // XferRecords from 1, as left behind
  std::vector<MarkAt> marks;
};

TEST(WorkedExamples, EveryRecordFoundRouteAndMark) {
  const std::vector<WorkedExample> examples = {
      {"shortest",
       SearchKind::Shortest,
       {
           {1, 1, 0, 0, 0, 1},  // the seed
           {1, 2, 1, 1, 0, 0},  // record 1 forwards; station 1 of a line that is no loop
           {1, 3, 1, 2, 0, 0},  // record 2 along its line
           {3, 1, 0, 2, 1, 0},  // record 2's transfer at みどり
           {2, 1, 0, 3, 1, 0},  // record 3's transfer at さくら; it stands at the line's end
           {3, 2, 1, 4, 0, 0},  // record 4 forwards; no transfer after a transfer
           {2, 2, 1, 5, 0, 0},  // record 5 forwards: the destination, which meets the quota
       },
       {{1, 1}, {2, 2}, {3, 4}, {5, 6}, {0, 0}},
       {},
       {{{1, 1}, 1},
        {{1, 2}, 1},
        {{1, 3}, 1},
        {{2, 1}, 1},
        {{2, 2}, 1},
        {{2, 3}, 0},  // record 5's backward wrap is never made
        {{3, 1}, 1},
        {{3, 2}, 1}}},
      {"fewest transfers",
       SearchKind::FewestTransfers,
       {
           {1, 1, 0, 0, 0, 1},  // the seed
           {1, 2, 1, 1, 0, 2},  // record 1 forwards
           {1, 3, 1, 2, 0, 3},  // record 2 along its line; its transfer is only collected
           {3, 1, 0, 2, 1, 3},  // promoted: level 4 made no line move
           {2, 1, 0, 3, 1, 4},  // promoted, collected from record 3
           {3, 2, 1, 4, 0, 4},  // record 4 forwards
           {2, 2, 1, 5, 0, 5},  // record 5 forwards: the destination, which meets the quota
       },
       {{1, 1}, {2, 2}, {3, 3}, {4, 5}, {0, 0}},
       {{3, 1, 0, 2, 1, 3}, {2, 1, 0, 3, 1, 4}},
       {{{1, 1}, 1},
        {{1, 2}, 1},
        {{1, 3}, 1},
        {{2, 1}, 0},  // collecting and promoting use up no entry
        {{2, 2}, 1},
        {{2, 3}, 0},
        {{3, 1}, 0},
        {{3, 2}, 1}}},
  };
  for (const WorkedExample& example : examples) {
    SCOPED_TRACE(example.name);
    World world{BuildNetwork(kSampleNetwork), StationEndpoints({1, 1}, {2, 2})};
    const FoundRoutesView view = world.Run(example.kind, RouteMode::Single, 1);
    const SearchState& search = *world.search;

    EXPECT_EQ(UsedRecords(search), example.records);
    EXPECT_EQ(search.SearchRecords[8], SearchRecord{});  // nothing written past the count
    EXPECT_EQ(search.FoundCount, 1);
    EXPECT_EQ(search.FoundRoutes[1], (FoundRoute{7, 5}));
    EXPECT_EQ(search.SearchOverflow, kNotCutShort);
    EXPECT_EQ(search.SearchLevel, 5);
    for (int16_t level = 1; level <= 5; ++level) {
      EXPECT_EQ(search.LevelStart[level], example.levels[level - 1].first) << "level " << level;
      EXPECT_EQ(search.LevelEnd[level], example.levels[level - 1].second) << "level " << level;
    }
    EXPECT_EQ(search.XferRecordCount, 0);
    for (std::size_t k = 0; k < example.pending.size(); ++k) {
      EXPECT_EQ(search.XferRecords[k + 1], example.pending[k]) << "pending " << k + 1;
    }
    for (const MarkAt& m : example.marks) {
      EXPECT_EQ(world.search->Mark(m.at.line, m.at.station), m.mark)
          << m.at.line << "." << m.at.station;
    }
    EXPECT_EQ(RouteText(search, 1), "1.1 1.2 1.3 ~2.1 2.2");
    EXPECT_EQ(view.rows, std::vector<std::string>{"  1    5"});
    EXPECT_EQ(view.countText, "  1 本 ");
    EXPECT_EQ(view.statusText, " 発見しました ");
  }
}

}  // namespace
}  // namespace sorvela::testing
