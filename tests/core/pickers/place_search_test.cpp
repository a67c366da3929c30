// The place-name search: the match rule, the rows, the 200-hit table and picking a hit.
#include "core/pickers/place_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
    return SearchPlaceNames(places_, *network_, text, log_.Reporter(), TextLength::kShown);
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
  EXPECT_EQ(PlaceHitRows(places_, *network_, TextLength::kShown), (Rows{"東日本  山手線  原宿"}));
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
    const Rows before =
        SearchPlaceNames(places, *network, "東京", log.Reporter(), TextLength::kShown).rows;
    ASSERT_EQ(before, (Rows{"私鉄  本線  東京", "東京タワー"}));

    const PlaceSearchOutcome outcome =
        SearchPlaceNames(places, *network, "駅", log.Reporter(), TextLength::kShown);
    EXPECT_EQ(outcome.overflowed, c.overflows);
    if (c.overflows) {
      EXPECT_EQ(log.codes, (std::vector<int16_t>{6}));
      EXPECT_TRUE(outcome.rows.empty());
      EXPECT_EQ(PlaceHitRows(places, *network, TextLength::kShown), before);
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
  EXPECT_TRUE(
      SearchPlaceNames(places, *network, "駅", log.Reporter(), TextLength::kShown).overflowed);
  EXPECT_EQ(places.PlaceHitCount, 0);
  EXPECT_EQ(places.PlaceHits[1].HitKind, kNoHit);
  Endpoints endpoints;
  endpoints.PickState = 1;
  EXPECT_EQ(ClickPlaceHitRow(endpoints, *network, places, 0), std::nullopt);
}

// The hits of the plain rule, name by name: the rows the search must show, or nullopt when there
// are more than 200.
std::optional<Rows> ExpectedRows(const Network& network, std::string_view text) {
  Rows rows;
  for (int16_t i = 1; i <= network.LineCount; ++i) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(i)];
    for (int16_t j = 1; j <= line.StationCount; ++j) {
      if (std::string_view(line.StationName[static_cast<std::size_t>(j)]).find(text) !=
          std::string_view::npos) {
        rows.push_back(StationText(network, i, j, TextLength::kShown));
      }
    }
  }
  for (int16_t i = 1; i <= network.LandmarkCount; ++i) {
    if (network.Landmarks[static_cast<std::size_t>(i)].LandmarkName.view().find(text) !=
        std::string::npos) {
      rows.push_back(network.Landmarks[static_cast<std::size_t>(i)].LandmarkName);
    }
  }
  if (rows.size() > 200) {
    return std::nullopt;
  }
  return rows.empty() ? Rows{" ありません "} : rows;
}

// Names read from a file lie end to end and are searched as runs of text; names written later,
// emptied or out of order break the runs. Whichever way they lie, the hits are the plain rule's,
// and a match across the end of one name into the next is none.
TEST(PlaceSearchRuns, SameHitsHoweverTheNamesLie) {
  const std::vector<std::string> pool = {"東", "京", "都", "庁", "前", "ｱ", "a", " "};
  uint32_t seed = 7;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 16;
  };
  const auto randomName = [&] {
    std::string name;
    for (uint32_t k = 0, length = 1 + next() % 3; k < length; ++k) {
      name += pool[next() % pool.size()];
    }
    return name;
  };
  auto network = EmptyNetwork();
  for (int l = 0; l < 30; ++l) {
    std::vector<std::string> names;
    for (uint32_t s = 0, count = next() % 40; s < count; ++s) {
      names.push_back(randomName());
    }
    AddLine(*network, "鉄道", "線" + std::to_string(l), names);
  }
  AddLandmark(*network, "東京都庁", {{1, 1}});
  const std::vector<std::string> texts = {"東京", "京都", "都庁前",     "前東", "ｱa",
                                          "a ",   "庁庁", "東京都庁前", "ｱ",    "京"};
  const auto check = [&](const char* how) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(std::string(how) + ", text \"" + text + "\"");
      PlaceHitTable places;
      const PlaceSearchOutcome outcome =
          SearchPlaceNames(places, *network, text, nullptr, TextLength::kShown);
      const std::optional<Rows> expected = ExpectedRows(*network, text);
      EXPECT_EQ(outcome.overflowed, !expected.has_value());
      if (expected) {
        EXPECT_EQ(outcome.rows, *expected);
      }
    }
  };
  check("as stored one after another");
  for (int16_t l = 1; l <= network->LineCount; ++l) {
    LineRecord& line = network->Lines[static_cast<std::size_t>(l)];
    for (int16_t s = line.StationCount; s >= 1; s -= 3) {
      line.StationName[static_cast<std::size_t>(s)] = randomName();  // stored last, backwards
    }
    for (int16_t s = 2; s <= line.StationCount; s += 5) {
      line.StationName[static_cast<std::size_t>(s)].clear();
    }
  }
  check("rewritten out of order, some emptied");
}

}  // namespace
}  // namespace sorvela
