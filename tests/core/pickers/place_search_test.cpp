// The place-name search: the match rule, the rows, the 200-hit table and picking a hit.
#include "core/pickers/place_search.h"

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

// Records the codes the search reports.
struct ReportLog {
  std::vector<int16_t> codes;
  OverflowReporter Reporter() {
    return [this](int16_t code) { codes.push_back(code); };
  }
};

class PlaceSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddLine(*network_, "東日本", "山手線", {"東京", "新宿", "原宿", "ﾄｳｷｮｳ"});
    AddLine(*network_, "東日本", "中央線", {"新宿", "東京湾", "ＡＢ", "とうきょう"});
    AddLine(*network_, "臨海", "りんかい線", {"新東京", "AB", "ab", "国際 展示場"});
    AddLandmark(*network_, "東京タワー", {{1, 1}});
    AddLandmark(*network_, "トウキョウ", {{1, 4}});
    AddLandmark(*network_, "新宿御苑", {{1, 2}, {2, 1}});
    // A leftover above the count is never searched.
    network_->Lines[4].StationName[1] = "東京";
    network_->Lines[4].StationCount = 1;
  }
  PlaceSearchOutcome Search(std::string_view text) {
    return SearchPlaceNames(places_, *network_, text, log_.Reporter());
  }
  std::unique_ptr<Network> network_ = EmptyNetwork();
  PlaceHitTable places_;
  Endpoints endpoints_;
  ReportLog log_;
};

struct MatchCase {
  std::string text;
  Rows rows;
};

TEST_F(PlaceSearchTest, FindsTheTextAnywhereComparedExactly) {
  const std::vector<MatchCase> cases = {
      // Stations by line and by station, then landmarks; longer names that contain the text too.
      {"東京",
       {"東日本  山手線  東京", "東日本  中央線  東京湾", "臨海  りんかい線  新東京",
        "東京タワー"}},
      // A station on two lines is a hit on each; a landmark with the text follows them.
      {"新宿", {"東日本  山手線  新宿", "東日本  中央線  新宿", "新宿御苑"}},
      {"宿", {"東日本  山手線  新宿", "東日本  山手線  原宿", "東日本  中央線  新宿", "新宿御苑"}},
      // No folding of width, case or kana.
      {"AB", {"臨海  りんかい線  AB"}},
      {"ＡＢ", {"東日本  中央線  ＡＢ"}},
      {"ab", {"臨海  りんかい線  ab"}},
      {"ﾄｳｷｮｳ", {"東日本  山手線  ﾄｳｷｮｳ"}},
      {"トウキョウ", {"トウキョウ"}},
      {"とうきょう", {"東日本  中央線  とうきょう"}},
      // Spaces count like any other character; an empty text searches for one.
      {"", {"臨海  りんかい線  国際 展示場"}},
      {" ", {"臨海  りんかい線  国際 展示場"}},
      {" 東京", {" ありません "}},
      {"東京 ", {" ありません "}},
      {"東京タワー展望台", {" ありません "}},
  };
  for (const MatchCase& c : cases) {
    const PlaceSearchOutcome outcome = Search(c.text);
    EXPECT_FALSE(outcome.overflowed) << c.text;
    EXPECT_EQ(outcome.rows, c.rows) << "text \"" << c.text << "\"";
  }
  EXPECT_TRUE(log_.codes.empty());
}

TEST_F(PlaceSearchTest, HitsRecordWhatEachRowPicks) {
  places_.PlaceHits[1].HitName = "前の名前";
  Search("新宿");
  ASSERT_EQ(places_.PlaceHitCount, 3);
  const PlaceHitRecord& first = places_.PlaceHits[1];
  EXPECT_EQ(first.HitKind, kStationHit);
  EXPECT_EQ(first.HitLineIndex, 1);
  EXPECT_EQ(first.HitStationIndex, 2);
  EXPECT_EQ(first.HitName, "前の名前") << "a station hit leaves the name as it was";
  const PlaceHitRecord& third = places_.PlaceHits[3];
  EXPECT_EQ(third.HitKind, kLandmarkHit);
  EXPECT_EQ(third.HitLandmarkIndex, 3);
  EXPECT_EQ(third.HitName, "新宿御苑");
}

TEST_F(PlaceSearchTest, ARowPicksItsHit) {
  Search("新宿");
  endpoints_.PickState = 1;
  EXPECT_EQ(ClickPlaceHitRow(endpoints_, *network_, places_, 1),
            (EndpointCaption{Endpoint::kOrigin, "東日本  中央線  新宿"}));
  EXPECT_EQ(endpoints_.OriginLine[1], 2);
  EXPECT_EQ(endpoints_.OriginStation[1], 1);
  EXPECT_EQ(endpoints_.OriginLandmark, 0);

  endpoints_.PickState = 2;
  EXPECT_EQ(ClickPlaceHitRow(endpoints_, *network_, places_, 2),
            (EndpointCaption{Endpoint::kDestination, "新宿御苑"}));
  EXPECT_EQ(endpoints_.DestLandmark, 3);
  EXPECT_EQ(endpoints_.DestLine[2], 2);
  EXPECT_EQ(endpoints_.DestStation[2], 1);
}

