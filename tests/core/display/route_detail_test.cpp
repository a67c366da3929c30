// Route detail: rebuilding found routes, end-transfer marks, and the exact rows and summary.
#include "core/display/route_detail.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "route_fixture.h"
#include "support/case_name.h"

namespace sorvela {
namespace {

using testing::LineLayout;
using testing::LongLine;
using testing::MakeNetwork;
using testing::MakeSearch;
using testing::Place;
using testing::SampleNetwork;

// The sample lines, plus a second こもれび交通 本線 (a different line under the same names) and a
// そよかぜ電鉄 本線 that meets it at つばき.
std::unique_ptr<Network> CaseNetwork() {
  auto network = MakeNetwork(
      {
          {"こもれび交通", "本線", {"あさひ", "みどり", "さくら"}},
          {"こもれび交通", "環状線", {"さくら", "もみじ", "かえで"}},
          {"そよかぜ電鉄", "港線", {"みどり", "みなと"}},
          {"こもれび交通", "本線", {"さくら", "つばき"}},
          {"そよかぜ電鉄", "本線", {"つばき", "ひばり"}},
      },
      {{{1, 3}, {2, 1}, {4, 1}}, {{1, 2}, {3, 1}}, {{4, 2}, {5, 1}}}, {"みなと公園", "さくら会館"});
  return network;
}

// Puts the stops into a search state as its single found route and selects list row 0, so the rows
// are produced from a rebuilt route and not from the stops directly. A refused selection becomes
// an empty view, which then fails the caller's comparison of rows instead of ending the run.
RouteDetailView Show(const Network& network, const std::vector<Place>& stops,
                     const Endpoints& endpoints = {}) {
  auto search = MakeSearch({stops});
  auto routePath = std::make_unique<RoutePathTable>();
  return SelectFoundRoute(network, endpoints, *search, 0, *routePath, TextLength::kShown)
      .value_or(RouteDetailView{});
}

TEST(RouteDetail, SampleRouteThroughTheRingLine) {
  auto network = SampleNetwork();
  const RouteDetailView view = Show(*network, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}});

  const std::vector<std::string> rows = {
      " 1   こもれび交通  本線  あさひ",   " 2   こもれび交通  本線  みどり",
      " 3   こもれび交通  本線  さくら",   " 4   こもれび交通  環状線  さくら",
      " 5   こもれび交通  環状線  もみじ",
  };
  EXPECT_EQ(view.rows, rows);
  // The three figures are operators, lines and stations, in the same order as the three counts
  // checked next.
  EXPECT_EQ(view.summary, "       1    2    5  ");
  EXPECT_EQ(view.operatorCount, 1);
  EXPECT_EQ(view.lineCount, 2);
  EXPECT_EQ(view.stationCount, 5);
}

// The stops are pairs of line and station in riding order. A landmark of 0 means that end is a
// plain station; other values count from 1 in the network's landmark list and add an unnumbered
// row at that end.
struct ListingCase {
  const char* name;
  std::vector<Place> stops;
  int16_t originLandmark;
  int16_t destLandmark;
  std::vector<std::string> rows;
  std::string summary;
};

// GoogleTest finds this overload through the namespace of its argument and uses it to print the
// parameter. Without it, a failure would show the bytes of the struct instead of the case name.
void PrintTo(const ListingCase& c, std::ostream* os) {
  *os << c.name;
}

class RouteListing : public ::testing::TestWithParam<ListingCase> {};

