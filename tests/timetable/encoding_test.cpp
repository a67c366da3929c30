// The timetable's file: what it keeps, the stations it builds, and what its reader refuses.
#include <gtest/gtest.h>

#include <random>

#include "timetable/feed_builder.h"
#include "timetable/station_building.h"
#include "timetable/timetable_encoding.h"
#include "timetable/timetable_format.h"
#include "timetable/timetable_reading.h"

namespace sorvela::timetable {
namespace {

using testing::FeedBuilder;
using testing::Seconds;

FeedBuilder SmallFeed() {
  FeedBuilder feed;
  const int32_t parent = feed.Stop("P", "中央  駅", 35.0, 139.0);
  const int32_t a = feed.Stop("P1", "中央駅 1番線", 35.0001, 139.0, parent);
  const int32_t b = feed.Stop("B", "西口", 35.01, 139.01);
  feed.input.stops.push_back({"X", "No place", -1, false, 0, 0});
  const int32_t weekdays = feed.Service("wd", 0x1F, 20270101, 20271231, {{20270111, 2}});
  const int32_t trip = feed.Trip(
      "trip-1", weekdays, {{a, "08:00", "08:01", 1}, {b, "25:10", "", 0, 1}}, "快速", "東京");
  feed.Frequency(trip, "06:00", "10:00", 900);
  feed.Transfer(a, b, 2, 300);
  feed.Transfer(b, a, 3);
  return feed;
}

TEST(Encoding, KeepsWhatTheSearchAndTheCommandsNeed) {
  const Timetable table = testing::Encoded(SmallFeed().input);
  EXPECT_EQ(table.Text(table.timeZone), "Asia/Tokyo");
  ASSERT_EQ(table.stops.size(), 4u);
  EXPECT_EQ(table.Text(table.stops[1].id), "P1");
  EXPECT_EQ(table.Text(table.stops[1].name), "中央駅 1番線");
  EXPECT_EQ(table.stops[1].latE6, 35'000'100);
  EXPECT_FALSE(table.stops[3].HasPosition());
  EXPECT_EQ(table.stops[0].station, table.stops[1].station);
  EXPECT_EQ(table.Text(table.stations[table.stops[0].station].name), "中央 駅");
  ASSERT_EQ(table.trips.size(), 1u);
  const Trip& trip = table.trips[0];
  EXPECT_EQ(table.Text(trip.id), "trip-1");
  EXPECT_EQ(table.Text(trip.route), "快速");
  EXPECT_EQ(table.Text(trip.headsign), "東京");
  const Pattern& pattern = table.patterns[trip.pattern];
  EXPECT_TRUE(pattern.frequencyOnly);
  EXPECT_FALSE(table.StopOf(pattern, 0).Boards());
  EXPECT_TRUE(table.StopOf(pattern, 0).Alights());
  EXPECT_FALSE(table.StopOf(pattern, 1).Alights());
  EXPECT_EQ(table.TimeOf(trip, 0).departure, Seconds("08:01"));
  EXPECT_EQ(table.TimeOf(trip, 1).arrival, Seconds("25:10"));
  ASSERT_EQ(table.frequencies.size(), 1u);
  EXPECT_EQ(table.frequencies[0].headway, 900);
  ASSERT_EQ(table.services.size(), 2u);
  EXPECT_EQ(table.services[1].weekdays, 0x1F);
  EXPECT_EQ(table.services[1].exceptionCount, 1u);
  EXPECT_EQ(table.transfers.size(), 2u);
}

TEST(Encoding, TheSameInputGivesTheSameBytes) {
  EXPECT_EQ(EncodeTimetable(SmallFeed().input), EncodeTimetable(SmallFeed().input));
}

TEST(Encoding, OvertakingTripsGoToPatternsOfTheirOwn) {
  FeedBuilder feed;
  const int32_t a = feed.Stop("A", "A", 35, 139);
  const int32_t b = feed.Stop("B", "B", 35.1, 139);
  feed.Trip("slow", feed.usual, {{a, "08:00"}, {b, "09:00"}});
  feed.Trip("fast", feed.usual, {{a, "08:10"}, {b, "08:30"}});
  feed.Trip("next", feed.usual, {{a, "08:20"}, {b, "09:10"}});
  const Timetable table = testing::Encoded(feed.input);
  EXPECT_EQ(table.patterns.size(), 2u);
}

// Untimed stops between timed ones: times in proportion to the distance, else to the count.
TEST(Encoding, UntimedStopsAreInterpolated) {
  FeedBuilder feed;
  const int32_t a = feed.Stop("A", "A", 35.0, 139);
  const int32_t b = feed.Stop("B", "B", 35.03, 139);
  const int32_t c = feed.Stop("C", "C", 35.04, 139);
  const int32_t lead = feed.Stop("L", "L", 34.9, 139);
  feed.Trip("t", feed.usual, {{lead, ""}, {a, "08:00"}, {b, ""}, {c, "08:40"}, {a, ""}});
  feed.input.stops[2].hasPosition = false;
  feed.Trip("u", feed.usual, {{a, "09:00"}, {b, ""}, {c, ""}, {a, "09:30"}});
  const Timetable table = testing::Encoded(feed.input);
  for (const Trip& trip : table.trips) {
    const Pattern& pattern = table.patterns[trip.pattern];
    if (table.Text(trip.id) == "t") {
      // L before the first time and A after the last are left out; C has no position, so B is
      // timed by the count of stops.
      ASSERT_EQ(pattern.stopCount, 3u);
      EXPECT_EQ(table.TimeOf(trip, 1).arrival, Seconds("08:20"));
    } else {
      ASSERT_EQ(pattern.stopCount, 4u);
      EXPECT_EQ(table.TimeOf(trip, 1).arrival, Seconds("09:10"));
      EXPECT_EQ(table.TimeOf(trip, 2).arrival, Seconds("09:20"));
    }
  }
}

TEST(Encoding, TimesRunningBackwardsAreRaised) {
  FeedBuilder feed;
  const int32_t a = feed.Stop("A", "A", 35.0, 139);
  const int32_t b = feed.Stop("B", "B", 35.03, 139);
  feed.Trip("t", feed.usual, {{a, "08:00", "08:05"}, {b, "08:03"}});
  feed.Trip("one stop", feed.usual, {{a, "08:00"}});
  const Timetable table = testing::Encoded(feed.input);
  ASSERT_EQ(table.trips.size(), 1u);
  EXPECT_EQ(table.TimeOf(table.trips[0], 1).arrival, Seconds("08:05"));
}

struct StationCase {
  const char* name;
  double metres;       // the second stop's distance north of the first
  const char* second;  // its name
  double joinWithin;
  bool joined;
};

TEST(Stations, ByNameWithinTheDistance) {
  const StationCase cases[] = {
      {"same name close by", 350, "Ｘ駅", 400, true},
      {"names equal once white space collapses", 10, " Ｘ駅\xE3\x80\x80", 400, true},
      {"white space inside a name is kept", 10, "Ｘ 駅", 400, false},
      {"same name too far", 450, "Ｘ駅", 400, false},
      {"joining turned off", 10, "Ｘ駅", 0, false},
      {"other name close by", 10, "Ｙ駅", 400, false},
  };
  for (const StationCase& stationCase : cases) {
    TimetableInput input;
    input.joinWithinMetres = stationCase.joinWithin;
    input.stops.push_back({"1", "Ｘ駅", -1, true, 35, 139});
    input.stops.push_back(
        {"2", stationCase.second, -1, true, 35 + stationCase.metres / 111195.0, 139});
    const BuiltStations built = BuildStations(input);
    EXPECT_EQ(built.stationOfStop[0] == built.stationOfStop[1], stationCase.joined)
        << stationCase.name;
  }
}

TEST(Stations, WhiteSpaceCollapses) {
  EXPECT_EQ(CollapseWhiteSpace("  A \t B\xE3\x80\x80\xE3\x80\x80"
                               "C  "),
            "A B C");
  EXPECT_EQ(CollapseWhiteSpace(" \xE3\x80\x80 "), "");
}

TEST(Stations, ByParentAndItsParent) {
  TimetableInput input;
  input.stops.push_back({"S", "Big station", -1, false, 0, 0});
  input.stops.push_back({"S1", "Platform 1", 0, false, 0, 0});
  input.stops.push_back({"E", "Entrance", 1, false, 0, 0});
  input.stops.push_back({"O", "Other", -1, false, 0, 0});
  const BuiltStations built = BuildStations(input);
  EXPECT_EQ(built.stationOfStop, (std::vector<uint32_t>{0, 0, 0, 1}));
  EXPECT_EQ(built.names, (std::vector<std::string>{"Big station", "Other"}));
}

std::string Header(uint32_t version) {
  std::string bytes(kTimetableMagic);
  for (int shift = 0; shift < 32; shift += 8) {
    bytes += static_cast<char>(version >> shift & 0xFF);
  }
  return bytes;
}

TEST(Reading, RefusesWhatItCannotRead) {
  const std::string good = EncodeTimetable(SmallFeed().input);
  std::string flipped = good;
  flipped[good.size() - 5] = '\x7F';  // the last transfer's stop index... or its time
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "it is not a timetable file"},
      {"another file", "SORVELA NETWORK FILE", "it is not a timetable file"},
      {"a later version", Header(2) + good.substr(12),
       "it is of version 2, and this program reads version 1"},
      {"version 0", Header(0), "it is of version 0, and this program reads version 1"},
      {"bytes after the end", good + "x", "it has bytes after its last table"},
      {"a huge count", Header(1) + std::string("\xFF\xFF\xFF\xFF", 4), "it ends before its texts"},
  };
  for (const auto& refused : cases) {
    const TimetableRead read = ReadTimetable(refused.bytes);
    EXPECT_FALSE(read.timetable.has_value()) << refused.name;
    EXPECT_EQ(read.error, refused.error) << refused.name;
  }
  EXPECT_FALSE(ReadTimetable(flipped).timetable.has_value());
}

