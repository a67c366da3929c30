// Reading the tables of a GTFS feed into the importer's plain records.
#include "import/gtfs_feed.h"

#include <algorithm>
#include <unordered_map>

#include "core/text/number_parsing.h"
#include "import/csv_table.h"
#include "import/timetable_tables.h"

namespace sorvela {
namespace {

// Reads a GTFS feed's tables into a Feed whose records refer to each other by index instead of by
// id. ReadFeed takes agencies, routes, trips, stops, stop times and transfers in that order,
// because ids are looked up in maps built from earlier tables. A table that TableReader cannot
// read ends ReadFeed with an error, while a faulty row is noted through NoteSkipped and reading
// goes on. Routes are narrowed by type and choice first, and trips and stop times then follow the
// routes kept.
bool Contains(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Both ends belong to a range. An empty list chooses no type, unlike the agency and route lists of
// a RouteChoice, where empty means no restriction.
bool TypeChosen(const std::vector<RouteTypeRange>& types, int32_t type) {
  return std::any_of(types.begin(), types.end(),
                     [&](const RouteTypeRange& r) { return r.first <= type && type <= r.last; });
}

// Reading one table, with its rows' faults collected under its name.
class TableReader {
 public:
  // Keeps references only, so the source, the feed and the error must outlive the reader. In
  // ReadFeed the last two are parts of the result being built.
  TableReader(const FeedSource& source, Feed& feed, std::string& error)
      : source_(source), feed_(feed), error_(error) {}

  // False (with the error set) when the table cannot be read or lacks a required column.
  bool Read(std::string_view file, const TableColumns& columns,
            const std::function<void(const TableRow&)>& row) {
    // A missing table is an error here, so a table that may be absent has to be tested with Has
    // before the call, as ReadFeed does for transfers.txt.
    if (!source_.Has(file)) {
      error_ = "the feed has no " + std::string(file);
      return false;
    }
    const TableReading reading =
        ReadTable(source_, file, columns, row,
                  [&](int32_t line, std::string reason) { Skip(file, line, std::move(reason)); });
    // Rows may have been handed over before the fault, so after false the feed can be partly
    // filled.
    if (!reading.error.empty()) {
      error_ = reading.error;
      return false;
    }
    return true;
  }

  void Skip(std::string_view file, int32_t line, std::string reason) {
    NoteSkipped(feed_, file, line, std::move(reason));
  }

 private:
  const FeedSource& source_;
  Feed& feed_;
  std::string& error_;
};

constexpr std::string_view kTables[] = {"agency.txt",    "routes.txt",         "trips.txt",
                                        "stops.txt",     "stop_times.txt",     "transfers.txt",
                                        "calendar.txt",  "calendar_dates.txt", "frequencies.txt",
                                        "agency_jp.txt", "translations.txt"};

// A pickup_type or drop_off_type: 0 (the default) to 3; anything else is taken for 0.
uint8_t BoardingType(std::string_view text) {
  const std::optional<int32_t> type = ParseNumber<int32_t>(text);
  return type && *type >= 0 && *type <= 3 ? static_cast<uint8_t>(*type) : uint8_t{0};
}

// A name that is not in kTables gets 6, one past the last place, and so sorts behind the listed
// tables.
std::size_t TableOrder(std::string_view table) {
  return static_cast<std::size_t>(std::find(std::begin(kTables), std::end(kTables), table) -
                                  std::begin(kTables));
}

}  // namespace

// Ranges with both ends included, as TypeChosen tests them: 150 is taken, while 3 and 200 fall
// into gaps.
std::vector<RouteTypeRange> RailRouteTypes() {
  return {{0, 2}, {12, 12}, {100, 199}, {400, 699}, {900, 999}};
}

// Keeps the first kKeptSkippedRows faults of each table and only counts those beyond, so that a
// table broken throughout neither fills the memory nor crowds out the faults of the others.
void NoteSkipped(Feed& feed, std::string_view table, int32_t line, std::string reason) {
  auto count = feed.skippedPerTable.find(table);
  if (count == feed.skippedPerTable.end()) {
    count = feed.skippedPerTable.emplace(std::string(table), 0).first;
  }
  // The table's count stops at the cap: it tells how many faults were kept, not how many there
  // were. Those beyond it, from whatever table, share skippedUnkept.
  if (count->second == kKeptSkippedRows) {
    ++feed.skippedUnkept;
    return;
  }
  ++count->second;
  feed.skipped.push_back({std::string(table), line, std::move(reason)});
}

// Sorts by table, then by line. The sort is stable, so faults on the same line of a table stay in
// the order they were noted.
void SortSkippedRows(std::vector<SkippedRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const SkippedRow& a, const SkippedRow& b) {
    return TableOrder(a.table) != TableOrder(b.table) ? TableOrder(a.table) < TableOrder(b.table)
                                                      : a.line < b.line;
  });
}