// Only the landmark numbers are set in the endpoints, since the stations of the route come from
// the found route itself.
TEST_P(RouteListing, RowsAndSummary) {
  const ListingCase& c = GetParam();
  auto network = CaseNetwork();
  Endpoints endpoints;
  endpoints.OriginLandmark = c.originLandmark;
  endpoints.DestLandmark = c.destLandmark;

  const RouteDetailView view = Show(*network, c.stops, endpoints);
  EXPECT_EQ(view.rows, c.rows);
  EXPECT_EQ(view.summary, c.summary);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, RouteListing,
    ::testing::Values(
        ListingCase{"TransferAtStart",
                    {{2, 1}, {1, 3}, {1, 2}, {1, 1}},
                    0,
                    0,
                    {"     こもれび交通  環状線  さくら", " 1   こもれび交通  本線  さくら",
                     " 2   こもれび交通  本線  みどり", " 3   こもれび交通  本線  あさひ"},
                    "       1    1    3  "},
        // The second stop is the base: the operator of the first is never compared.
        ListingCase{"TransferAtStartToAnotherOperator",
                    {{5, 1}, {4, 2}, {4, 1}},
                    0,
                    0,
                    {"     そよかぜ電鉄  本線  つばき", " 1   こもれび交通  本線  つばき",
                     " 2   こもれび交通  本線  さくら"},
                    "       1    1    2  "},
        ListingCase{"TransferAtEnd",
                    {{1, 1}, {1, 2}, {1, 3}, {2, 1}},
                    0,
                    0,
                    {" 1   こもれび交通  本線  あさひ", " 2   こもれび交通  本線  みどり",
                     " 3   こもれび交通  本線  さくら", "     こもれび交通  環状線  さくら"},
                    "       1    1    3  "},
        ListingCase{"TwoStopsAtOneTransferPoint",
                    {{1, 3}, {2, 1}},
                    0,
                    0,
                    {"     こもれび交通  本線  さくら", "     こもれび交通  環状線  さくら"},
                    "       1    1    1  "},
        ListingCase{"TransferInTheMiddleToAnotherOperator",
                    {{1, 1}, {1, 2}, {3, 1}, {3, 2}},
                    0,
                    0,
                    {" 1   こもれび交通  本線  あさひ", " 2   こもれび交通  本線  みどり",
                     " 3   そよかぜ電鉄  港線  みどり", " 4   そよかぜ電鉄  港線  みなと"},
                    "       2    2    4  "},
        ListingCase{"SameNamesOnAnotherLineIsNoChange",
                    {{1, 2}, {1, 3}, {4, 1}, {4, 2}},
                    0,
                    0,
                    {" 1   こもれび交通  本線  みどり", " 2   こもれび交通  本線  さくら",
                     " 3   こもれび交通  本線  さくら", " 4   こもれび交通  本線  つばき"},
                    "       1    1    4  "},
        ListingCase{"SameLineNameUnderAnotherOperatorIsAChange",
                    {{4, 1}, {4, 2}, {5, 1}, {5, 2}},
                    0,
                    0,
                    {" 1   こもれび交通  本線  さくら", " 2   こもれび交通  本線  つばき",
                     " 3   そよかぜ電鉄  本線  つばき", " 4   そよかぜ電鉄  本線  ひばり"},
                    "       2    2    4  "},
        ListingCase{"LandmarkAtBothEnds",
                    {{1, 3}, {1, 2}, {3, 1}, {3, 2}},
                    2,
                    1,
                    {"     さくら会館", " 1   こもれび交通  本線  さくら",
                     " 2   こもれび交通  本線  みどり", " 3   そよかぜ電鉄  港線  みどり",
                     " 4   そよかぜ電鉄  港線  みなと", "     みなと公園"},
                    "       2    2    4  "},
        ListingCase{"LandmarkDestinationReachedByATransfer",
                    {{1, 2}, {1, 3}, {2, 1}},
                    0,
                    2,
                    {" 1   こもれび交通  本線  みどり", " 2   こもれび交通  本線  さくら",
                     "     こもれび交通  環状線  さくら", "     さくら会館"},
                    "       1    1    2  "}),
    testing::CaseName());

// Long routes on a 200-station line, optionally ending with a transfer to a branch line.
struct LongRouteCase {
  const char* name;
  // Also the station of the long line where the branch is joined, so the walk ends exactly at the
  // transfer point.
  int stationsWalked;
  // Adds one more stop, the branch line's first station, which is expected as a row without a
  // number.
  bool transferAtEnd;
  // Only the rows worth checking are listed. The index counts from 0, so index 8 is the ninth
  // stop.
  std::map<int, std::string> rows;  // by row index
  std::string summary;
};

void PrintTo(const LongRouteCase& c, std::ostream* os) {
  *os << c.name;
}

class LongRouteListing : public ::testing::TestWithParam<LongRouteCase> {};

