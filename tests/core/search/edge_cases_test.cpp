// Both searches on the small networks where their rules matter: ends, loops, transfer points.
#include <gtest/gtest.h>

#include "network_builder.h"

namespace sorvela::testing {
namespace {

struct Outcome {
  std::vector<std::string> routes;
  int16_t overflow;
};

struct EdgeCase {
  const char* name;
  const char* network;
  At origin;
  At dest;               // ignored when destLandmark is set
  int16_t destLandmark;  // 0: the destination is the station `dest`
  int16_t multiplicity;  // in the single-route mode
  Outcome shortest;
  Outcome fewestTransfers;
  std::vector<At> neverEntered = {};  // stations whose Mark must stay 0 in both searches
};

TEST(EdgeCases, BothSearches) {
  const EdgeCase cases[] = {
      {"same station at both ends: the seed is no route and is not entered again",
       "lines 3o",
       {1, 2},
       {1, 2},
       0,
       1,
       {{}, kLevelLimit},
       {{}, kNotCutShort}},
      {"origin and destination two branches of one transfer point",
       "lines 3 3; xfer 1.2 2.2",
       {1, 2},
       {2, 2},
       0,
       1,
       {{"1.2 ~2.2"}, kNotCutShort},
       {{"1.2 ~2.2"}, kNotCutShort},
       {{1, 1}, {1, 3}}},
      {"destination at a transfer point, reached by a traveller on another line",
       "lines 3 3; xfer 1.3 2.2",
       {1, 1},
       {2, 2},
       0,
       1,
       {{"1.1 1.2 1.3 ~2.2"}, kNotCutShort},
       {{"1.1 1.2 1.3 ~2.2"}, kNotCutShort},
       {{2, 1}, {2, 3}}},
      {"a transfer arrival beside the destination's branch goes no further",
       "lines 3 3 3; xfer 1.2 2.2 3.2",
       {1, 1},
       {3, 2},
       0,
       0,
       {{"1.1 1.2 ~3.2"}, kLevelLimit},
       {{"1.1 1.2 ~3.2"}, kNotCutShort},
       {{2, 1}, {2, 3}}},
      {"a seed at the last station moves backwards only",
       "lines 3",
       {1, 3},
       {1, 1},
       0,
       1,
       {{"1.3 1.2 1.1"}, kNotCutShort},
       {{"1.3 1.2 1.1"}, kNotCutShort}},
      {"a traveller stops at the end of a line that is no loop",
       "lines 3 1",
       {1, 1},
       {2, 1},
       0,
       1,
       {{}, kLevelLimit},
       {{}, kNotCutShort}},
      {"loop: a traveller going up wraps from the last station to the first",
       "lines 5o",
       {1, 4},
       {1, 1},
       0,
       1,
       {{"1.4 1.5 1.1"}, kNotCutShort},
       {{"1.4 1.5 1.1"}, kNotCutShort}},
      {"loop: a traveller going down wraps from the first station to the last",
       "lines 5o",
       {1, 2},
       {1, 5},
       0,
       1,
       {{"1.2 1.1 1.5"}, kNotCutShort},
       {{"1.2 1.1 1.5"}, kNotCutShort}},
      {"loop: a seed at the first station wraps backwards",
       "lines 5o",
       {1, 1},
       {1, 5},
       0,
       1,
       {{"1.1 1.5"}, kNotCutShort},
       {{"1.1 1.5"}, kNotCutShort}},
      {"loop: a seed at the last station wraps forwards",
       "lines 5o",
       {1, 5},
       {1, 1},
       0,
       1,
       {{"1.5 1.1"}, kNotCutShort},
       {{"1.5 1.1"}, kNotCutShort}},
      {"a seed on a one-station line only transfers",
       "lines 1 3; xfer 1.1 2.2",
       {1, 1},
       {2, 1},
       0,
       1,
       {{"1.1 ~2.2 2.1"}, kNotCutShort},
       {{"1.1 ~2.2 2.1"}, kNotCutShort}},
      {"destination unreachable",
       "lines 3 3; xfer 1.3 2.1; lines 2",
       {1, 1},
       {3, 2},
       0,
       1,
       {{}, kLevelLimit},
       {{}, kNotCutShort}},
      {"fewest transfers keeps to the line even when changing is shorter",
       "lines 6 2; xfer 1.1 2.1; xfer 1.6 2.2",
       {1, 1},
       {1, 6},
       0,
       1,
       {{"1.1 ~2.1 2.2 ~1.6"}, kNotCutShort},
       {{"1.1 1.2 1.3 1.4 1.5 1.6"}, kNotCutShort}},
      {"fewer routes than the count: the shortest search runs to its level limit",
       "lines 3",
       {1, 1},
       {1, 3},
       0,
       2,
       {{"1.1 1.2 1.3"}, kLevelLimit},
       {{"1.1 1.2 1.3"}, kNotCutShort}},
      {"landmark destination: one route per access station, in each search's order",
       "lines 6 2; xfer 1.3 2.1; landmark 1.6 2.2",
       {1, 1},
       {},
       1,
       0,
       {{"1.1 1.2 1.3 ~2.1 2.2", "1.1 1.2 1.3 1.4 1.5 1.6"}, kLevelLimit},
       {{"1.1 1.2 1.3 1.4 1.5 1.6", "1.1 1.2 1.3 ~2.1 2.2"}, kNotCutShort}},
      // A transfer-file branch that matched no station holds line 0, station 0, as does an
      // access station that matched none; neither is a place to go or to arrive at.
      {"a branch and an access station that name no station",
       "lines 3 3; xfer 1.2 0.0 2.2; landmark 0.0 2.1",
       {1, 1},
       {},
       1,
       1,
       {{"1.1 1.2 ~2.2 2.1"}, kNotCutShort},
       {{"1.1 1.2 ~2.2 2.1"}, kNotCutShort}},
      {"no destination picked, beside a branch that names no station",
       "lines 3 3; xfer 1.2 0.0 2.2",
       {1, 1},
       {0, 0},
       0,
       1,
       {{}, kLevelLimit},
       {{}, kNotCutShort}},
  };
  for (const EdgeCase& c : cases) {
    for (SearchKind kind : {SearchKind::Shortest, SearchKind::FewestTransfers}) {
      const bool shortest = kind == SearchKind::Shortest;
      SCOPED_TRACE(std::string(c.name) + (shortest ? " (shortest)" : " (fewest transfers)"));
      // Run twice in one world: a search must not depend on what the last one left behind.
      World world{BuildNetwork(c.network), StationEndpoints(c.origin, c.dest)};
      if (c.destLandmark != 0) {
        SetDestLandmark(world.endpoints, *world.network, c.destLandmark);
      }
      for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        world.Run(kind, RouteMode::Single, c.multiplicity);
        const Outcome& expected = shortest ? c.shortest : c.fewestTransfers;
        EXPECT_EQ(RouteTexts(*world.search), expected.routes);
        EXPECT_EQ(world.search->SearchOverflow, expected.overflow);
        for (const At& at : c.neverEntered) {
          EXPECT_EQ(world.search->Mark(at.line, at.station), 0) << at.line << "." << at.station;
        }
        for (const SearchRecord& record : UsedRecords(*world.search)) {
          if (record.Parent != 0) {
            ASSERT_NE(record.Line, 0) << "a record created at no station";
          }
        }
        EXPECT_EQ(world.search->Mark(0, 0), 0);
      }
    }
  }
}

// From two seeds, 1.1 and 3.1, both records reaching the transfer point of 1.2, 2.2 and 3.2
// collect 2.2 before any promotion; both copies are promoted, each with its own parent.
TEST(EdgeCases, FewestTransfersPromotesEveryCollectedCopy) {
  struct Case {
    At dest;
    int16_t multiplicity;
    std::vector<SearchRecord> promoted;  // records 7 on
    std::vector<FoundRoute> found;
    int16_t pendingLeft;
  };
  const Case cases[] = {
      // 2.1 lies beyond the copies: both are promoted as they are.
      {{2, 1},
       1,
       {{2, 2, 0, 3, 1, 3}, {2, 2, 0, 4, 1, 3}, {2, 3, 1, 7, 0, 4}, {2, 1, -1, 7, 0, 4}},
       {{10, 4}},
       0},
      // 2.2 is the destination: the first copy enters it and is a route, the second finds its
      // one entry used up and is dropped.
      {{2, 2}, 0, {{2, 2, 0, -3, 1, 3}}, {{7, 3}}, 0},
      // The same with a quota of 1: the search ends inside the promotion.
      {{2, 2}, 1, {{2, 2, 0, 3, 1, 3}}, {{7, 3}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dest.line) + "." + std::to_string(c.dest.station) + " quota " +
                 std::to_string(c.multiplicity));
    World world{BuildNetwork("lines 3 3 3; xfer 1.2 2.2 3.2; landmark 1.1 3.1"),
                StationEndpoints({}, c.dest)};
    SetOriginLandmark(world.endpoints, *world.network, 1);
    world.Run(SearchKind::FewestTransfers, RouteMode::Single, c.multiplicity);
    const SearchState& search = *world.search;
    std::vector<SearchRecord> expected = {
        {1, 1, 0, 0, 0, 1}, {3, 1, 0, 0, 0, 1}, {1, 2, 1, 1, 0, 2},
        {3, 2, 1, 2, 0, 2}, {1, 3, 1, 3, 0, 3}, {3, 3, 1, 4, 0, 3},
    };
    expected.insert(expected.end(), c.promoted.begin(), c.promoted.end());
    EXPECT_EQ(UsedRecords(search), expected);
    EXPECT_EQ(search.XferRecords[1], (SearchRecord{2, 2, 0, 3, 1, 3}));
    EXPECT_EQ(search.XferRecords[2], (SearchRecord{2, 2, 0, 4, 1, 3}));
    EXPECT_EQ(search.XferRecordCount, c.pendingLeft);
    ASSERT_EQ(search.FoundCount, static_cast<int16_t>(c.found.size()));
    for (std::size_t k = 0; k < c.found.size(); ++k) {
      EXPECT_EQ(search.FoundRoutes[k + 1], c.found[k]);
    }
    EXPECT_EQ(search.SearchOverflow, kNotCutShort);
  }
}

}  // namespace
}  // namespace sorvela::testing
