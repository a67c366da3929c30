// The timetable on a generated city the size of a large bus feed: a journey query beside one
// scan of the day's connections in departure order (the floor), the last journeys of a day, the
// load, and the bytes a stop time takes on disk and in memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "timetable/journey_search.h"
#include "timetable/last_journey.h"
#include "timetable/timetable_encoding.h"
#include "timetable/timetable_reading.h"
#include "timetable_city.h"

namespace sorvela {
namespace {

using namespace timetable;

constexpr std::chrono::sys_days kMonday{std::chrono::year{2027} / 1 / 4};

struct City {
  std::string bytes;
  Timetable table;
  std::size_t stopTimes = 0;
};

const City& TheCity() {
  static const City city = [] {
    const TimetableInput input = bench::TimetableCity();
    City built;
    built.bytes = EncodeTimetable(input);
    built.table = std::move(*ReadTimetable(built.bytes).timetable);
    built.stopTimes = built.table.times.size();
    return built;
  }();
  return city;
}

// 100 queries between random stops of the city, leaving between 07:00 and 10:00.
std::vector<JourneyQuery> Queries(const Timetable& table) {
  std::mt19937 random(5);
  std::vector<JourneyQuery> queries;
  while (queries.size() < 100) {
    const auto from = static_cast<uint32_t>(random() % table.stops.size());
    const auto to = static_cast<uint32_t>(random() % table.stops.size());
    if (from != to && table.visitBegin[from] != table.visitBegin[from + 1]) {
      queries.push_back({{from}, {to}, kMonday, static_cast<int32_t>(7 * 3600 + random() % 10800)});
    }
  }
  return queries;
}

void BM_TimetableJourney(benchmark::State& state) {
  const City& city = TheCity();
  const std::vector<JourneyQuery> queries = Queries(city.table);
  JourneySearch search(city.table);
  std::size_t next = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    const std::vector<Journey> journeys = search.DepartAt(queries[next]);
    found += journeys.empty() ? 0 : 1;
    benchmark::DoNotOptimize(journeys.data());
    next = (next + 1) % queries.size();
  }
  state.counters["answered"] =
      benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TimetableJourney)->Unit(benchmark::kMicrosecond);

// The last journeys of the day between the same pairs: a journey query for each halving of the
// day's seconds, about 20.
void BM_TimetableLastJourneys(benchmark::State& state) {
  const City& city = TheCity();
  const std::vector<JourneyQuery> queries = Queries(city.table);
  std::size_t next = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    const std::vector<Journey> journeys = LastJourneys(city.table, queries[next]);
    found += journeys.empty() ? 0 : 1;
    benchmark::DoNotOptimize(journeys.data());
    next = (next + 1) % queries.size();
  }
  state.counters["answered"] =
      benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TimetableLastJourneys)->Unit(benchmark::kMillisecond);

struct Connection {
  int32_t departure;
  int32_t arrival;
  uint32_t from;
  uint32_t to;
};

// The connections of the day's trips, as a connection scan keeps them: sorted by departure.
std::vector<Connection> DayConnections(const Timetable& table) {
  std::vector<Connection> connections;
  for (const Pattern& pattern : table.patterns) {
    for (uint32_t t = pattern.firstTrip; t < pattern.firstTrip + pattern.tripCount; ++t) {
      const Trip& trip = table.trips[t];
      for (uint32_t k = 0; k + 1 < pattern.stopCount; ++k) {
        connections.push_back({table.TimeOf(trip, k).departure, table.TimeOf(trip, k + 1).arrival,
                               table.StopOf(pattern, k).stop, table.StopOf(pattern, k + 1).stop});
      }
    }
  }
  std::sort(connections.begin(), connections.end(),
            [](const Connection& a, const Connection& b) { return a.departure < b.departure; });
  return connections;
}

// The floor: one pass over the day's connections from the departure on, relaxing the earliest
// arrival at each stop, without changes, trips or rounds.
void BM_TimetableConnectionScanFloor(benchmark::State& state) {
  const City& city = TheCity();
  const std::vector<JourneyQuery> queries = Queries(city.table);
  const std::vector<Connection> connections = DayConnections(city.table);
  std::vector<int32_t> arrival(city.table.stops.size());
  std::size_t next = 0;
  for (auto _ : state) {
    const JourneyQuery& query = queries[next];
    std::fill(arrival.begin(), arrival.end(), INT32_MAX);
    arrival[query.origins[0]] = query.time;
    for (const Connection& connection : connections) {
      if (arrival[connection.from] <= connection.departure &&
          connection.arrival < arrival[connection.to]) {
        arrival[connection.to] = connection.arrival;
      }
    }
    benchmark::DoNotOptimize(arrival.data());
    next = (next + 1) % queries.size();
  }
  state.counters["connections"] = static_cast<double>(connections.size());
}
BENCHMARK(BM_TimetableConnectionScanFloor)->Unit(benchmark::kMicrosecond);

void BM_TimetableLoad(benchmark::State& state) {
  const City& city = TheCity();
  for (auto _ : state) {
    TimetableRead read = ReadTimetable(city.bytes);
    benchmark::DoNotOptimize(read.timetable->times.data());
  }
  const auto perStopTime = [&](std::size_t bytes) {
    return static_cast<double>(bytes) / static_cast<double>(city.stopTimes);
  };
  state.counters["stop_times"] = static_cast<double>(city.stopTimes);
  state.counters["file_bytes_per_stop_time"] = perStopTime(city.bytes.size());
  state.counters["memory_bytes_per_stop_time"] = perStopTime(city.table.HeapBytes());
}
BENCHMARK(BM_TimetableLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sorvela