// A numbered row has five columns before the operator, whether the number has one, two or three
// digits. The blank that replaces the number on a marked last stop varies: five spaces after 9,
// 100 or 199, but six after 10 or 99. The expected rows keep that difference, so the spaces in
// them must not be evened out.
TEST_P(LongRouteListing, FirstColumnWidths) {
  const LongRouteCase& c = GetParam();
  const int16_t walked = static_cast<int16_t>(c.stationsWalked);
  // The transfer point moves with the case: it joins the last station walked to the first station
  // of the branch. If it stayed fixed, the extra stop would not count as a transfer and would be
  // numbered.
  auto network = MakeNetwork({LongLine("長線", 200), {"こもれび交通", "支線", {"乗換駅", "奥"}}},
                             {{{1, walked}, {2, 1}}});
  std::vector<Place> stops;
  for (int16_t s = 1; s <= walked; ++s) {
    stops.push_back({1, s});
  }
  if (c.transferAtEnd) {
    stops.push_back({2, 1});
  }

  const RouteDetailView view = Show(*network, stops);
  // No landmark is set, so there is one row per stop. The check has to stop the test on failure,
  // because the loop below indexes the rows without a bounds check.
  ASSERT_EQ(view.rows.size(), stops.size());
  for (const auto& [index, row] : c.rows) {
    EXPECT_EQ(view.rows[static_cast<std::size_t>(index)], row) << "row " << index;
  }
  // The marked stop adds neither a line nor a station: ten stations walked and then the branch
  // still give one line and 10 stations.
  EXPECT_EQ(view.summary, c.summary);
}

// The lengths sit on both sides of each change in the number of digits: 9 and 10, then 99 and 100.
// LongestRoute has 199 walked stations and the transfer, 200 stops in all; the TooDeep case
// further down has 201 refused.
INSTANTIATE_TEST_SUITE_P(Routes, LongRouteListing,
                         ::testing::Values(LongRouteCase{"NumbersUpTo100",
                                                         100,
                                                         false,
                                                         {{8, " 9   こもれび交通  長線  駅9"},
                                                          {9, " 10  こもれび交通  長線  駅10"},
                                                          {98, " 99  こもれび交通  長線  駅99"},
                                                          {99, " 100 こもれび交通  長線  駅100"}},
                                                         "       1    1    100  "},
                                           LongRouteCase{"MarkedLastStopAfter9",
                                                         9,
                                                         true,
                                                         {{8, " 9   こもれび交通  長線  駅9"},
                                                          {9, "     こもれび交通  支線  乗換駅"}},
                                                         "       1    1    9  "},
                                           LongRouteCase{"MarkedLastStopAfter10",
                                                         10,
                                                         true,
                                                         {{9, " 10  こもれび交通  長線  駅10"},
                                                          {10, "      こもれび交通  支線  乗換駅"}},
                                                         "       1    1    10  "},
                                           LongRouteCase{"MarkedLastStopAfter99",
                                                         99,
                                                         true,
                                                         {{98, " 99  こもれび交通  長線  駅99"},
                                                          {99, "      こもれび交通  支線  乗換駅"}},
                                                         "       1    1    99  "},
                                           LongRouteCase{"MarkedLastStopAfter100",
                                                         100,
                                                         true,
                                                         {{99, " 100 こもれび交通  長線  駅100"},
                                                          {100, "     こもれび交通  支線  乗換駅"}},
                                                         "       1    1    100  "},
                                           LongRouteCase{"LongestRoute",
                                                         199,
                                                         true,
                                                         {{0, " 1   こもれび交通  長線  駅1"},
                                                          {198, " 199 こもれび交通  長線  駅199"},
                                                          {199, "     こもれび交通  支線  乗換駅"}},
                                                         "       1    1    199  "}),
                         testing::CaseName());

struct MarkCase {
  const char* name;
  std::vector<Place> stops;
  // One expected value per stop, in riding order: 1 for an end stop whose only neighbour is at the
  // same transfer point, otherwise 0.
  std::vector<int16_t> marks;
};

void PrintTo(const MarkCase& c, std::ostream* os) {
  *os << c.name;
}

class MarkChanges : public ::testing::TestWithParam<MarkCase> {};