TEST_F(PlaceSearchTest, TheNoneRowPicksNothing) {
  Search("新宿");
  const PlaceSearchOutcome outcome = Search("渋谷");
  EXPECT_EQ(outcome.rows, (Rows{" ありません "}));
  EXPECT_EQ(places_.PlaceHitCount, 0);
  endpoints_.PickState = 1;
  EXPECT_EQ(ClickPlaceHitRow(endpoints_, *network_, places_, 0), std::nullopt);
  EXPECT_EQ(endpoints_.OriginLine[1], 0);
  EXPECT_EQ(endpoints_.OriginLandmark, 0);
}

TEST_F(PlaceSearchTest, ACompletedSearchReplacesThePreviousRows) {
  Search("宿");
  const PlaceSearchOutcome outcome = Search("原");
  EXPECT_EQ(outcome.rows, (Rows{"東日本  山手線  原宿"}));
  EXPECT_EQ(places_.PlaceHitCount, 1);
  EXPECT_EQ(PlaceHitRows(places_, *network_), outcome.rows);
  endpoints_.PickState = 1;
  EXPECT_EQ(ClickPlaceHitRow(endpoints_, *network_, places_, 1), std::nullopt);
}

// A network of `stations` station names and `landmarks` landmark names that all contain 駅,
// spread over lines of 150 stations, after one station and one landmark without it.
std::unique_ptr<Network> NetworkWithMatches(int stations, int landmarks) {
  auto network = EmptyNetwork();
  AddLine(*network, "私鉄", "本線", {"始発", "東京"});
  AddLandmark(*network, "東京タワー", {{1, 2}});
  std::vector<std::string> names;
  for (int i = 1; i <= stations; ++i) {
    names.push_back("駅" + std::to_string(i));
    if (names.size() == 150 || i == stations) {
      AddLine(*network, "私鉄", "支線", names);
      names.clear();
    }
  }
  for (int i = 1; i <= landmarks; ++i) {
    AddLandmark(*network, "駅前" + std::to_string(i), {{1, 1}});
  }
  return network;
}

struct CapacityCase {
  int stations;
  int landmarks;
  bool overflows;
};

// The table holds 200 hits, stations and landmarks together; a 201st reports code 6 and the
// previous hits and rows stay whole, so every row still picks what it shows.
TEST(PlaceSearchCapacity, TheTwoHundredAndFirstHitReportsAndKeepsThePreviousHits) {
  const std::vector<CapacityCase> cases = {
      {200, 0, false}, {199, 1, false}, {1, 199, false}, {120, 80, false},
      {201, 0, true},  {200, 1, true},  {150, 51, true}, {2, 199, true},
  };
  for (const CapacityCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.stations) + " stations, " + std::to_string(c.landmarks) +
                 " landmarks");
    const auto network = NetworkWithMatches(c.stations, c.landmarks);
    PlaceHitTable places;
    ReportLog log;
    const Rows before = SearchPlaceNames(places, *network, "東京", log.Reporter()).rows;
    ASSERT_EQ(before, (Rows{"私鉄  本線  東京", "東京タワー"}));

    const PlaceSearchOutcome outcome = SearchPlaceNames(places, *network, "駅", log.Reporter());
    EXPECT_EQ(outcome.overflowed, c.overflows);
    if (c.overflows) {
      EXPECT_EQ(log.codes, (std::vector<int16_t>{6}));
      EXPECT_TRUE(outcome.rows.empty());
      EXPECT_EQ(PlaceHitRows(places, *network), before);
      Endpoints endpoints;
      endpoints.PickState = 1;
      EXPECT_EQ(ClickPlaceHitRow(endpoints, *network, places, 0)->caption, before[0]);
      EXPECT_EQ(endpoints.OriginLine[1], 1);
      EXPECT_EQ(endpoints.OriginStation[1], 2);
      EXPECT_EQ(ClickPlaceHitRow(endpoints, *network, places, 1)->caption, before[1]);
      EXPECT_EQ(endpoints.OriginLandmark, 1);
    } else {
      EXPECT_TRUE(log.codes.empty());
      ASSERT_EQ(outcome.rows.size(), 200u);
      EXPECT_EQ(places.PlaceHitCount, 200);
      if (c.stations > 0) {
        EXPECT_EQ(outcome.rows.front(), "私鉄  支線  駅1");
      }
      if (c.landmarks > 0) {
        EXPECT_EQ(outcome.rows.back(), "駅前" + std::to_string(c.landmarks));
      }
    }
  }
}

TEST(PlaceSearchCapacity, AnOverflowBeforeAnySearchLeavesNoHits) {
  const auto network = NetworkWithMatches(201, 0);
  PlaceHitTable places;
  ReportLog log;
  EXPECT_TRUE(SearchPlaceNames(places, *network, "駅", log.Reporter()).overflowed);
  EXPECT_EQ(places.PlaceHitCount, 0);
  EXPECT_EQ(places.PlaceHits[1].HitKind, kNoHit);
  Endpoints endpoints;
  endpoints.PickState = 1;
  EXPECT_EQ(ClickPlaceHitRow(endpoints, *network, places, 0), std::nullopt);
}

}  // namespace
}  // namespace sorvela