TEST(Reading, RefusesEveryTruncation) {
  const std::string good = EncodeTimetable(SmallFeed().input);
  ASSERT_TRUE(ReadTimetable(good).timetable.has_value());
  for (std::size_t length = 0; length < good.size(); ++length) {
    const TimetableRead read = ReadTimetable(std::string_view(good).substr(0, length));
    EXPECT_FALSE(read.timetable.has_value()) << length;
    EXPECT_FALSE(read.error.empty()) << length;
  }
}

// Damaged bytes are refused or read, never more: every index the search follows stays in range.
TEST(Reading, DamagedBytesNeverLeaveAnIndexOutOfRange) {
  const std::string good = EncodeTimetable(SmallFeed().input);
  std::mt19937 random(7);
  for (int attempt = 0; attempt < 2000; ++attempt) {
    std::string damaged = good;
    for (int k = 0; k < 3; ++k) {
      damaged[random() % damaged.size()] = static_cast<char>(random());
    }
    const TimetableRead read = ReadTimetable(damaged);
    if (!read.timetable) {
      EXPECT_FALSE(read.error.empty());
      continue;
    }
    const Timetable& table = *read.timetable;
    for (const Trip& trip : table.trips) {
      ASSERT_LT(trip.service, table.services.size());
      ASSERT_LT(trip.pattern, table.patterns.size());
    }
    for (const ChangeEdge& edge : table.changes) {
      ASSERT_LT(edge.to, table.stops.size());
    }
  }
}

}  // namespace
}  // namespace sorvela::timetable
