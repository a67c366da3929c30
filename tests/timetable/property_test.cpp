// The search against an oracle of the tests' own on random timetables: a connection scan round by
// round over every run of every trip, with the model's changes worked out from the feed itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <tuple>

#include "timetable/feed_builder.h"
#include "timetable/journey_search.h"

namespace sorvela::timetable {
namespace {

constexpr std::chrono::sys_days kDate{std::chrono::year{2027} / 1 / 4};
constexpr int32_t kInfinity = INT32_MAX;

// --- The oracle, from the feed's own terms ---

bool OracleRuns(const InputService& service, std::chrono::sys_days date) {
  const std::chrono::year_month_day ymd(date);
  const int32_t number = int{ymd.year()} * 10000 + static_cast<int>(unsigned{ymd.month()}) * 100 +
                         static_cast<int>(unsigned{ymd.day()});
  for (const auto& [day, type] : service.exceptions) {
    if (day == number) {
      return type == 1;
    }
  }
  const int weekday = static_cast<int>(std::chrono::weekday(date).iso_encoding()) - 1;
  return number >= service.startDate && number <= service.endDate &&
         (service.weekdays >> weekday & 1) != 0;
}

double OracleMetres(const InputStop& a, const InputStop& b) {
  const double rad = std::acos(-1.0) / 180;
  const double h = std::pow(std::sin((b.lat - a.lat) * rad / 2), 2) +
                   std::cos(a.lat * rad) * std::cos(b.lat * rad) *
                       std::pow(std::sin((b.lon - a.lon) * rad / 2), 2);
  return 2 * 6371000.0 * std::asin(std::sqrt(h));
}

int32_t TopParent(const TimetableInput& input, int32_t stop) {
  while (input.stops[static_cast<std::size_t>(stop)].parent >= 0) {
    stop = input.stops[static_cast<std::size_t>(stop)].parent;
  }
  return stop;
}

// The change from a ride's last stop `a` to the next ride's first `b`, or none (-1).
int32_t OracleChange(const TimetableInput& input, int32_t a, int32_t b, int32_t change) {
  int32_t fixed = -2;
  for (const InputTransfer& transfer : input.transfers) {
    if (transfer.fromStop == a && transfer.toStop == b) {
      fixed = transfer.type == 3 ? -1 : transfer.minSeconds;
    }
  }
  if (fixed != -2) {
    return fixed;
  }
  if (a == b || TopParent(input, a) == TopParent(input, b)) {
    return change;
  }
  const double metres = OracleMetres(input.stops[static_cast<std::size_t>(a)],
                                     input.stops[static_cast<std::size_t>(b)]);
  if (metres <= 300) {
    return std::max(change, static_cast<int32_t>(std::ceil(metres / 1.25)));
  }
  return -1;
}

struct Connection {
  int32_t departure;
  int32_t arrival;
  int32_t from;
  int32_t to;
  bool boards;
  bool alights;
  int32_t run;  // a run of a trip on a service day
  int32_t position;
};

std::vector<Connection> OracleConnections(const TimetableInput& input) {
  std::vector<Connection> connections;
  int32_t run = 0;
  for (std::size_t t = 0; t < input.trips.size(); ++t) {
    const InputTrip& trip = input.trips[t];
    std::vector<int32_t> shifts;
    bool frequent = false;
    for (const InputFrequency& frequency : input.frequencies) {
      if (frequency.trip == static_cast<int32_t>(t)) {
        frequent = true;
        for (int32_t start = frequency.start; start < frequency.end; start += frequency.headway) {
          shifts.push_back(start - trip.stopTimes.front().departure);
        }
      }
    }
    if (!frequent) {
      shifts.push_back(0);
    }
    for (int day = -1; day <= 1; ++day) {
      if (!OracleRuns(input.services[static_cast<std::size_t>(trip.service)],
                      kDate + std::chrono::days(day))) {
        continue;
      }
      for (const int32_t shift : shifts) {
        const int32_t offset = day * 86400 + shift;
        for (std::size_t k = 0; k + 1 < trip.stopTimes.size(); ++k) {
          const InputStopTime& from = trip.stopTimes[k];
          const InputStopTime& to = trip.stopTimes[k + 1];
          connections.push_back({from.departure + offset, to.arrival + offset, from.stop, to.stop,
                                 from.pickup != 1, to.dropOff != 1, run, static_cast<int32_t>(k)});
        }
        ++run;
      }
    }
  }
  std::sort(connections.begin(), connections.end(), [](const Connection& a, const Connection& b) {
    return std::tie(a.departure, a.run, a.position) < std::tie(b.departure, b.run, b.position);
  });
  return connections;
}

struct OracleQuery {
  std::vector<int32_t> origins;
  std::vector<int32_t> destinations;
  int32_t time = 0;
  int32_t change = 120;
  int rides = 9;
};

// The earliest arrival with at most k rides, for k = 1 .. rides (kInfinity: none).
std::vector<int32_t> OracleArrivals(const TimetableInput& input,
                                    const std::vector<Connection>& connections,
                                    const OracleQuery& query) {
  const std::size_t stops = input.stops.size();
  std::vector<int32_t> ready(stops, kInfinity);
  for (const int32_t origin : query.origins) {
    ready[static_cast<std::size_t>(origin)] = query.time;
  }
  std::vector<int32_t> best;
  int32_t bestSoFar = kInfinity;
  for (int k = 1; k <= query.rides; ++k) {
    std::vector<int32_t> arrival(stops, kInfinity);
    std::map<int32_t, bool> onBoard;
    for (const Connection& c : connections) {
      bool& on = onBoard[c.run];
      if (!on && c.boards && ready[static_cast<std::size_t>(c.from)] <= c.departure) {
        on = true;
      }
      if (on && c.alights) {
        arrival[static_cast<std::size_t>(c.to)] =
            std::min(arrival[static_cast<std::size_t>(c.to)], c.arrival);
      }
    }
    for (const int32_t destination : query.destinations) {
      bestSoFar = std::min(bestSoFar, arrival[static_cast<std::size_t>(destination)]);
    }
    best.push_back(bestSoFar);
    std::vector<int32_t> next = ready;
    for (std::size_t a = 0; a < stops; ++a) {
      if (arrival[a] == kInfinity) {
        continue;
      }
      for (std::size_t b = 0; b < stops; ++b) {
        const int32_t cost =
            OracleChange(input, static_cast<int32_t>(a), static_cast<int32_t>(b), query.change);
        if (cost >= 0) {
          next[b] = std::min(next[b], arrival[a] + cost);
        }
      }
    }
    ready = std::move(next);
  }
  return best;
}

// (transfers, arrival) of each journey of the Pareto set.
std::vector<std::pair<int, int32_t>> OraclePareto(const std::vector<int32_t>& arrivals) {
  std::vector<std::pair<int, int32_t>> pareto;
  int32_t best = kInfinity;
  for (std::size_t k = 0; k < arrivals.size(); ++k) {
    if (arrivals[k] < best) {
      best = arrivals[k];
      pareto.emplace_back(static_cast<int>(k), best);
    }
  }
  return pareto;
}

// --- Random timetables ---

TimetableInput RandomFeed(std::mt19937& random) {
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  TimetableInput input;
  input.timeZone = "Asia/Tokyo";
  input.joinWithinMetres = 0;
  const int stops = uniform(4, 12);
  for (int k = 0; k < stops; ++k) {
    // Within about 400 m of each other, on a micro-degree grid, so some walks and some not.
    const double lat = 35 + uniform(0, 3600) / 1e6;
    const double lon = 139 + uniform(0, 4400) / 1e6;
    int32_t parent = -1;
    if (k > 0 && uniform(0, 5) == 0) {
      parent = uniform(0, k - 1);
      parent = TopParent(input, parent);
    }
    input.stops.push_back(
        {"s" + std::to_string(k), "S" + std::to_string(k), parent, true, lat, lon});
  }
  const int services = uniform(1, 3);
  for (int k = 0; k < services; ++k) {
    InputService service{
        "v" + std::to_string(k), 20270101, 20271231, static_cast<uint8_t>(uniform(0, 127)), {}};
    if (uniform(0, 3) == 0) {
      service.startDate = 0;
      service.endDate = 0;
    }
    for (int day = 3; day <= 5; ++day) {
      if (uniform(0, 2) == 0) {
        service.exceptions.emplace_back(20270100 + day, static_cast<uint8_t>(uniform(1, 2)));
      }
    }
    input.services.push_back(std::move(service));
  }
  const int trips = uniform(3, 24);
  for (int t = 0; t < trips; ++t) {
    InputTrip trip{"t" + std::to_string(t),
                   "R" + std::to_string(uniform(0, 3)),
                   "",
                   uniform(0, services - 1),
                   {}};
    const int length = uniform(2, 5);
    int32_t time = uniform(0, 28 * 3600);
    int32_t previous = -1;
    for (int k = 0; k < length; ++k) {
      int32_t stop = uniform(0, stops - 1);
      if (stop == previous) {
        stop = (stop + 1) % stops;
      }
      const int32_t arrival = time;
      const int32_t departure = arrival + uniform(0, 2) * 30;
      trip.stopTimes.push_back({stop, arrival, departure,
                                static_cast<uint8_t>(uniform(0, 9) == 0 ? 1 : 0),
                                static_cast<uint8_t>(uniform(0, 9) == 0 ? 1 : 0)});
      time = departure + uniform(1, 20) * 60;
      previous = stop;
    }
    input.trips.push_back(std::move(trip));
    if (uniform(0, 7) == 0) {
      const int32_t start = uniform(0, 24 * 3600);
      input.frequencies.push_back({t, start, start + uniform(1, 4) * 1800, uniform(5, 30) * 60});
    }
  }
  const int transfers = uniform(0, 3);
  for (int k = 0; k < transfers; ++k) {
    input.transfers.push_back(
        {uniform(0, stops - 1), uniform(0, stops - 1), uniform(2, 3), uniform(0, 600)});
  }
  return input;
}

// A journey's legs as plain values, to compare two journeys whole.
std::vector<std::tuple<int, uint32_t, uint32_t, int32_t, int32_t, uint32_t, uint32_t, uint32_t>>
Legs(const Journey& journey) {
  std::vector<std::tuple<int, uint32_t, uint32_t, int32_t, int32_t, uint32_t, uint32_t, uint32_t>>
      legs;
  for (const Leg& leg : journey.legs) {
    legs.emplace_back(static_cast<int>(leg.kind), leg.fromStop, leg.toStop, leg.departure,
                      leg.arrival, leg.trip, leg.boardPosition, leg.alightPosition);
  }
  return legs;
}

// --- Checking a journey against the feed ---

void ExpectValid(const TimetableInput& input, const Timetable& table, const Journey& journey,
                 const OracleQuery& query) {
  ASSERT_FALSE(journey.legs.empty());
  ASSERT_EQ(journey.legs.front().kind, LegKind::kRide);
  ASSERT_EQ(journey.legs.back().kind, LegKind::kRide);
  const auto in = [](const std::vector<int32_t>& stops, uint32_t stop) {
    return std::find(stops.begin(), stops.end(), static_cast<int32_t>(stop)) != stops.end();
  };
  EXPECT_TRUE(in(query.origins, journey.legs.front().fromStop));
  EXPECT_TRUE(in(query.destinations, journey.legs.back().toStop));
  EXPECT_GE(journey.departure, query.time);
  int rides = 0;
  const Leg* previousRide = nullptr;
  const Leg* walk = nullptr;
  for (const Leg& leg : journey.legs) {
    if (leg.kind == LegKind::kWalk) {
      ASSERT_NE(previousRide, nullptr);
      ASSERT_EQ(walk, nullptr) << "two walks in a row";
      walk = &leg;
      continue;
    }
    ++rides;
    const std::string_view id = table.Text(table.trips[leg.trip].id);
    const InputTrip& trip =
        input.trips[static_cast<std::size_t>(std::stoi(std::string(id.substr(1))))];
    ASSERT_TRUE(OracleRuns(input.services[static_cast<std::size_t>(trip.service)],
                           kDate + std::chrono::days(leg.serviceDay)));
    const int32_t shift = leg.offset - leg.serviceDay * 86400;
    bool runs = shift == 0;
    for (const InputFrequency& frequency : input.frequencies) {
      if (input.trips[static_cast<std::size_t>(frequency.trip)].id == trip.id) {
        runs = false;
      }
    }
    for (const InputFrequency& frequency : input.frequencies) {
      if (input.trips[static_cast<std::size_t>(frequency.trip)].id != trip.id) {
        continue;
      }
      const int32_t start = shift + trip.stopTimes.front().departure;
      runs = runs || (start >= frequency.start && start < frequency.end &&
                      (start - frequency.start) % frequency.headway == 0);
    }
    EXPECT_TRUE(runs) << id;
    ASSERT_LT(leg.boardPosition, leg.alightPosition);
    ASSERT_LT(leg.alightPosition, trip.stopTimes.size());
    const InputStopTime& board = trip.stopTimes[leg.boardPosition];
    const InputStopTime& alight = trip.stopTimes[leg.alightPosition];
    EXPECT_EQ(static_cast<uint32_t>(board.stop), leg.fromStop);
    EXPECT_EQ(static_cast<uint32_t>(alight.stop), leg.toStop);
    EXPECT_NE(board.pickup, 1);
    EXPECT_NE(alight.dropOff, 1);
    EXPECT_EQ(leg.departure, board.departure + leg.offset);
    EXPECT_EQ(leg.arrival, alight.arrival + leg.offset);
    if (previousRide != nullptr) {
      const int32_t cost = OracleChange(input, static_cast<int32_t>(previousRide->toStop),
                                        static_cast<int32_t>(leg.fromStop), query.change);
      ASSERT_GE(cost, 0) << "no change from " << previousRide->toStop << " to " << leg.fromStop;
      EXPECT_GE(leg.departure, previousRide->arrival + cost);
      if (walk != nullptr) {
        EXPECT_EQ(walk->fromStop, previousRide->toStop);
        EXPECT_EQ(walk->toStop, leg.fromStop);
        EXPECT_EQ(walk->seconds, cost);
      } else {
        EXPECT_EQ(previousRide->toStop, leg.fromStop);
      }
    }
    previousRide = &leg;
    walk = nullptr;
  }
  EXPECT_EQ(journey.transfers, rides - 1);
  EXPECT_EQ(journey.arrival, journey.legs.back().arrival);
}

std::vector<int32_t> StopsOfStation(const TimetableInput& input, int32_t station) {
  std::vector<int32_t> stops;
  for (std::size_t k = 0; k < input.stops.size(); ++k) {
    if (TopParent(input, static_cast<int32_t>(k)) == station) {
      stops.push_back(static_cast<int32_t>(k));
    }
  }
  return stops;
}

std::vector<uint32_t> Unsigned(const std::vector<int32_t>& stops) {
  return {stops.begin(), stops.end()};
}

TEST(SearchProperty, EqualsTheOracleOnRandomTimetables) {
  std::mt19937 random(20270104);
  int answered = 0;
  for (int feedNumber = 0; feedNumber < 300; ++feedNumber) {
    const TimetableInput input = RandomFeed(random);
    const Timetable table = testing::Encoded(input);
    const std::vector<Connection> connections = OracleConnections(input);
    JourneySearch search(table);
    for (int q = 0; q < 6; ++q) {
      const auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
      };
      const int32_t from = TopParent(input, uniform(0, static_cast<int>(input.stops.size()) - 1));
      const int32_t to = TopParent(input, uniform(0, static_cast<int>(input.stops.size()) - 1));
      if (from == to) {
        continue;
      }
      // Half the queries leave exactly when some ride does, so boarding at the last second
      // is tried.
      int32_t time = uniform(0, 27 * 3600);
      if (!connections.empty() && uniform(0, 1) == 0) {
        time = connections[static_cast<std::size_t>(
                               uniform(0, static_cast<int>(connections.size()) - 1))]
                   .departure;
      }
      OracleQuery oracleQuery{StopsOfStation(input, from), StopsOfStation(input, to), time,
                              static_cast<int32_t>(uniform(0, 4) * 60), uniform(1, 9)};
      JourneyQuery query{Unsigned(oracleQuery.origins),
                         Unsigned(oracleQuery.destinations),
                         kDate,
                         oracleQuery.time,
                         oracleQuery.change,
                         oracleQuery.rides - 1};
      const std::vector<std::pair<int, int32_t>> expected =
          OraclePareto(OracleArrivals(input, connections, oracleQuery));
      const std::vector<Journey> journeys = search.DepartAt(query);
      std::vector<std::pair<int, int32_t>> found;
      for (const Journey& journey : journeys) {
        found.emplace_back(journey.transfers, journey.arrival);
        ExpectValid(input, table, journey, oracleQuery);
      }
      ASSERT_EQ(found, expected) << "feed " << feedNumber << " query " << q;
      answered += expected.empty() ? 0 : 1;
    }
  }
  // The random timetables are worth their time only when they hold journeys.
  EXPECT_GT(answered, 300);
}

// Arriving by a time: for each number of rides the latest departure from the origin whose
// earliest arrival is in time, found by trying every departure.
TEST(SearchProperty, ArriveByEqualsTheLatestDeparturesInTime) {
  std::mt19937 random(4);
  int answered = 0;
  for (int feedNumber = 0; feedNumber < 120; ++feedNumber) {
    const TimetableInput input = RandomFeed(random);
    const Timetable table = testing::Encoded(input);
    const std::vector<Connection> connections = OracleConnections(input);
    JourneySearch search(table);
    const auto uniform = [&](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(random);
    };
    const int32_t from = TopParent(input, uniform(0, static_cast<int>(input.stops.size()) - 1));
    const int32_t to = TopParent(input, uniform(0, static_cast<int>(input.stops.size()) - 1));
    if (from == to) {
      continue;
    }
    OracleQuery oracleQuery{StopsOfStation(input, from), StopsOfStation(input, to),
                            uniform(3 * 3600, 30 * 3600), 120, 9};
    std::vector<int32_t> departures;
    for (const Connection& c : connections) {
      if (c.boards && std::count(oracleQuery.origins.begin(), oracleQuery.origins.end(), c.from) &&
          c.departure <= oracleQuery.time) {
        departures.push_back(c.departure);
      }
    }
    std::sort(departures.rbegin(), departures.rend());
    std::vector<std::pair<int, int32_t>> expected;  // (transfers, departure)
    int32_t latest = INT32_MIN;
    for (int rides = 1; rides <= 9; ++rides) {
      for (const int32_t departure : departures) {
        OracleQuery at = oracleQuery;
        at.time = departure;
        at.rides = rides;
        if (OracleArrivals(input, connections, at).back() <= oracleQuery.time) {
          if (departure > latest) {
            latest = departure;
            expected.emplace_back(rides - 1, departure);
          }
          break;
        }
      }
    }
    JourneyQuery query{Unsigned(oracleQuery.origins), Unsigned(oracleQuery.destinations), kDate,
                       oracleQuery.time};
    std::vector<std::pair<int, int32_t>> found;
    for (const Journey& journey : search.ArriveBy(query)) {
      found.emplace_back(journey.transfers, journey.departure);
      EXPECT_LE(journey.arrival, oracleQuery.time);
    }
    ASSERT_EQ(found, expected) << "feed " << feedNumber;
    answered += expected.empty() ? 0 : 1;
  }
  EXPECT_GT(answered, 30);
}

// The range over an hour: exactly the profile's points. A journey of k rides leaving at d belongs
// when leaving a second later arrives later with k rides, and leaving at d with fewer rides
// arrives later: then nothing leaves no earlier, arrives no later and changes no more often.
TEST(SearchProperty, TheRangeIsTheProfileOfTheHour) {
  std::mt19937 random(11);
  int answered = 0;
  for (int feedNumber = 0; feedNumber < 480; ++feedNumber) {
    const TimetableInput input = RandomFeed(random);
    const Timetable table = testing::Encoded(input);
    const std::vector<Connection> connections = OracleConnections(input);
    JourneySearch search(table);
    const auto uniform = [&](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(random);
    };
    if (connections.empty()) {
      continue;
    }
    // From the stop of some ride, a little before it leaves, so the hour holds departures.
    const Connection& ride =
        connections[static_cast<std::size_t>(uniform(0, static_cast<int>(connections.size()) - 1))];
    const int32_t from = TopParent(input, ride.from);
    const int32_t to = TopParent(input, uniform(0, static_cast<int>(input.stops.size()) - 1));
    if (from == to) {
      continue;
    }
    constexpr int32_t kWindow = 3600;
    constexpr int kRides = 9;
    OracleQuery oracleQuery{StopsOfStation(input, from), StopsOfStation(input, to),
                            ride.departure - uniform(0, 1800), 120, kRides};
    const auto arrivals = [&](int32_t departure) {
      OracleQuery at = oracleQuery;
      at.time = departure;
      return OracleArrivals(input, connections, at);
    };
    // The profile's points among the departures from the origin within the hour.
    std::vector<std::tuple<int32_t, int32_t, int>> expected;  // (departure, arrival, transfers)
    std::vector<int32_t> departures;
    for (const Connection& c : connections) {
      if (c.boards && std::count(oracleQuery.origins.begin(), oracleQuery.origins.end(), c.from) &&
          c.departure >= oracleQuery.time && c.departure <= oracleQuery.time + kWindow) {
        departures.push_back(c.departure);
      }
    }
    std::sort(departures.begin(), departures.end());
    departures.erase(std::unique(departures.begin(), departures.end()), departures.end());
    for (const int32_t departure : departures) {
      const std::vector<int32_t> now = arrivals(departure);
      const std::vector<int32_t> later = arrivals(departure + 1);
      for (int k = 0; k < kRides; ++k) {
        const bool best =
            now[static_cast<std::size_t>(k)] != kInfinity &&
            (k == 0 || now[static_cast<std::size_t>(k)] < now[static_cast<std::size_t>(k - 1)]);
        if (best && now[static_cast<std::size_t>(k)] < later[static_cast<std::size_t>(k)]) {
          expected.emplace_back(departure, now[static_cast<std::size_t>(k)], k);
        }
      }
    }
    JourneyQuery query{Unsigned(oracleQuery.origins), Unsigned(oracleQuery.destinations), kDate,
                       oracleQuery.time};
    std::vector<std::tuple<int32_t, int32_t, int>> found;
    const std::vector<Journey> range = search.DepartRange(query, kWindow);
    for (const Journey& journey : range) {
      ExpectValid(input, table, journey, oracleQuery);
      // The first search's journeys may leave after the hour; the profile here ends with it.
      if (journey.departure <= oracleQuery.time + kWindow) {
        found.emplace_back(journey.departure, journey.arrival, journey.transfers);
      }
    }
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(found, expected) << "feed " << feedNumber;
    // Asked for only the first few, the searches may stop early; those few stay the same.
    for (const std::size_t enough : {1, 2, 5}) {
      const std::vector<Journey> first = search.DepartRange(query, kWindow, enough);
      const std::size_t compared = std::min(enough, range.size());
      ASSERT_GE(first.size(), compared) << "feed " << feedNumber;
      for (std::size_t k = 0; k < compared; ++k) {
        ASSERT_EQ(Legs(first[k]), Legs(range[k])) << "feed " << feedNumber << ", journey " << k;
      }
    }
    answered += expected.empty() ? 0 : 1;
  }
  EXPECT_GT(answered, 100);
}

}  // namespace
}  // namespace sorvela::timetable
