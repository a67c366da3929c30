// The rows of the line, station and landmark pickers and what a click on each row picks.
#include "core/pickers/picker_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pickers/pickers_fixture.h"

namespace sorvela {
namespace {

using testing::AddLandmark;
using testing::AddLine;
using testing::EmptyNetwork;
using Rows = std::vector<std::string>;

// Runs the row builders and the click functions against one small network, so that what a row
// shows and what its click picks are tested together. The network is filled before each test, with
// stale names left above the counts that must not reach a row. Clicks write into an Endpoints,
// where PickState chooses the side: 1 fills the origin fields and 2 the destination fields. A
// station click takes no line argument, so it depends on the line click made before it.
class PickerRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddLine(*network_, "東日本", "山手線", {"東京", "新宿", "渋谷"});
    AddLine(*network_, "京王", "京王線", {"新宿", "笹塚", "ﾒｲﾀﾞｲﾏｴ"});
    AddLine(*network_, "東日本", "貨物線", {});
    AddLandmark(*network_, "都庁", {{1, 2}, {2, 1}});
    AddLandmark(*network_, " 明治神宮", {{1, 3}});
    // Leftovers above the counts, as a shorter file read after a longer one leaves them.
    network_->Lines[4].OperatorName = "旧";
    network_->Lines[4].StationName[1] = "旧駅";
    network_->Lines[1].StationName[4] = "旧駅";
    network_->Landmarks[3].LandmarkName = "旧名所";
  }
  std::unique_ptr<Network> network_ = EmptyNetwork();
  Endpoints endpoints_;
};

TEST_F(PickerRowsTest, RowsAreInTableOrderWithExactSeparators) {
  EXPECT_EQ(LineRows(*network_, TextLength::kShown),
            (Rows{"東日本  山手線", "京王  京王線", "東日本  貨物線"}));
  EXPECT_EQ(StationRows(*network_, 1, TextLength::kShown), (Rows{"東京", "新宿", "渋谷"}));
  EXPECT_EQ(StationRows(*network_, 2, TextLength::kShown), (Rows{"新宿", "笹塚", "ﾒｲﾀﾞｲﾏｴ"}));
  EXPECT_EQ(StationRows(*network_, 3, TextLength::kShown), Rows{});
  EXPECT_EQ(LandmarkRows(*network_, TextLength::kShown), (Rows{" 都庁", "  明治神宮"}));
}

TEST(PickerRows, AnEmptyNetworkHasNoRows) {
  const auto network = EmptyNetwork();
  EXPECT_EQ(LineRows(*network, TextLength::kShown), Rows{});
  EXPECT_EQ(StationRows(*network, 0, TextLength::kShown), Rows{});
  EXPECT_EQ(LandmarkRows(*network, TextLength::kShown), Rows{});
}

struct StationClickCase {
  int lineRow;
  int stationRow;
  int16_t line;
  int16_t station;
  std::string caption;
};

// Row r picks entry r + 1, and the station keeps the line it was picked from: 新宿 is station
// 2 of line 1 and station 1 of line 2.
TEST_F(PickerRowsTest, ARowPicksTheEntryAfterItsNumber) {
  const std::vector<StationClickCase> cases = {
      {0, 0, 1, 1, "東日本  山手線  東京"},  {0, 1, 1, 2, "東日本  山手線  新宿"},
      {0, 2, 1, 3, "東日本  山手線  渋谷"},  {1, 0, 2, 1, "京王  京王線  新宿"},
      {1, 2, 2, 3, "京王  京王線  ﾒｲﾀﾞｲﾏｴ"},
  };
  for (const StationClickCase& c : cases) {
    // A fresh Endpoints for each case keeps the line selected by the previous case from hiding a
    // line click that did nothing.
    Endpoints endpoints;
    endpoints.PickState = 1;
    ASSERT_TRUE(ClickLineRow(endpoints, *network_, c.lineRow));
    EXPECT_EQ(endpoints.SelectedLine, c.line);
    const auto shown = ClickStationRow(endpoints, *network_, c.stationRow);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->caption, c.caption);
    EXPECT_EQ(endpoints.SelectedStation, c.station);
    // A single station goes into slot 1 of the candidate arrays, as slot 0 is not used.
    EXPECT_EQ(endpoints.OriginLine[1], c.line) << c.caption;
    EXPECT_EQ(endpoints.OriginStation[1], c.station) << c.caption;
  }
}

TEST_F(PickerRowsTest, TheNextLineClickReplacesTheStationRows) {
  endpoints_.PickState = 2;
  EXPECT_EQ(ClickLineRow(endpoints_, *network_, 0), (Rows{"東京", "新宿", "渋谷"}));
  EXPECT_EQ(ClickLineRow(endpoints_, *network_, 1), (Rows{"新宿", "笹塚", "ﾒｲﾀﾞｲﾏｴ"}));
  ClickStationRow(endpoints_, *network_, 1);
  EXPECT_EQ(endpoints_.DestLine[1], 2);
  EXPECT_EQ(endpoints_.DestStation[1], 2);
  // The line without stations gives a list that is present but empty, unlike row -1, which gives
  // no value at all.
  EXPECT_EQ(ClickLineRow(endpoints_, *network_, 2), Rows{});
}

TEST_F(PickerRowsTest, ALandmarkRowPicksTheBareName) {
  endpoints_.PickState = 1;
  const auto shown = ClickLandmarkRow(endpoints_, *network_, 1);
  // The row shows two spaces before 明治神宮, one added by the list and one belonging to the name; the
  // caption drops only the added one.
  EXPECT_EQ(shown, (EndpointCaption{Endpoint::kOrigin, " 明治神宮"}));
  EXPECT_EQ(endpoints_.OriginLandmark, 2);
  EXPECT_EQ(endpoints_.OriginLine[1], 1);
  EXPECT_EQ(endpoints_.OriginStation[1], 3);

  endpoints_.PickState = 2;
  EXPECT_EQ(ClickLandmarkRow(endpoints_, *network_, 0)->caption, "都庁");
  EXPECT_EQ(endpoints_.DestLandmark, 1);
  EXPECT_EQ(endpoints_.DestLine[2], 2);
  EXPECT_EQ(endpoints_.DestStation[2], 1);
}

TEST_F(PickerRowsTest, NoSelectionPicksNothing) {
  endpoints_.PickState = 1;
  EXPECT_FALSE(ClickLineRow(endpoints_, *network_, -1));
  EXPECT_FALSE(ClickStationRow(endpoints_, *network_, -1));
  EXPECT_FALSE(ClickLandmarkRow(endpoints_, *network_, -1));
  // Real entries start at 1, so 0 in these fields means that nothing was picked.
  EXPECT_EQ(endpoints_.SelectedLine, 0);
  EXPECT_EQ(endpoints_.SelectedStation, 0);
  EXPECT_EQ(endpoints_.OriginLine[1], 0);
  EXPECT_EQ(endpoints_.OriginLandmark, 0);
}

}  // namespace
}  // namespace sorvela