// Calls the marking step alone on a table filled by hand, so a wrong mark cannot be confused with
// a fault in rebuilding or in laying out the rows.
TEST_P(MarkChanges, OnlyTheEndsOfTheRouteAreMarked) {
  const MarkCase& c = GetParam();
  auto network = CaseNetwork();
  auto routePath = std::make_unique<RoutePathTable>();
  const auto n = static_cast<int16_t>(c.stops.size());
  // The value 7 is neither of the two marks. A stop of the route that is not written keeps it and
  // fails the comparison, and an entry outside the route that is written loses it and fails the
  // last two checks.
  for (std::size_t i = 0; i < routePath->size(); ++i) {
    (*routePath)[i].ChangeHere = 7;  // left by an earlier route
  }
  // The table counts its stops from 1 and the case's vector from 0, hence the i - 1. Entry 0 is
  // not part of a route.
  for (int16_t i = 1; i <= n; ++i) {
    (*routePath)[i].Line = c.stops[i - 1].Line;
    (*routePath)[i].Station = c.stops[i - 1].Station;
  }

  MarkRouteChanges(n, *network, *routePath);

  std::vector<int16_t> marks;
  for (int16_t i = 1; i <= n; ++i) {
    marks.push_back((*routePath)[i].ChangeHere);
  }
  EXPECT_EQ(marks, c.marks);
  EXPECT_EQ((*routePath)[n + 1].ChangeHere, 7) << "a stop beyond the route";
  EXPECT_EQ((*routePath)[0].ChangeHere, 7) << "entry 0";
}

// TransferInTheMiddle changes at みどり between its second and third stops, but neither end is
// involved, so its marks stay 0. BothStopsAtOnePoint has a single step that is both first and
// last, so both stops are marked.
INSTANTIATE_TEST_SUITE_P(
    Routes, MarkChanges,
    ::testing::Values(
        MarkCase{"NoTransferPoints", {{1, 1}, {2, 2}}, {0, 0}},
        MarkCase{"FirstStepATransfer", {{2, 1}, {1, 3}, {1, 2}}, {1, 0, 0}},
        MarkCase{"LastStepATransfer", {{1, 2}, {1, 3}, {4, 1}}, {0, 0, 1}},
        MarkCase{"BothStopsAtOnePoint", {{1, 3}, {2, 1}}, {1, 1}},
        MarkCase{"TransferInTheMiddle", {{1, 1}, {1, 2}, {3, 1}, {3, 2}}, {0, 0, 0, 0}},
        // Neighbours at two different transfer points are no transfer.
        MarkCase{"EndsAtDifferentPoints", {{1, 2}, {1, 3}, {4, 1}, {4, 2}}, {0, 0, 0, 0}}),
    testing::CaseName());

// The routes begin with the same two stops, so following the wrong chain would show only in the
// length or in the later stops.
TEST(RebuildRoute, EachRowRebuildsItsOwnChain) {
  auto network = SampleNetwork();
  const std::vector<std::vector<Place>> routes = {
      {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}},
      {{1, 1}, {1, 2}, {3, 1}, {3, 2}},
      {{1, 1}, {1, 2}},
  };
  auto search = MakeSearch(routes);
  auto routePath = std::make_unique<RoutePathTable>();

  // The routes run from longest to shortest. After the last one, with two stops, entry 4 still
  // holds 3:2 from the route before it, so a reader of the table must stop at the returned count.
  for (std::size_t k = 0; k < routes.size(); ++k) {
    // The route number counts from 1 here, whereas SelectFoundRoute takes a list row that counts
    // from 0.
    const int16_t n = RebuildRoute(*search, static_cast<int16_t>(k + 1), *routePath);
    // The inner loop uses n to index the expected stops, so a wrong length has to end the test
    // first.
    ASSERT_EQ(n, static_cast<int16_t>(routes[k].size())) << "route " << k + 1;
    for (int16_t j = 1; j <= n; ++j) {
      EXPECT_EQ((*routePath)[j].Line, routes[k][j - 1].Line) << "route " << k + 1 << " stop " << j;
      EXPECT_EQ((*routePath)[j].Station, routes[k][j - 1].Station)
          << "route " << k + 1 << " stop " << j;
    }
  }
  // The shorter route left the longer one's later stops where they were.
  EXPECT_EQ((*routePath)[4].Line, 3);
  EXPECT_EQ((*routePath)[4].Station, 2);
}

