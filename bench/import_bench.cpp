// Importing a generated feed of about 100 000 stop times, from a zip and from a directory; a
// generated city's bus feed of 600 000 stop times, its time and its peak memory; and the feeds
// whose size once made an import quadratic: a long loop trip, many stations of one name with
// --join-within.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "generated_city_feed.h"
#include "import/gtfs_import.h"

namespace sorvela {
namespace {

constexpr int kRoutes = 150;
// The literal 16 in RouteStations and in GeneratedFeed is this count less the four hubs, so all
// three change together.
constexpr int kStationsPerRoute = 20;
constexpr int kTripsPerRoute = 34;  // 150 x 34 x 20 = 102 000 stop times
constexpr int kHubs = 79;  // stations that several routes share; prime, so that all are linked

// StationName indexes both word tables with the literal 12, so their sizes and its divisors must
// agree.
constexpr std::array<std::string_view, 12> kFirst = {"東", "西", "南", "北", "新", "本",
                                                     "上", "下", "中", "大", "小", "若"};
constexpr std::array<std::string_view, 12> kSecond = {"町", "橋", "台", "田", "川", "山",
                                                      "浜", "野", "原", "宮", "森", "坂"};

// Reads the number as mixed-radix digits: the remainder by 12 picks the first character, the next
// digit the second, and the rest is appended as a number. No two stations therefore share a name:
// 0 is 東町0, 12 is 東橋0, 144 is 東町1 and 2478 is 上台17.
std::string StationName(int station) {
  return std::string(kFirst[static_cast<std::size_t>(station % 12)]) +
         std::string(kSecond[static_cast<std::size_t>((station / 12) % 12)]) +
         std::to_string(station / 144);
}

// The stations of route r: four hubs (at 2, 7, 12 and 17) among sixteen of its own.
std::vector<int> RouteStations(int route) {
  std::vector<int> stations;
  for (int k = 0; k < kStationsPerRoute; ++k) {
    // The term (k + 3) / 5 is the number of hubs passed before position k, which closes the gaps
    // they leave: k = 0, 1, 3, 4 give own stations 0, 1, 2, 3, and k = 19 gives 19 - 4 = 15. The
    // blocks of 16 start after the hubs, so the last station of route 149 is 79 + 2384 + 15 =
    // 2478, the highest number GeneratedFeed writes.
    stations.push_back(k % 5 == 2 ? (route * 7 + k) % kHubs : kHubs + route * 16 + k - (k + 3) / 5);
  }
  return stations;
}

// Builds all tables as text in memory, so that the zip and the directory hold the same bytes. Each
// station becomes a parent row and two platform rows, and trips stop at the platforms, so an
// import has to follow parent_station to see that routes meet at a hub.
std::vector<std::pair<std::string, std::string>> GeneratedFeed() {
  std::string agency =
      "agency_id,agency_name,agency_url,agency_timezone\nH,北辰鉄道,https://h.example/,Asia/"
      "Tokyo\n";
  std::string routes = "route_id,agency_id,route_short_name,route_long_name,route_type\n";
  std::string trips = "route_id,service_id,trip_id,direction_id\n";
  std::string times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
  std::string stops = "stop_id,stop_name,location_type,parent_station,stop_lat,stop_lon\n";
  const int stationCount = kHubs + kRoutes * 16;
  for (int s = 0; s < stationCount; ++s) {
    const std::string id = "S" + std::to_string(s);
    // The leading comma ends the parent_station field, which stays empty in the station's own row
    // and holds its id in the platform rows.
    const std::string position = "," + std::to_string(35 + s * 0.001) + ",139.5\n";
    stops += id + "," + StationName(s) + ",1," + position;
    stops += id + "-1," + StationName(s) + " 1番線,0," + id + position;
    stops += id + "-2," + StationName(s) + " 2番線,0," + id + position;
  }
  for (int r = 0; r < kRoutes; ++r) {
    const std::string route = "R" + std::to_string(r);
    routes += route + ",H," + std::to_string(r + 1) + "号線,,2\n";
    const std::vector<int> stations = RouteStations(r);
    for (int t = 0; t < kTripsPerRoute; ++t) {
      const std::string trip = route + "-" + std::to_string(t);
      // Odd trips run the route backwards: they read the station list from its end and stop at
      // platform 2, while stop_sequence still rises from 1.
      const bool back = t % 2 == 1;
      trips += route + ",daily," + trip + "," + (back ? "1" : "0") + "\n";
      for (int k = 0; k < kStationsPerRoute; ++k) {
        const int station =
            stations[static_cast<std::size_t>(back ? kStationsPerRoute - 1 - k : k)];
        // Trips leave every 15 minutes from 06:00 and take 2 minutes between stops. The last stop
        // of the last trip is at 360 + 33 * 15 + 19 * 2 = 893 minutes, or 14:53, so no time passes
        // midnight.
        const int minute = 6 * 60 + t * 15 + k * 2;
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d:00", minute / 60, minute % 60);
        times += trip + "," + clock + "," + clock + ",S" + std::to_string(station) +
                 (back ? "-2," : "-1,") + std::to_string(k + 1) + "\n";
      }
    }
  }
  return {{"agency.txt", agency},
          {"routes.txt", routes},
          {"trips.txt", trips},
          {"stops.txt", stops},
          {"stop_times.txt", times}};
}

// Owns a temporary directory with the same feed twice, as feed/ and as feed.zip; the destructor
// removes it with whatever the imports wrote there.
class GeneratedFeedFixture {
 public:
  GeneratedFeedFixture() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "sorvela-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable string and not a literal.
    dir_ = mkdtemp(pattern.data());
    const auto tables = GeneratedFeed();
    std::filesystem::create_directories(dir_ / "feed");
    int error = 0;
    zip_t* zip = zip_open((dir_ / "feed.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, text] : tables) {
      // The temporary stream is closed at the end of the statement, so the table is complete on
      // disk before any import reads it.
      std::ofstream(dir_ / "feed" / name, std::ios::binary) << text;
      // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
      // zip_close. `tables` must therefore stay alive and unchanged until then.
      zip_file_add(zip, name.c_str(), zip_source_buffer(zip, text.data(), text.size(), 0), 0);
      // Counts the uncompressed text once, though it is written twice, so both benchmarks report
      // throughput over the same number of bytes.
      bytes_ += static_cast<int64_t>(text.size());
    }
    zip_close(zip);
  }
  ~GeneratedFeedFixture() {
    // With an error code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::filesystem::path& dir() const { return dir_; }
  int64_t bytes() const { return bytes_; }

 private:
  std::filesystem::path dir_;
  int64_t bytes_ = 0;
};

const GeneratedFeedFixture& Feed() {
  // Built at the first call and shared by both captures, so the feed is generated once per run and
  // removed at exit.
  static const GeneratedFeedFixture feed;
  return feed;
}

void ImportGeneratedFeed(benchmark::State& state, const char* source) {
  ImportOptions options;
  // This first use of Feed() comes before the timed loop, which keeps generating the feed out of
  // the measurement.
  options.feed = Feed().dir() / source;
  options.out = Feed().dir() / "out";
  for (auto _ : state) {
    const ImportReport report = ImportGtfs(options);
    if (report.status != kImportDone) {
      // After SkipWithError the loop has to be left explicitly.
      state.SkipWithError(report.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(report.lines);
  }
  state.SetBytesProcessed(state.iterations() * Feed().bytes());
  state.counters["stop_times"] = kRoutes * kTripsPerRoute * kStationsPerRoute;
}

BENCHMARK_CAPTURE(ImportGeneratedFeed, Zip, "feed.zip")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportGeneratedFeed, Directory, "feed")->Unit(benchmark::kMillisecond);

// A directory feed of `tables`, removed at the end.
class TableDirectory {
 public:
  explicit TableDirectory(const std::vector<std::pair<std::string, std::string>>& tables) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "sorvela-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    for (const auto& [name, text] : tables) {
      std::ofstream(dir_ / name, std::ios::binary) << text;
    }
  }
  ~TableDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// Puts the header lines before the callers' rows, so each row must follow the column order given
// here and end with a newline.
std::vector<std::pair<std::string, std::string>> OneAgencyTables(std::string routes,
                                                                 std::string trips,
                                                                 std::string stops,
                                                                 std::string times) {
  return {{"agency.txt", "agency_id,agency_name\nH,北辰鉄道\n"},
          {"routes.txt", "route_id,agency_id,route_short_name,route_type\n" + routes},
          {"trips.txt", "route_id,trip_id\n" + trips},
          {"stops.txt", "stop_id,stop_name,stop_lat,stop_lon\n" + stops},
          {"stop_times.txt", "trip_id,stop_id,stop_sequence\n" + times}};
}

// Runs one import per iteration; the callers write their feed beforehand, so only ImportGtfs is
// timed.
void ImportOnce(benchmark::State& state, const ImportOptions& options) {
  for (auto _ : state) {
    const ImportReport report = ImportGtfs(options);
    if (report.status != kImportDone) {
      state.SkipWithError(report.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(report.lines);
  }
}

// One trip round a loop of `range(0)` stations and back to its first: the loop's key (its
// rotations either way) once took time quadratic in its length.
void BM_ImportLongLoop(benchmark::State& state) {
  const int stations = static_cast<int>(state.range(0));
  std::string stops;
  std::string times;
  for (int s = 0; s <= stations; ++s) {
    const int station = s % stations;
    if (s < stations) {
      stops += "S" + std::to_string(s) + "," + StationName(s) + ",35,139\n";
    }
    times += "T,S" + std::to_string(station) + "," + std::to_string(s + 1) + "\n";
  }
  const TableDirectory feed(OneAgencyTables("L,H,環状線,2\n", "L,T\n", stops, times));
  ImportOptions options;
  options.feed = feed.dir();
  options.out = feed.dir() / "out";
  ImportOnce(state, options);
  state.SetComplexityN(stations);
}
// The city feed as a directory, written once.
const TableDirectory& CityFeedDirectory() {
  static const TableDirectory feed(bench::CityFeed());
  return feed;
}

ImportOptions CityImport() {
  ImportOptions options;
  options.feed = CityFeedDirectory().dir();
  options.out = CityFeedDirectory().dir() / "out";
  std::string error;
  options.routeTypes = *ParseRouteTypes("3", error);
  return options;
}

// The whole import of a large city's bus feed: its lines cut to the capacities, and the timetable
// of all its 12 000 trips.
void BM_ImportCity(benchmark::State& state) {
  const ImportOptions options = CityImport();
  for (auto _ : state) {
    const ImportReport report = ImportGtfs(options);
    if (report.status != kImportDone) {
      state.SkipWithError(report.error.c_str());
      break;
    }
    state.counters["timetable_trips"] = report.timetable.trips;
    state.counters["stop_times"] = static_cast<double>(report.timetable.stopTimes);
  }
}
BENCHMARK(BM_ImportCity)->Unit(benchmark::kMillisecond);

// The import's peak resident memory, of a child forked for it (what the process held at the fork
// is counted too: at most parent_peak_MB).
void BM_ImportCityPeakMemory(benchmark::State& state) {
  const ImportOptions options = CityImport();
  for (auto _ : state) {
    rusage self{};
    ::getrusage(RUSAGE_SELF, &self);
    const pid_t child = ::fork();
    if (child == 0) {
      ::_exit(ImportGtfs(options).status);
    }
    int status = 0;
    rusage used{};
    ::wait4(child, &status, 0, &used);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != kImportDone) {
      state.SkipWithError("the import failed");
      break;
    }
    state.counters["peak_MB"] = static_cast<double>(used.ru_maxrss) / 1024;
    state.counters["parent_peak_MB"] = static_cast<double>(self.ru_maxrss) / 1024;
  }
}
BENCHMARK(BM_ImportCityPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(BM_ImportLongLoop)
    ->Arg(10000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// `range(0)` routes of 100 stations, every one named 中央, with --join-within 100: routes 2m
// and 2m + 1 stop at the same places, 1 km apart along a route. Comparing every pair of stations
// of one name once took time quadratic in their number.
void BM_ImportJoinWithin(benchmark::State& state) {
  const int routes = static_cast<int>(state.range(0));
  constexpr int kStops = 100;
  std::string routeRows;
  std::string trips;
  std::string stops;
  std::string times;
  for (int r = 0; r < routes; ++r) {
    const std::string route = "R" + std::to_string(r);
    routeRows += route + ",H," + std::to_string(r + 1) + "号線,2\n";
    // The route's id serves as its trip's id too, as each route has a single trip.
    trips += route + "," + route + "\n";
    for (int k = 0; k < kStops; ++k) {
      const std::string stop = route + "-" + std::to_string(k);
      char position[64];
      // The integer division r / 2 gives both routes of a pair one longitude: routes 4 and 5 both
      // get 139 + 2 * 0.011 = 139.022. At this latitude 0.009 degrees north and 0.011 degrees east
      // are each about 1 km.
      std::snprintf(position, sizeof position, "%.5f,%.5f", 35 + k * 0.009, 139 + (r / 2) * 0.011);
      stops += stop + ",中央," + position + "\n";
      times += route + "," + stop + "," + std::to_string(k + 1) + "\n";
    }
  }
  const TableDirectory feed(OneAgencyTables(routeRows, trips, stops, times));
  ImportOptions options;
  options.feed = feed.dir();
  options.out = feed.dir() / "out";
  options.joinWithin = 100;
  ImportOnce(state, options);
  // N counts stations, not routes: 2500 and 10000 for the two sizes, which is about 3 million and
  // 50 million pairs of one name.
  state.SetComplexityN(routes * kStops);
}
BENCHMARK(BM_ImportJoinWithin)
    ->Arg(25)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace sorvela