FeedReading ReadFeed(const FeedSource& source, const RouteChoice& choice, bool needPositions) {
  FeedReading reading;
  if (!source.CheckDeclaredSizes({std::begin(kTables), std::end(kTables)}, reading.error)) {
    return reading;
  }
  Feed& feed = reading.feed.emplace();
  TableReader tables(source, feed, reading.error);
  const auto fail = [&]() {
    reading.feed.reset();
    return std::move(reading);
  };

  std::unordered_map<std::string, int32_t> agencyIndex;
  if (!tables.Read(
          "agency.txt", {{"agency_name"}, {"agency_id", "agency_timezone"}},
          [&](const TableRow& row) {
            const std::string id(row.values[1]);
            if (agencyIndex.contains(id)) {
              tables.Skip("agency.txt", row.line, "agency_id " + id + " is given twice");
              return;
            }
            agencyIndex.emplace(id, static_cast<int32_t>(feed.agencies.size()));
            feed.agencies.push_back({id, std::string(row.values[0]), std::string(row.values[2])});
          })) {
    return fail();
  }

  if (!tables.Read(
          "routes.txt",
          {{"route_id", "route_type"}, {"agency_id", "route_short_name", "route_long_name"}},
          [&](const TableRow& row) {
            const std::string id(row.values[0]);
            const std::optional<int32_t> type = ParseNumber<int32_t>(row.values[1]);
            if (id.empty() || !type) {
              tables.Skip("routes.txt", row.line,
                          id.empty() ? "no route_id" : "route_type is no number");
              return;
            }
            ++feed.routeCount;
            if (!TypeChosen(choice.types, *type)) {
              ++feed.skippedByType[*type];
              return;
            }
            const std::string agency(row.values[2]);
            const bool agencyChosen = choice.agencies.empty() || Contains(choice.agencies, agency);
            if (!agencyChosen || (!choice.routes.empty() && !Contains(choice.routes, id))) {
              ++feed.skippedByChoice;
              return;
            }
            // A feed of one agency may leave agency_id out, in either table.
            auto found = agencyIndex.find(agency);
            if (found == agencyIndex.end() && feed.agencies.size() == 1 &&
                (agency.empty() || feed.agencies.front().id.empty())) {
              found = agencyIndex.begin();
            }
            if (found == agencyIndex.end()) {
              tables.Skip("routes.txt", row.line,
                          agency.empty() ? "no agency_id, and the feed has several agencies"
                                         : "agency_id " + agency + " is in no row of agency.txt");
              return;
            }
            feed.routes.push_back(
                {id, found->second, std::string(row.values[3]), std::string(row.values[4]), *type});
          })) {
    return fail();
  }
  std::unordered_map<std::string, int32_t> routeIndex;
  for (std::size_t r = 0; r < feed.routes.size(); ++r) {
    routeIndex.emplace(feed.routes[r].id, static_cast<int32_t>(r));
  }

  // Every trip is known, so that a stop time of a route not chosen is no broken row; only those
  // of the chosen routes get an index.
  constexpr int32_t kNotChosen = -1;
  std::unordered_map<std::string, int32_t> tripIndex;
  std::unordered_map<std::string, int32_t> serviceIndex;
  if (!tables.Read("trips.txt", {{"route_id", "trip_id"}, {"service_id", "trip_headsign"}},
                   [&](const TableRow& row) {
                     std::string id(row.values[1]);
                     if (id.empty() || tripIndex.contains(id)) {
                       tables.Skip("trips.txt", row.line,
                                   id.empty() ? "no trip_id" : "trip_id " + id + " is given twice");
                       return;
                     }
                     const auto route = routeIndex.find(std::string(row.values[0]));
                     int32_t index = kNotChosen;
                     if (route != routeIndex.end()) {
                       index = static_cast<int32_t>(feed.tripRoute.size());
                       feed.tripRoute.push_back(route->second);
                       const auto [service, added] = serviceIndex.try_emplace(
                           std::string(row.values[2]), static_cast<int32_t>(feed.services.size()));
                       if (added) {
                         feed.services.push_back({service->first, 0, 0, 0, {}});
                       }
                       feed.trips.push_back({id, std::string(row.values[3]), service->second});
                     }
                     tripIndex.emplace(std::move(id), index);
                   })) {
    return fail();
  }

  std::unordered_map<std::string, int32_t> stopIndex;
  std::vector<std::string> parentIds;
  std::vector<int32_t> parentLines;
  TableColumns stopColumns{{"stop_id", "stop_name"},
                           {"parent_station", "stop_lat", "stop_lon", "stop_code"}};
  if (needPositions) {
    stopColumns = {{"stop_id", "stop_name", "stop_lat", "stop_lon"},
                   {"parent_station", "stop_code"}};
  }
  constexpr std::size_t kCodeAt = 5;  // the last asked for, either way
  const std::size_t latAt = needPositions ? 2 : 3;
  if (!tables.Read("stops.txt", stopColumns, [&](const TableRow& row) {
        std::string id(row.values[0]);
        if (id.empty() || stopIndex.contains(id)) {
          tables.Skip("stops.txt", row.line,
                      id.empty() ? "no stop_id" : "stop_id " + id + " is given twice");
          return;
        }
        FeedStop stop{id, std::string(row.values[1]),      -1, false, 0,
                      0,  std::string(row.values[kCodeAt])};
        const std::optional<double> lat = ParseNumber<double>(row.values[latAt]);
        const std::optional<double> lon = ParseNumber<double>(row.values[latAt + 1]);
        if (lat && lon) {
          stop.hasPosition = true;
          stop.lat = *lat;
          stop.lon = *lon;
        }
        stopIndex.emplace(std::move(id), static_cast<int32_t>(feed.stops.size()));
        feed.stops.push_back(std::move(stop));
        parentIds.emplace_back(row.values[needPositions ? 4 : 2]);
        parentLines.push_back(row.line);
      })) {
    return fail();
  }
  for (std::size_t s = 0; s < feed.stops.size(); ++s) {
    if (parentIds[s].empty()) {
      continue;
    }
    const auto parent = stopIndex.find(parentIds[s]);
    if (parent == stopIndex.end() || parent->second == static_cast<int32_t>(s)) {
      tables.Skip("stops.txt", parentLines[s],
                  "parent_station " + parentIds[s] + " is no other stop; the stop stands alone");
      continue;
    }
    feed.stops[s].parent = parent->second;
  }

  if (!tables.Read(
          "stop_times.txt",
          {{"trip_id", "stop_id", "stop_sequence"},
           {"arrival_time", "departure_time", "pickup_type", "drop_off_type"}},
          [&](const TableRow& row) {
            const auto trip = tripIndex.find(std::string(row.values[0]));
            if (trip == tripIndex.end()) {
              tables.Skip("stop_times.txt", row.line,
                          "trip_id " + std::string(row.values[0]) + " is in no row of trips.txt");
              return;
            }
            if (trip->second == kNotChosen) {
              return;
            }
            const auto stop = stopIndex.find(std::string(row.values[1]));
            const std::optional<int32_t> sequence = ParseNumber<int32_t>(row.values[2]);
            if (stop == stopIndex.end() || !sequence || *sequence < 0) {
              tables.Skip("stop_times.txt", row.line,
                          stop == stopIndex.end() ? "stop_id " + std::string(row.values[1]) +
                                                        " is in no row of stops.txt"
                                                  : "stop_sequence is no number from 0 up");
              return;
            }
            // A stop may go without times between timed ones; a time given is a time.
            const std::optional<int32_t> arrival = row.values[3].empty()
                                                       ? std::optional<int32_t>(timetable::kUntimed)
                                                       : ParseFeedTime(row.values[3]);
            const std::optional<int32_t> departure =
                row.values[4].empty() ? std::optional<int32_t>(timetable::kUntimed)
                                      : ParseFeedTime(row.values[4]);
            if (!arrival || !departure) {
              tables.Skip("stop_times.txt", row.line,
                          std::string(!arrival ? "arrival_time" : "departure_time") +
                              " is no time H:MM:SS");
              return;
            }
            // Feeds often give one time for a stop where the train stops briefly.
            feed.stopTimes.push_back({trip->second, *sequence, stop->second, row.line,
                                      *arrival != timetable::kUntimed ? *arrival : *departure,
                                      *departure != timetable::kUntimed ? *departure : *arrival,
                                      BoardingType(row.values[5]), BoardingType(row.values[6])});
          })) {
    return fail();
  }

  if (source.Has("transfers.txt") &&
      !tables.Read("transfers.txt",
                   {{"from_stop_id", "to_stop_id"},
                    {"transfer_type", "min_transfer_time", "from_trip_id", "to_trip_id",
                     "from_route_id", "to_route_id"}},
                   [&](const TableRow& row) {
                     const auto from = stopIndex.find(std::string(row.values[0]));
                     const auto to = stopIndex.find(std::string(row.values[1]));
                     if (from == stopIndex.end() || to == stopIndex.end()) {
                       tables.Skip("transfers.txt", row.line,
                                   "stop_id " +
                                       std::string(row.values[from == stopIndex.end() ? 0 : 1]) +
                                       " is in no row of stops.txt");
                       return;
                     }
                     // 3: no transfer here; 4 and 5: staying on board, between trips.
                     const std::optional<int32_t> type =
                         row.values[2].empty() ? 0 : ParseNumber<int32_t>(row.values[2]);
                     if (type && *type >= 0 && *type <= 2) {
                       feed.transfers.emplace_back(from->second, to->second);
                     }
                     // The timetable's rules are between stops: a row for some trips or routes
                     // alone would be taken for all.
                     const bool forAll = row.values[4].empty() && row.values[5].empty() &&
                                         row.values[6].empty() && row.values[7].empty();
                     const std::optional<int32_t> minSeconds = ParseNumber<int32_t>(row.values[3]);
                     if (forAll && type && *type == 2 && minSeconds && *minSeconds >= 0) {
                       feed.timedTransfers.push_back({from->second, to->second, 2, *minSeconds});
                     } else if (forAll && type && *type == 3) {
                       feed.timedTransfers.push_back({from->second, to->second, 3, 0});
                     }
                   })) {
    return fail();
  }
  if (!ReadTimetableTables(source, serviceIndex, tripIndex, feed, reading.error)) {
    return fail();
  }
  std::stable_sort(feed.stopTimes.begin(), feed.stopTimes.end(),
                   [](const FeedStopTime& a, const FeedStopTime& b) {
                     return a.trip != b.trip ? a.trip < b.trip : a.sequence < b.sequence;
                   });
  // The faults of parent stations were found after the other rows of stops.txt.
  SortSkippedRows(feed.skipped);
  return reading;
}

}  // namespace sorvela
