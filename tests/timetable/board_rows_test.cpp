// A station's departures of one service day and a ride onward from one, and a journey stop by
// stop as the windows list it, on small inline timetables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "timetable/departures.h"
#include "timetable/feed_builder.h"
#include "timetable/journey_rows.h"
#include "timetable/journey_search.h"

namespace sorvela::timetable {
namespace {

using testing::FeedBuilder;
using testing::StopIndex;

constexpr std::chrono::sys_days kMonday{std::chrono::year(2027) / 1 / 4};

std::vector<std::string> Texts(const std::vector<JourneyRow>& rows) {
  std::vector<std::string> texts;
  for (const JourneyRow& row : rows) {
    texts.push_back(row.text);
  }
  return texts;
}

// The day's first and last leave out the day before's runs past midnight and a stop where
// boarding is not allowed; the last may be past 24:00.
TEST(DayDepartures, AreOfTheDatesOwnServices) {
  FeedBuilder feed(0x01);  // the usual service on Mondays
  const int32_t a = feed.Stop("A", "甲", 35.0, 139.0);
  const int32_t b = feed.Stop("B", "乙", 35.1, 139.0);
  const int32_t c = feed.Stop("C", "丙", 35.2, 139.0);
  const int32_t daily = feed.Service("daily", 0x7F, 20270101, 20271231);
  feed.Trip("night", daily, {{a, "24:50"}, {b, "25:00"}});  // Sunday's runs at 00:50 Monday
  feed.Trip("early", feed.usual, {{a, "05:00"}, {b, "05:10"}, {c, "05:20"}}, "各停", "丙行");
  feed.Trip("no boarding", feed.usual, {{a, "04:00", "", 1}, {b, "04:10"}});
  // Every ten minutes from 06:00 while before 23:55, leaving D five minutes after its start.
  const int32_t d = feed.Stop("D", "丁", 35.3, 139.0);
  const int32_t loop = feed.Trip("loop", feed.usual, {{a, "06:00"}, {d, "06:05"}, {b, "06:20"}});
  feed.Frequency(loop, "06:00", "23:55", 600);
  const Timetable table = testing::Encoded(feed.input);
  const std::vector<uint32_t> stops = {StopIndex(table, "B"), StopIndex(table, "A")};

  const DayDepartures day = FirstAndLastDepartures(table, stops, kMonday);
  ASSERT_TRUE(day.first && day.last);
  EXPECT_EQ(FirstAndLastText(kMonday, day), "始発 05:00  最終 00:50 2027-01-05");
  EXPECT_FALSE(FirstAndLastDepartures(table, {StopIndex(table, "C")}, kMonday).first)
      << "nothing leaves the end of a trip";
  EXPECT_EQ(
      FirstAndLastText(kMonday, FirstAndLastDepartures(table, {StopIndex(table, "D")}, kMonday)),
      "始発 06:05  最終 23:55")
      << "a frequency's first and last run";

  // The ride onward from the second stop of the early trip, as the board opens it.
  const std::vector<Departure> next =
      NextDepartures(table, {StopIndex(table, "B")}, kMonday, 5 * 3600, 1);
  ASSERT_EQ(next.size(), 1u);
  const Journey ride = RideOnward(table, next[0]);
  EXPECT_EQ(ride.departure, 5 * 3600 + 10 * 60);
  EXPECT_EQ(ride.arrival, 5 * 3600 + 20 * 60);
  EXPECT_EQ(Texts(JourneyRows({table, kMonday, {ride}}, 0)),
            (std::vector<std::string>{"各停  丙行", "  発 05:10 乙", "  着 05:20 丙"}));
  EXPECT_EQ(DepartureRowText(table, kMonday, next[0]), "05:10  各停  丙行  乙");
}

// Each ride with its stops and times, the walk between two with its minutes rounded up, a
// change within a station by the station's name, none for a change at one stop; only the
// stops' rows name a stop.
TEST(JourneyRowsTest, ListEveryStopOfEveryRideAndEachWalkOrChange) {
  FeedBuilder feed(0x01);
  const int32_t parent = feed.Stop("P", "中央駅", 35.0, 139.0);
  const int32_t p1 = feed.Stop("P1", "中央駅 1番線", 35.0, 139.0005, parent);
  const int32_t p2 = feed.Stop("P2", "中央駅 2番線", 35.0, 138.9995, parent);
  const int32_t west = feed.Stop("B", "西口", 35.02, 139.0);
  const int32_t east = feed.Stop("C", "東口", 35.0218, 139.0);  // a walk of 161 s
  const int32_t middle = feed.Stop("M", "中町", 35.04, 139.0);
  const int32_t end = feed.Stop("Z", "終点", 35.05, 139.0);
  const int32_t far = feed.Stop("F", "遠方", 35.3, 139.0);
  feed.Trip("t1", feed.usual, {{west, "07:40"}, {p1, "07:50"}}, "連絡");
  feed.Trip("t2", feed.usual, {{p2, "08:00"}, {west, "08:10"}}, "快速", "東京");
  feed.Trip("t3", feed.usual, {{east, "08:15"}, {middle, "08:20:30"}, {end, "08:30"}}, "各停");
  feed.Trip("t4", feed.usual, {{end, "08:40"}, {far, "09:00"}}, "急行");
  const Timetable table = testing::Encoded(feed.input);
  JourneySearch search(table);
  JourneyQuery query{{StopIndex(table, "B")}, {StopIndex(table, "F")}, kMonday, 7 * 3600};
  query.maxTransfers = 3;
  const std::vector<Journey> journeys = search.DepartAt(query);
  ASSERT_FALSE(journeys.empty());
  const std::vector<JourneyRow> rows = JourneyRows({table, kMonday, journeys}, 0);
  EXPECT_EQ(Texts(rows),
            (std::vector<std::string>{"連絡", "  発 07:40 西口", "  着 07:50 中央駅 1番線",
                                      "  乗換 2分  中央駅", "快速  東京", "  発 08:00 中央駅 2番線",
                                      "  着 08:10 西口", "  徒歩 3分  西口 → 東口", "各停",
                                      "  発 08:15 東口", "  　 08:20:30 中町", "  着 08:30 終点",
                                      "急行", "  発 08:40 終点", "  着 09:00 遠方"}));
  for (const JourneyRow& row : rows) {
    const bool stopRow = row.text.find(':') != std::string::npos;
    EXPECT_EQ(row.stop != kNoStop, stopRow) << row.text;
  }
  EXPECT_EQ(rows[10].stop, StopIndex(table, "M"));
  EXPECT_EQ(rows[10].time, 8 * 3600 + 20 * 60 + 30);
}

}  // namespace
}  // namespace sorvela::timetable
