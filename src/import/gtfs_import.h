// Importing a GTFS feed into the three data files: options in, a report out.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/feed_source.h"
#include "import/gtfs_feed.h"
#include "import/import_plan.h"
#include "import/import_report.h"
#include "import/output_directory.h"

namespace sorvela {

// Two stops of one name this close are one place to change at: a street's two sides, a
// station's entrances.
inline constexpr double kDefaultJoinWithin = 400;

struct ImportOptions {
  std::filesystem::path feed;  // a .zip or a directory of the tables
  std::filesystem::path out;   // created when missing
  std::vector<RouteTypeRange> routeTypes = RailRouteTypes();
  std::vector<std::string> agencies;  // agency_id values; empty = all
  std::vector<std::string> routes;    // route_id values; empty = all
  // Stations of one name (white space collapsed) whose positions lie within this many metres
  // are one transfer point, and one station of the timetable; 0 joins none so. Given, it makes
  // stop_lat and stop_lon required columns; not given, kDefaultJoinWithin.
  std::optional<double> joinWithin;
  std::string name = "NUVA";                       // the base name of the files
  std::optional<std::filesystem::path> landmarks;  // a CSV of name,station[,station...]
  LineKeeping keep = LineKeeping::kCoverage;       // which lines a cut over the capacity keeps
  // The language of the names taken from translations.txt; without it, "ja" when the feed
  // declares Japanese (feed_info.txt or agency.txt), else none.
  std::optional<std::string> language;
  FeedLimits limits;          // the landmark list within tableBytes
  WriteStepHook onWriteStep;  // for tests that stop an import midway
};

// "0,1,2,100-199": route types and ranges; nullopt with `error` for anything else.
std::optional<std::vector<RouteTypeRange>> ParseRouteTypes(std::string_view text,
                                                           std::string& error);

// Reads the feed, builds the lines, transfer points and landmarks within the capacities and the
// timetable of every chosen trip, and writes BASE.EKI, BASE.CHG, BASE.LND and BASE.TTB into the
// out directory (all four or none), holding the directory against other imports from the start
// to the end.
ImportReport ImportGtfs(const ImportOptions& options);

}  // namespace sorvela
