// Which endpoint a pick sets, the frame colours that show it, and the picks themselves.
#include "core/pickers/endpoint_picking.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/pickers/pickers_fixture.h"

namespace sorvela {
namespace {

using testing::AddLandmark;
using testing::AddLine;
using testing::EmptyNetwork;
using Pairs = std::vector<std::pair<int16_t, int16_t>>;
// Origin and destination are picked in turn, steered by PickState: 1 selects the origin, 2 the
// destination, and other values neither. AdvancePickState and ClickEndpointLabel move that state
// and return the colours of both frames, origin first. PickStation and PickLandmark only read it
// and write into the candidate tables of Endpoints, so a test sets the state before it picks. The
// tables are never cleared between picks, and several tests check which older entries remain.
constexpr FrameColour kRed = FrameColour::kRedCaption;
constexpr FrameColour kCyan = FrameColour::kCyanCaption;
constexpr FrameColour kGreen = FrameColour::kGreenCaption;
constexpr FrameColour kSame = FrameColour::kUnchanged;

// Entries from..to of one endpoint's candidate tables, as (line, station) pairs.
Pairs Entries(const Table<int16_t, kMaxCandidates>& lines,
              const Table<int16_t, kMaxCandidates>& stations, int16_t from, int16_t to) {
  // Both bounds are included and entries count from 1. The range is read as it stands, whether or
  // not a pick still uses those entries, which is how the tests can see leftovers.
  Pairs entries;
  for (int16_t i = from; i <= to; ++i) {
    entries.emplace_back(lines[static_cast<std::size_t>(i)], stations[static_cast<std::size_t>(i)]);
  }
  return entries;
}

Pairs OriginEntries(const Endpoints& endpoints, int16_t from, int16_t to) {
  return Entries(endpoints.OriginLine, endpoints.OriginStation, from, to);
}

Pairs DestEntries(const Endpoints& endpoints, int16_t from, int16_t to) {
  return Entries(endpoints.DestLine, endpoints.DestStation, from, to);
}

// Three lines and three landmarks; 新宿 lies on two lines.
class PickingTest : public ::testing::Test {
 protected:
  // Access stations are (line, station) pairs counted from 1, so {1, 5} and {3, 3} are 上野 on two
  // lines. The {0, 0} of the second landmark names no station but still counts as an access entry,
  // and a pick copies it like the others.
  void SetUp() override {
    AddLine(*network_, "東日本", "山手線", {"東京", "新宿", "渋谷", "池袋", "上野"});
    AddLine(*network_, "東日本", "中央線", {"東京", "新宿", "中野"});
    AddLine(*network_, "東京ﾒﾄﾛ", "銀座線", {"渋谷", "銀座", "上野"});
    AddLandmark(*network_, "東京タワー", {{1, 1}, {2, 1}, {3, 2}, {1, 3}, {3, 1}});
    AddLandmark(*network_, "上野公園", {{1, 5}, {3, 3}, {0, 0}});
    AddLandmark(*network_, "中野サンプラザ", {{2, 3}});
  }
  std::unique_ptr<Network> network_ = EmptyNetwork();
  Endpoints endpoints_;
};

struct AdvanceCase {
  int16_t before;
  int16_t after;
  FrameColours colours;
};

TEST(AdvancePickState, FollowsTheStateTable) {
  // From 0 the first step selects the origin and leaves the destination's frame alone, as no
  // destination was active before. After that the selected frame is red and the other goes back to
  // its own colour, cyan for the origin and green for the destination. States outside 0 to 2
  // change nothing.
  const std::vector<AdvanceCase> cases = {
      {0, 1, {kRed, kSame}},  {1, 2, {kCyan, kRed}},    {2, 1, {kRed, kGreen}},
      {3, 3, {kSame, kSame}}, {-1, -1, {kSame, kSame}},
  };
  for (const AdvanceCase& c : cases) {
    Endpoints endpoints;
    endpoints.PickState = c.before;
    EXPECT_EQ(AdvancePickState(endpoints), c.colours) << c.before;
    EXPECT_EQ(endpoints.PickState, c.after) << c.before;
  }
}

TEST(AdvancePickState, AlternatesOriginAndDestinationFromTheStart) {
  Endpoints endpoints;
  std::vector<int16_t> states;
  for (int press = 0; press < 5; ++press) {
    AdvancePickState(endpoints);
    states.push_back(endpoints.PickState);
  }
  EXPECT_EQ(states, (std::vector<int16_t>{1, 2, 1, 2, 1}));
}

struct LabelCase {
  int16_t before;
  Endpoint endpoint;
  int16_t after;
  FrameColours colours;
};

TEST(ClickEndpointLabel, SetsThePickStateDirectly) {
  // Unlike an advance, a click gives the same result from every earlier state. From 0 it also
  // colours the destination frame green, where an advance leaves it unchanged.
  const std::vector<LabelCase> cases = {
      {0, Endpoint::kOrigin, 1, {kRed, kGreen}},     {2, Endpoint::kOrigin, 1, {kRed, kGreen}},
      {1, Endpoint::kOrigin, 1, {kRed, kGreen}},     {0, Endpoint::kDestination, 2, {kCyan, kRed}},
      {1, Endpoint::kDestination, 2, {kCyan, kRed}}, {2, Endpoint::kDestination, 2, {kCyan, kRed}},
  };
  for (const LabelCase& c : cases) {
    Endpoints endpoints;
    endpoints.PickState = c.before;
    EXPECT_EQ(ClickEndpointLabel(endpoints, c.endpoint), c.colours) << c.before;
    EXPECT_EQ(endpoints.PickState, c.after) << c.before;
  }
}

TEST(ClickEndpointLabel, ThenAnOpenerTogglesToTheOtherEndpoint) {
  Endpoints endpoints;
  endpoints.PickState = 2;
  // The click moves the state from 2 to 1, and the advance after it moves on to 2, so the next
  // pick sets the destination although the origin's label was clicked.
  ClickEndpointLabel(endpoints, Endpoint::kOrigin);
  EXPECT_EQ(AdvancePickState(endpoints), (FrameColours{kCyan, kRed}));
  EXPECT_EQ(endpoints.PickState, 2);
}

TEST(RgbOf, GivesTheThreeFrameColours) {
  EXPECT_EQ(RgbOf(kRed), (Rgb{255, 0, 0}));
  EXPECT_EQ(RgbOf(kCyan), (Rgb{0, 255, 255}));
  EXPECT_EQ(RgbOf(kGreen), (Rgb{0, 255, 0}));
  // kUnchanged has no colour value, which tells the caller to leave the frame as it is.
  EXPECT_EQ(RgbOf(kSame), std::nullopt);
  EXPECT_EQ(kLoadedFrameColours, (FrameColours{kCyan, kGreen}));
}

TEST_F(PickingTest, StationTextJoinsTheNamesWithTwoSpaces) {
  EXPECT_EQ(StationText(*network_, 1, 2, TextLength::kShown), "東日本  山手線  新宿");
  EXPECT_EQ(StationText(*network_, 3, 1, TextLength::kShown), "東京ﾒﾄﾛ  銀座線  渋谷");
  // Numbers without a line or station give empty names, but both separators of two spaces remain,
  // hence four spaces.
  EXPECT_EQ(StationText(*network_, 0, 0, TextLength::kShown), "    ");
  EXPECT_EQ(StationText(*network_, -1, 600, TextLength::kShown), "    ");
}

struct StationPickCase {
  int16_t pickState;
  std::optional<EndpointCaption> shown;
  Pairs origin;  // entry 1
  Pairs dest;    // entry 1
};

TEST_F(PickingTest, PickStationSetsTheEndpointThePickStateSelects) {
  const std::vector<StationPickCase> cases = {
      {1, EndpointCaption{Endpoint::kOrigin, "東日本  中央線  中野"}, {{2, 3}}, {{0, 0}}},
      {2, EndpointCaption{Endpoint::kDestination, "東日本  中央線  中野"}, {{0, 0}}, {{2, 3}}},
      {0, std::nullopt, {{0, 0}}, {{0, 0}}},
      {3, std::nullopt, {{0, 0}}, {{0, 0}}},
  };
  for (const StationPickCase& c : cases) {
    // A new object for each row, so that no entry written by an earlier row can pass for a result
    // of this one.
    Endpoints endpoints;
    endpoints.PickState = c.pickState;
    EXPECT_EQ(PickStation(endpoints, *network_, 2, 3), c.shown) << c.pickState;
    EXPECT_EQ(OriginEntries(endpoints, 1, 1), c.origin) << c.pickState;
    EXPECT_EQ(DestEntries(endpoints, 1, 1), c.dest) << c.pickState;
    EXPECT_EQ(endpoints.PickState, c.pickState) << "a pick never moves the state";
  }
}

TEST_F(PickingTest, TwoStationPicksInARowKeepTheSecond) {
  endpoints_.PickState = 1;
  PickStation(endpoints_, *network_, 1, 1);
  const auto shown = PickStation(endpoints_, *network_, 3, 2);
  EXPECT_EQ(shown->caption, "東京ﾒﾄﾛ  銀座線  銀座");
  // The second pick goes to the same endpoint, because picking does not advance the state.
  EXPECT_EQ(OriginEntries(endpoints_, 1, 1), (Pairs{{3, 2}}));
  EXPECT_EQ(endpoints_.OriginLandmark, 0);
}

TEST_F(PickingTest, PickLandmarkSetsTheEndpointAndItsAccessStations) {
  endpoints_.PickState = 2;
  const auto shown = PickLandmark(endpoints_, *network_, 1, "東京タワー");
  EXPECT_EQ(shown, (EndpointCaption{Endpoint::kDestination, "東京タワー"}));
  EXPECT_EQ(endpoints_.DestLandmark, 1);
  // The access stations are copied into the candidate entries in the landmark's own order,
  // starting at entry 1.
  EXPECT_EQ(DestEntries(endpoints_, 1, 5), (Pairs{{1, 1}, {2, 1}, {3, 2}, {1, 3}, {3, 1}}));
  EXPECT_EQ(endpoints_.OriginLandmark, 0);
  EXPECT_EQ(OriginEntries(endpoints_, 1, 1), (Pairs{{0, 0}}));
}

TEST_F(PickingTest, PickLandmarkWithPickStateZeroOnlyRefills) {
  endpoints_.OriginLandmark = 2;  // as if picked before; its entries were overwritten since
  // With state 0 the landmark passed in is not recorded, but both ends are still refilled from the
  // landmarks they already hold. The origin holds landmark 2, so this 9 is replaced by the 1 of
  // {1, 5}. The destination holds none and stays empty.
  endpoints_.OriginLine[1] = 9;
  const auto shown = PickLandmark(endpoints_, *network_, 1, "東京タワー");
  EXPECT_EQ(shown, std::nullopt);
  EXPECT_EQ(endpoints_.OriginLandmark, 2);
  EXPECT_EQ(endpoints_.DestLandmark, 0);
  EXPECT_EQ(OriginEntries(endpoints_, 1, 3), (Pairs{{1, 5}, {3, 3}, {0, 0}}));
  EXPECT_EQ(DestEntries(endpoints_, 1, 1), (Pairs{{0, 0}}));
}

TEST_F(PickingTest, StationAfterLandmarkLeavesTheOlderEntriesUnread) {
  endpoints_.PickState = 1;
  PickLandmark(endpoints_, *network_, 1, "東京タワー");
  PickStation(endpoints_, *network_, 2, 2);
  EXPECT_EQ(endpoints_.OriginLandmark, 0);
  // The station pick writes entry 1 alone; entries 2 to 5 are still those of landmark 1.
  // OriginLandmark being 0 is what marks the origin as a single station.
  EXPECT_EQ(OriginEntries(endpoints_, 1, 5), (Pairs{{2, 2}, {2, 1}, {3, 2}, {1, 3}, {3, 1}}));

  // And back to a landmark: its access stations fill entries 1..AccessCount again.
  PickLandmark(endpoints_, *network_, 2, "上野公園");
  EXPECT_EQ(endpoints_.OriginLandmark, 2);
  // Landmark 2 has three access entries, the {0, 0} included, so entries 4 and 5 remain from the
  // first pick.
  EXPECT_EQ(OriginEntries(endpoints_, 1, 5), (Pairs{{1, 5}, {3, 3}, {0, 0}, {1, 3}, {3, 1}}));
}

TEST_F(PickingTest, StationPickLeavesEntriesTwoToTenUntouched) {
  for (int16_t i = 2; i <= kMaxCandidates; ++i) {
    // Every entry gets a value of its own, such as 102 and 202 for entry 2, so that a cleared or
    // shifted entry would show.
    endpoints_.DestLine[static_cast<std::size_t>(i)] = static_cast<int16_t>(100 + i);
    endpoints_.DestStation[static_cast<std::size_t>(i)] = static_cast<int16_t>(200 + i);
  }
  const Pairs before = DestEntries(endpoints_, 2, kMaxCandidates);
  endpoints_.PickState = 2;
  PickStation(endpoints_, *network_, 1, 4);
  EXPECT_EQ(DestEntries(endpoints_, 1, 1), (Pairs{{1, 4}}));
  EXPECT_EQ(DestEntries(endpoints_, 2, kMaxCandidates), before);
}

TEST_F(PickingTest, SmallerLandmarkAfterLargerOverwritesOnlyItsOwnCount) {
  endpoints_.PickState = 1;
  PickLandmark(endpoints_, *network_, 1, "東京タワー");
  PickLandmark(endpoints_, *network_, 3, "中野サンプラザ");
  // The third landmark has one access station, so just entry 1 changes. Whoever reads the
  // candidates must take the count from the current landmark, not from the filled entries.
  EXPECT_EQ(OriginEntries(endpoints_, 1, 5), (Pairs{{2, 3}, {2, 1}, {3, 2}, {1, 3}, {3, 1}}));
  EXPECT_EQ(endpoints_.OriginLandmark, 3);
}

TEST_F(PickingTest, DestinationLandmarkRefillsTheOriginLandmarkToo) {
  endpoints_.PickState = 1;
  PickLandmark(endpoints_, *network_, 1, "東京タワー");
  // The 42 is gone after the next landmark pick, although that pick is for the destination: a
  // landmark pick refills every endpoint that holds a landmark.
  endpoints_.OriginStation[2] = 42;  // something disturbed the origin's entries
  endpoints_.PickState = 2;
  PickLandmark(endpoints_, *network_, 2, "上野公園");
  EXPECT_EQ(OriginEntries(endpoints_, 1, 5), (Pairs{{1, 1}, {2, 1}, {3, 2}, {1, 3}, {3, 1}}));
  EXPECT_EQ(DestEntries(endpoints_, 1, 3), (Pairs{{1, 5}, {3, 3}, {0, 0}}));
}

TEST_F(PickingTest, SameLandmarkAtBothEndsGivesEqualCandidates) {
  endpoints_.PickState = 1;
  PickLandmark(endpoints_, *network_, 1, "東京タワー");
  // Moves the state from 1 to 2, so the second pick sets the destination and leaves the origin's
  // landmark in place.
  AdvancePickState(endpoints_);
  PickLandmark(endpoints_, *network_, 1, "東京タワー");
  EXPECT_EQ(endpoints_.OriginLandmark, 1);
  EXPECT_EQ(endpoints_.DestLandmark, 1);
  EXPECT_EQ(OriginEntries(endpoints_, 1, 5), DestEntries(endpoints_, 1, 5));
}

}  // namespace
}  // namespace sorvela
