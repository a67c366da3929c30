// A transit feed (GTFS) as the importer needs it: agencies, routes, the stops of the chosen trips.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/feed_source.h"
#include "timetable/timetable_input.h"

namespace sorvela {

// A row of the feed left out because it is broken: its table, line (from 1) and why.
struct SkippedRow {
  std::string table;
  int32_t line = 0;
  std::string reason;
};

// Of the skipped rows of one table the first this many are kept, the rest only counted: a feed
// of broken rows costs no memory beyond its size.
inline constexpr int32_t kKeptSkippedRows = 1000;

// Puts skipped rows in the order of the tables as they are read, then by line.
void SortSkippedRows(std::vector<SkippedRow>& rows);

// Route types from `first` to `last`, both included.
struct RouteTypeRange {
  int32_t first = 0;
  int32_t last = 0;
};

// Rail modes: tram, subway, rail, monorail, and the extended railway, urban railway, metro,
// underground and tram types.
std::vector<RouteTypeRange> RailRouteTypes();

// Which routes are read.
struct RouteChoice {
  std::vector<RouteTypeRange> types;  // the route types taken
  std::vector<std::string> agencies;  // agency_id values; empty = every agency
  std::vector<std::string> routes;    // route_id values; empty = every route
};

struct FeedAgency {
  std::string id;
  std::string name;
  std::string timeZone;  // agency_timezone
};

struct FeedRoute {
  std::string id;
  int32_t agency = 0;  // index in Feed::agencies
  std::string shortName;
  std::string longName;
  int32_t type = 0;
};

struct FeedStop {
  std::string id;
  std::string name;
  int32_t parent = -1;  // index in Feed::stops of its parent station, -1 for none
  bool hasPosition = false;
  double lat = 0;
  double lon = 0;
  std::string code;  // stop_code, the number riders see on the sign; may be empty
};

struct FeedStopTime {
  int32_t trip = 0;  // index in Feed::tripRoute
  int32_t sequence = 0;
  int32_t stop = 0;  // index in Feed::stops
  int32_t line = 0;  // of stop_times.txt, for reporting a repeated stop_sequence
  int32_t arrival = timetable::kUntimed;
  int32_t departure = timetable::kUntimed;
  uint8_t pickup = 0;
  uint8_t dropOff = 0;
};

// What the timetable needs of a trip of a chosen route.
struct FeedTrip {
  std::string id;
  std::string headsign;
  int32_t service = 0;  // index in Feed::services
};

struct Feed {
  std::vector<FeedAgency> agencies;
  std::vector<FeedRoute> routes;             // the chosen routes only
  int32_t routeCount = 0;                    // every route read
  std::map<int32_t, int32_t> skippedByType;  // route type -> routes not of a chosen type
  int32_t skippedByChoice = 0;     // of a chosen type, but not of a chosen agency or route id
  std::vector<int32_t> tripRoute;  // per trip of a chosen route: its index in routes
  std::vector<FeedTrip> trips;     // per trip of a chosen route, as tripRoute
  std::vector<FeedStop> stops;
  // Of the chosen trips, by trip and stop_sequence (a repeated sequence in file order).
  std::vector<FeedStopTime> stopTimes;
  std::vector<std::pair<int32_t, int32_t>> transfers;  // stop indices between which one may change
  // The timetable's own tables: the services of the chosen trips (with their calendar.txt and
  // calendar_dates.txt rows), the frequencies of those trips (by index in trips), and the
  // transfers.txt rows of type 2 and 3 between stops (by index in stops).
  std::vector<timetable::InputService> services;
  std::vector<timetable::InputFrequency> frequencies;
  std::vector<timetable::InputTransfer> timedTransfers;
  bool hasCalendar = false;         // calendar.txt or calendar_dates.txt is there
  std::vector<SkippedRow> skipped;  // the first kKeptSkippedRows of each table
  int64_t skippedUnkept = 0;        // and how many more there were
  std::map<std::string, int32_t, std::less<>> skippedPerTable;
};

// Notes a skipped row of `feed`, kept while its table has fewer than kKeptSkippedRows.
void NoteSkipped(Feed& feed, std::string_view table, int32_t line, std::string reason);

struct FeedReading {
  std::optional<Feed> feed;
  std::string error;  // why there is none: a missing table or column, an unreadable table
};

// Reads agency, routes, trips, stops, stop_times and (if present) transfers, calendar,
// calendar_dates and frequencies. `needPositions` makes stop_lat and stop_lon required columns
// of stops.txt.
FeedReading ReadFeed(const FeedSource& source, const RouteChoice& choice, bool needPositions);

}  // namespace sorvela
