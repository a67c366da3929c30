// The model's edges, each a small inline timetable: what may be boarded, changed, walked, and when.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "timetable/feed_builder.h"
#include "timetable/journey_search.h"

namespace sorvela::timetable {
namespace {

using testing::FeedBuilder;
using testing::Seconds;

// Monday; the usual service runs on Mondays only, so that the day after has no trips of it.
constexpr std::chrono::sys_days kMonday{std::chrono::year{2027} / 1 / 4};
constexpr uint8_t kMondays = 0x01;

// Positions: a block of stops far apart, and an offset of latitude in micro-degrees.
constexpr double kLat = 35.0;
constexpr double kLon = 139.0;
double North(double microDegrees) {
  return kLat + microDegrees / 1e6;
}
// 0.002697 degrees of latitude is 299.89 m; 0.002699 is 300.12 m.
constexpr double kJustInside = 2697;
constexpr double kJustOutside = 2699;

struct Expected {
  int32_t arrival;
  int transfers;
};

struct ModelCase {
  const char* name;
  std::function<void(FeedBuilder&)> feed;  // stops "A" and "Z" are the journey's ends
  const char* depart;
  std::vector<Expected> pareto;  // empty: no journey
};

// A: the origin, Z: the destination, B, C: stops between; each 1 km from the others unless the
// case places more.
void Ends(FeedBuilder& feed) {
  feed.Stop("A", "A", kLat, kLon);
  feed.Stop("B", "B", kLat, kLon + 0.011);
  feed.Stop("C", "C", kLat, kLon + 0.022);
  feed.Stop("Z", "Z", kLat, kLon + 0.033);
}
constexpr int32_t kA = 0, kB = 1, kC = 2, kZ = 3;

Expected At(std::string_view time, int transfers) {
  return {Seconds(time), transfers};
}

// Two rides A-B then B-Z (the second leaving B at `second`), with whatever `extra` adds.
std::function<void(FeedBuilder&)> ChangeAtB(std::string_view second,
                                            std::function<void(FeedBuilder&)> extra = {}) {
  return [second, extra](FeedBuilder& feed) {
    Ends(feed);
    feed.Trip("t1", feed.usual, {{kA, "08:00"}, {kB, "08:10"}});
    feed.Trip("t2", feed.usual, {{kB, second}, {kZ, "08:30"}});
    if (extra) {
      extra(feed);
    }
  };
}

const std::vector<ModelCase>& Cases() {
  static const std::vector<ModelCase> cases = {
      {"one trip is no change",
       [](FeedBuilder& feed) {
         Ends(feed);
         feed.Trip("t", feed.usual, {{kA, "08:00"}, {kB, "08:10"}, {kZ, "08:20"}});
       },
       "08:00",
       {At("08:20", 0)}},
      {"boarding at the departure itself",
       [](FeedBuilder& feed) {
         Ends(feed);
         feed.Trip("t", feed.usual, {{kA, "08:00", "08:05"}, {kZ, "08:20"}});
       },
       "08:05",
       {At("08:20", 0)}},
      {"a trip gone a second before",
       [](FeedBuilder& feed) {
         Ends(feed);
         feed.Trip("t", feed.usual, {{kA, "08:00"}, {kZ, "08:20"}});
       },
       "08:00:01",
       {}},
      {"pickup_type 1 forbids boarding",
       [](FeedBuilder& feed) {
         Ends(feed);
         feed.Trip("t", feed.usual, {{kA, "08:00", "", 1}, {kZ, "08:20"}});
         feed.Trip("later", feed.usual, {{kA, "09:00"}, {kZ, "09:20"}});
       },
       "07:00",
       {At("09:20", 0)}},
      {"drop_off_type 1 forbids leaving",
       [](FeedBuilder& feed) {
         Ends(feed);
         feed.Trip("t", feed.usual, {{kA, "08:00"}, {kZ, "08:20", "", 0, 1}, {kC, "08:30"}});
       },
       "07:00",
       {}},
      {"a change that just makes it", ChangeAtB("08:12"), "08:00", {At("08:30", 1)}},
      {"a change that misses by a second", ChangeAtB("08:11:59"), "08:00", {}},
      {"transfers.txt type 2 sets the pair's time",
       ChangeAtB("08:12", [](FeedBuilder& feed) { feed.Transfer(kB, kB, 2, 121); }),
       "08:00",
       {}},
      {"transfers.txt type 2 may shorten it",
       ChangeAtB("08:10:30", [](FeedBuilder& feed) { feed.Transfer(kB, kB, 2, 30); }),
       "08:00",
       {At("08:30", 1)}},
      {"transfers.txt type 3 forbids the pair",
       ChangeAtB("08:20", [](FeedBuilder& feed) { feed.Transfer(kB, kB, 3); }),
       "08:00",
       {}},
      {"of two rows of one pair the last counts: a time after a ban",
       ChangeAtB("08:10:30",
                 [](FeedBuilder& feed) {
                   feed.Transfer(kB, kB, 3);
                   feed.Transfer(kB, kB, 2, 30);
                 }),
       "08:00",
       {At("08:30", 1)}},
      {"of two rows of one pair the last counts: a ban after a time",
       ChangeAtB("08:20",
                 [](FeedBuilder& feed) {
                   feed.Transfer(kB, kB, 2, 30);
                   feed.Transfer(kB, kB, 3);
                 }),
       "08:00",
       {}},
      {"a change between stops of one parent station",
       [](FeedBuilder& feed) {
         Ends(feed);
         const int32_t parent = feed.Stop("P", "Hub", kLat + 0.01, kLon);
         const int32_t east = feed.Stop("P1", "Hub east", kLat + 0.01, kLon + 0.004, parent);
         const int32_t west = feed.Stop("P2", "Hub west", kLat + 0.01, kLon - 0.004, parent);
         feed.Trip("t1", feed.usual, {{kA, "08:00"}, {east, "08:10"}});
         feed.Trip("t2", feed.usual, {{west, "08:12"}, {kZ, "08:30"}});
       },
       "08:00",
       {At("08:30", 1)}},
      {"a walk just inside 300 m",
       [](FeedBuilder& feed) {
         Ends(feed);
         const int32_t near = feed.Stop("N", "Near", North(kJustInside), kLon + 0.011);
         // 299.89 m: 240 s.
         feed.Trip("t1", feed.usual, {{kA, "08:00"}, {kB, "08:10"}});
         feed.Trip("t2", feed.usual, {{near, "08:14"}, {kZ, "08:30"}});
         feed.Trip("t3", feed.usual, {{near, "08:13:59"}, {kZ, "08:25"}});
       },
       "08:00",
       {At("08:30", 1)}},
      {"a walk just outside 300 m",
       [](FeedBuilder& feed) {
         Ends(feed);
         const int32_t near = feed.Stop("N", "Near", North(kJustOutside), kLon + 0.011);
         feed.Trip("t1", feed.usual, {{kA, "08:00"}, {kB, "08:10"}});
         feed.Trip("t2", feed.usual, {{near, "08:20"}, {kZ, "08:30"}});
       },
       "08:00",
       {}},
      {"a short walk takes the change time",
       [](FeedBuilder& feed) {
         Ends(feed);
         const int32_t near = feed.Stop("N", "Near", North(100), kLon + 0.011);  // 11 m
         feed.Trip("t1", feed.usual, {{kA, "08:00"}, {kB, "08:10"}});
         feed.Trip("t2", feed.usual, {{near, "08:11:59"}, {kZ, "08:20"}});
         feed.Trip("t3", feed.usual, {{near, "08:12"}, {kZ, "08:30"}});
       },
       "08:00",
       {At("08:30", 1)}},
      {"one walk between two rides, not two",
       [](FeedBuilder& feed) {
         Ends(feed);
         // 278 m from B, and 278 m on: 556 m from B.
         const int32_t first = feed.Stop("N1", "N1", North(2500), kLon + 0.011);
         const int32_t second = feed.Stop("N2", "N2", North(5000), kLon + 0.011);
         feed.Trip("t1", feed.usual, {{kA, "08:00"}, {kB, "08:10"}});
         feed.Trip("t2", feed.usual, {{second, "08:30"}, {kZ, "08:40"}});
         (void)first;
       },
       "08:00",
       {}},
      {"a trip of the day before, past midnight",
       [](FeedBuilder& feed) {
         Ends(feed);
         const int32_t sunday = feed.Service("sun", 0x40, 20270101, 20271231);
         feed.Trip("t", sunday, {{kA, "24:30"}, {kZ, "25:00"}});
       },
       "00:20",
       {At("01:00", 0)}},
      {"a trip of the day after",
       [](FeedBuilder& feed) {
         Ends(feed);
         const int32_t tuesday = feed.Service("tue", 0x02, 20270101, 20271231);
         feed.Trip("t", tuesday, {{kA, "00:10"}, {kZ, "00:40"}});
       },
       "23:50",
       {At("24:40", 0)}},
      {"a service added by calendar_dates",
       [](FeedBuilder& feed) {
         Ends(feed);
         const int32_t none = feed.Service("extra", 0, 20270101, 20271231, {{20270104, 1}});
         feed.Trip("t", none, {{kA, "08:00"}, {kZ, "08:20"}});
       },
       "07:00",
       {At("08:20", 0)}},
      {"a service removed by calendar_dates",
       [](FeedBuilder& feed) {
         Ends(feed);
         const int32_t daily =
             feed.Service("mondays", kMondays, 20270101, 20271231, {{20270104, 2}});
         feed.Trip("t", daily, {{kA, "08:00"}, {kZ, "08:20"}});
       },
       "07:00",
       {}},
      {"a service of calendar_dates alone",
       [](FeedBuilder& feed) {
         Ends(feed);
         const int32_t dates = feed.Service("dates", 0, 0, 0, {{20270105, 1}, {20270104, 1}});
         feed.Trip("t", dates, {{kA, "08:00"}, {kZ, "08:20"}});
       },
       "07:00",
       {At("08:20", 0)}},
      {"a service outside its calendar's range",
       [](FeedBuilder& feed) {
         Ends(feed);
         const int32_t old = feed.Service("old", 0x7F, 20260101, 20261231);
         feed.Trip("t", old, {{kA, "08:00"}, {kZ, "08:20"}});
       },
       "07:00",
       {}},
      {"frequencies: the next run",
       [](FeedBuilder& feed) {
         Ends(feed);
         const int32_t trip = feed.Trip("t", feed.usual, {{kA, "08:00"}, {kZ, "08:10"}});
         feed.Frequency(trip, "07:00", "09:00", 600);
       },
       "08:03",
       {At("08:20", 0)}},
      {"frequencies: no run at the end time",
       [](FeedBuilder& feed) {
         Ends(feed);
         const int32_t trip = feed.Trip("t", feed.usual, {{kA, "08:00"}, {kZ, "08:10"}});
         feed.Frequency(trip, "07:00", "09:00", 600);
       },
       "08:51",
       {}},
      {"a loop trip boarded at its second visit",
       [](FeedBuilder& feed) {
         Ends(feed);
         feed.Trip("loop", feed.usual,
                   {{kA, "08:00"}, {kB, "08:05"}, {kC, "08:10"}, {kB, "08:15"}, {kZ, "08:20"}});
       },
       "07:00",
       {At("08:20", 0)}},
      {"two transfers beaten by one, later",
       [](FeedBuilder& feed) {
         Ends(feed);
         feed.Trip("a-b", feed.usual, {{kA, "08:00"}, {kB, "08:10"}});
         feed.Trip("b-c", feed.usual, {{kB, "08:15"}, {kC, "08:20"}});
         feed.Trip("c-z", feed.usual, {{kC, "08:25"}, {kZ, "08:30"}});
         feed.Trip("b-z", feed.usual, {{kB, "08:15"}, {kZ, "08:45"}});
         feed.Trip("a-z", feed.usual, {{kA, "08:00"}, {kZ, "09:00"}});
       },
       "08:00",
       {At("09:00", 0), At("08:45", 1), At("08:30", 2)}},
  };
  return cases;
}

class ModelTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ModelTest, FindsThePareto) {
  const ModelCase& modelCase = Cases()[GetParam()];
  FeedBuilder feed(kMondays);
  modelCase.feed(feed);
  const Timetable table = testing::Encoded(feed.input);
  JourneySearch search(table);
  JourneyQuery query;
  query.origins = {testing::StopIndex(table, "A")};
  query.destinations = {testing::StopIndex(table, "Z")};
  query.date = kMonday;
  query.time = Seconds(modelCase.depart);
  std::vector<Expected> found;
  for (const Journey& journey : search.DepartAt(query)) {
    found.push_back({journey.arrival, journey.transfers});
  }
  ASSERT_EQ(found.size(), modelCase.pareto.size()) << modelCase.name;
  for (std::size_t k = 0; k < found.size(); ++k) {
    EXPECT_EQ(found[k].arrival, modelCase.pareto[k].arrival) << modelCase.name;
    EXPECT_EQ(found[k].transfers, modelCase.pareto[k].transfers) << modelCase.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, ModelTest, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                           std::string name = Cases()[param.param].name;
                           for (char& c : name) {
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

// The walk's leg: between the two stops, its seconds the walk's.
TEST(ModelLegs, AWalkIsALegOfItsOwn) {
  FeedBuilder feed(kMondays);
  Ends(feed);
  const int32_t near = feed.Stop("N", "Near", North(kJustInside), kLon + 0.011);
  feed.Trip("t1", feed.usual, {{kA, "08:00"}, {kB, "08:10"}});
  feed.Trip("t2", feed.usual, {{near, "08:14"}, {kZ, "08:30"}});
  const Timetable table = testing::Encoded(feed.input);
  JourneySearch search(table);
  JourneyQuery query{{testing::StopIndex(table, "A")},
                     {testing::StopIndex(table, "Z")},
                     kMonday,
                     Seconds("08:00")};
  const std::vector<Journey> journeys = search.DepartAt(query);
  ASSERT_EQ(journeys.size(), 1u);
  const std::vector<Leg>& legs = journeys[0].legs;
  ASSERT_EQ(legs.size(), 3u);
  EXPECT_EQ(legs[1].kind, LegKind::kWalk);
  EXPECT_EQ(legs[1].fromStop, testing::StopIndex(table, "B"));
  EXPECT_EQ(legs[1].toStop, testing::StopIndex(table, "N"));
  EXPECT_EQ(legs[1].seconds, 240);
  EXPECT_EQ(journeys[0].departure, Seconds("08:00"));
}

// A change time of the query's own: --change-seconds.
TEST(ModelLegs, TheChangeTimeIsTheQuerys) {
  FeedBuilder feed(kMondays);
  ChangeAtB("08:11")(feed);
  const Timetable table = testing::Encoded(feed.input);
  JourneySearch search(table);
  JourneyQuery query{{testing::StopIndex(table, "A")},
                     {testing::StopIndex(table, "Z")},
                     kMonday,
                     Seconds("08:00")};
  EXPECT_TRUE(search.DepartAt(query).empty());
  query.changeSeconds = 60;
  EXPECT_EQ(search.DepartAt(query).size(), 1u);
}

TEST(ModelLegs, MaxTransfersBoundsTheRides) {
  FeedBuilder feed(kMondays);
  ChangeAtB("08:12")(feed);
  const Timetable table = testing::Encoded(feed.input);
  JourneySearch search(table);
  JourneyQuery query{{testing::StopIndex(table, "A")},
                     {testing::StopIndex(table, "Z")},
                     kMonday,
                     Seconds("08:00")};
  query.maxTransfers = 0;
  EXPECT_TRUE(search.DepartAt(query).empty());
}

// Arriving by a time: the latest departures, fewest transfers first, each later than the one
// before.
TEST(ArriveBy, TheLatestDeparturesStillInTime) {
  FeedBuilder feed(kMondays);
  Ends(feed);
  feed.Trip("direct-early", feed.usual, {{kA, "07:00"}, {kZ, "08:00"}});
  feed.Trip("direct-late", feed.usual, {{kA, "08:00"}, {kZ, "09:01"}});
  feed.Trip("a-b", feed.usual, {{kA, "08:10"}, {kB, "08:20"}});
  feed.Trip("b-z", feed.usual, {{kB, "08:30"}, {kZ, "08:50"}});
  const Timetable table = testing::Encoded(feed.input);
  JourneySearch search(table);
  JourneyQuery query{{testing::StopIndex(table, "A")},
                     {testing::StopIndex(table, "Z")},
                     kMonday,
                     Seconds("09:00")};
  const std::vector<Journey> journeys = search.ArriveBy(query);
  ASSERT_EQ(journeys.size(), 2u);
  EXPECT_EQ(journeys[0].departure, Seconds("07:00"));
  EXPECT_EQ(journeys[0].transfers, 0);
  EXPECT_EQ(journeys[1].departure, Seconds("08:10"));
  EXPECT_EQ(journeys[1].transfers, 1);
  query.time = Seconds("07:59");
  EXPECT_TRUE(search.ArriveBy(query).empty());
}

// The range: the journeys of the hour after, none dominated.
TEST(DepartRange, TheNextJourneysOfTheHour) {
  FeedBuilder feed(kMondays);
  Ends(feed);
  for (const char* time : {"08:00", "08:20", "08:40", "09:10"}) {
    const int32_t departure = Seconds(time);
    const std::string arrive = std::to_string((departure + 1200) / 3600) + ":" +
                               std::to_string((departure + 1200) % 3600 / 60);
    feed.Trip(std::string("t") + time, feed.usual, {{kA, time}, {kZ, arrive}});
  }
  // Leaves at 08:10 and arrives after the 08:20's arrival: dominated.
  feed.Trip("slow", feed.usual, {{kA, "08:10"}, {kZ, "08:50"}});
  const Timetable table = testing::Encoded(feed.input);
  JourneySearch search(table);
  JourneyQuery query{{testing::StopIndex(table, "A")},
                     {testing::StopIndex(table, "Z")},
                     kMonday,
                     Seconds("07:55")};
  std::vector<int32_t> departures;
  for (const Journey& journey : search.DepartRange(query, 3600)) {
    departures.push_back(journey.departure);
  }
  EXPECT_EQ(departures,
            (std::vector<int32_t>{Seconds("08:00"), Seconds("08:20"), Seconds("08:40")}));
}

}  // namespace
}  // namespace sorvela::timetable