// Rows that show no route the search state holds, and chains that leave the tables.
struct NoRouteCase {
  const char* name;
  // A list row counted from 0, where -1 means nothing is selected.
  int row;
  // Replaces the route's depth unless it is 0, which keeps the fixture's value; a depth of 0
  // itself can't be tested this way.
  int16_t depth;
  // Replaces the parent of the route's last record, again unless it is 0.
  int16_t endParent;
};

void PrintTo(const NoRouteCase& c, std::ostream* os) {
  *os << c.name;
}

class NoRoute : public ::testing::TestWithParam<NoRouteCase> {};

// A refused selection has to leave the table as it was, since it still describes the route on
// show. The test fills two stops that differ from the found route, so even a partial rebuild would
// be noticed.
TEST_P(NoRoute, LeavesTheShownRouteAlone) {
  const NoRouteCase& c = GetParam();
  auto network = SampleNetwork();
  auto search = MakeSearch({{{1, 1}, {1, 2}, {1, 3}}});
  // Entry 1 is the route that list row 0 selects.
  FoundRoute& found = search->FoundRoutes[1];
  if (c.depth != 0) {
    found.Depth = c.depth;
  }
  if (c.endParent != 0) {
    search->SearchRecords[found.LastRecord].Parent = c.endParent;
  }
  auto routePath = std::make_unique<RoutePathTable>();
  (*routePath)[1] = {2, 3, 0};
  (*routePath)[2] = {2, 2, 0};

  EXPECT_FALSE(
      SelectFoundRoute(*network, {}, *search, c.row, *routePath, TextLength::kShown).has_value());
  EXPECT_EQ((*routePath)[1].Line, 2);
  EXPECT_EQ((*routePath)[1].Station, 3);
  EXPECT_EQ((*routePath)[2].Station, 2);
}

// The search holds one route, so row 1 is already too far. The last three cases select the valid
// row 0 and damage the route behind it: a depth of 1 is below the two stops a route needs, 201 is
// above the limit, and the parent index lies outside the records.
INSTANTIATE_TEST_SUITE_P(Rows, NoRoute,
                         ::testing::Values(NoRouteCase{"NoSelection", -1, 0, 0},
                                           NoRouteCase{"BeyondTheFoundRoutes", 1, 0, 0},
                                           NoRouteCase{"BeyondTheTable", 10, 0, 0},
                                           NoRouteCase{"SingleStop", 0, 1, 0},
                                           NoRouteCase{"TooDeep", 0, 201, 0},
                                           NoRouteCase{"ParentBeyondTheRecords", 0, 0, -32768}),
                         testing::CaseName());

// The search state keeps line and station numbers only. Names and transfer marks are worked out
// again from the network passed at each selection, so the same found route reads differently after
// another data set is loaded.
TEST(RouteDetail, NamesComeFromTheTablesLoadedAtSelection) {
  auto search = MakeSearch({{{1, 1}, {1, 2}, {2, 1}}});
  auto routePath = std::make_unique<RoutePathTable>();
  auto before = SampleNetwork();
  ASSERT_TRUE(
      SelectFoundRoute(*before, {}, *search, 0, *routePath, TextLength::kShown).has_value());

  // Another data set: other names, and the old route's second stop is now a transfer point
  // with the third.
  auto after = MakeNetwork(
      {{"うみかぜ鉄道", "海岸線", {"いそ", "はま"}}, {"やまなみ電鉄", "山線", {"はま", "みね"}}},
      {{{1, 2}, {2, 1}}});
  // The route table is the one the first selection filled, so marks left from that selection must
  // be overwritten here.
  const auto view = SelectFoundRoute(*after, {}, *search, 0, *routePath, TextLength::kShown);
  ASSERT_TRUE(view.has_value());
  const std::vector<std::string> rows = {" 1   うみかぜ鉄道  海岸線  いそ",
                                         " 2   うみかぜ鉄道  海岸線  はま",
                                         "     やまなみ電鉄  山線  はま"};
  EXPECT_EQ(view->rows, rows);
  // The third stop is now reached by a transfer at the end, so the second operator and its line
  // are not counted and two stations remain.
  EXPECT_EQ(view->summary, "       1    1    2  ");
}

}  // namespace
}  // namespace sorvela
