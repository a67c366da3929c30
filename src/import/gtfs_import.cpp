// An import from start to end: the options checked, the feed read, the set planned and written.
#include "import/gtfs_import.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "core/network/data_loading.h"
#include "core/text/number_parsing.h"
#include "import/capacity_cuts.h"
#include "import/feed_translations.h"
#include "import/import_names.h"
#include "import/import_plan.h"
#include "import/landmark_planning.h"
#include "import/line_planning.h"
#include "import/name_reading_maker.h"
#include "import/output_directory.h"
#include "import/set_writing.h"
#include "import/station_names.h"
#include "import/timetable_planning.h"
#include "import/transfer_points.h"
#include "import/written_set_review.h"
#include "timetable/timetable_encoding.h"

namespace sorvela {
namespace {

// Carries an import through as one straight chain, in which a failing step records its status and
// message through Fail and returns. Feed and plan pass from step to step: stops become stations
// and lines, the lines are cut and named, and transfer points and landmarks are built on what
// remains. The composed bytes are written after that, and a set that was written is then counted
// and reviewed.
void Fail(ImportReport& report, int status, std::string error) {
  report.status = status;
  report.error = std::move(error);
}

// The kana of each name the feed reads, by the name as the feed gives it after translation.
std::unordered_map<std::string, std::string> ReadingsByName(const Feed& feed,
                                                            std::vector<std::string> readings) {
  std::unordered_map<std::string, std::string> byName;
  for (std::size_t s = 0; s < feed.stops.size(); ++s) {
    if (!readings[s].empty()) {
      byName.emplace(feed.stops[s].name, std::move(readings[s]));
    }
  }
  return byName;
}

// The reading file of the written set: the feed's readings of its names (under the names the
// set writes), else the dictionary's; without a dictionary, the feed's alone.
std::string ReadingsOfSet(const SetBytes& set, std::unordered_map<std::string, std::string> given,
                          ImportReport& report) {
  for (const ChangedName& changed : report.changedNames) {
    if (const auto at = given.find(changed.name); at != given.end()) {
      given.emplace(changed.written, at->second);
    }
  }
  const auto network = std::make_unique<Network>();
  ReadLineFile(*network, set.eki, {});
  ReadLandmarkFile(*network, set.lnd, {});
  std::string error;
  const std::unique_ptr<ReadingMaker> maker = ReadingMaker::Open(error);
  if (!maker) {
    report.translations.notes.push_back(error + "; only the names the feed reads have readings");
  }
  return FormatNameReadings(MakeNameReadings(*network, given, maker.get()));
}

void Run(const ImportOptions& options, ImportReport& report) {
  report.feed = options.feed.string();
  if (options.name.empty() || options.name.find_first_of("./") != std::string::npos) {
    Fail(report, kImportFailed,
         "--name is a base name without \".\" or \"/\", not \"" + options.name + "\"");
    return;
  }
  OutputDirectory output(options.out, options.name, options.onWriteStep);
  std::string error;
  if (!output.Take(error)) {
    Fail(report, kImportFailed, error);
    return;
  }
  report.completedInterrupted = output.CompletedInterrupted();
  Feed feed;
  ImportNames names(feed, report);
  if (!names.Ready()) {
    Fail(report, kImportFailed, "this system's iconv cannot write code page 932");
    return;
  }
  const std::optional<FeedSource> source = FeedSource::Open(options.feed, error, options.limits);
  if (!source) {
    Fail(report, kImportFailed, error);
    return;
  }
  const double joinWithin = options.joinWithin.value_or(kDefaultJoinWithin);
  FeedReading reading = ReadFeed(*source, {options.routeTypes, options.agencies, options.routes},
                                 options.joinWithin.has_value() && joinWithin > 0);
  if (!reading.feed) {
    Fail(report, kImportFailed, reading.error);
    return;
  }
  feed = std::move(*reading.feed);
  // Encoded at once, with the feed's own names, so that only its bytes stay in memory.
  std::string timetableBytes =
      timetable::EncodeTimetable(PlanTimetable(feed, joinWithin, report.timetable));
  // Read while the names are those the feed's translations translate.
  std::vector<std::string> stopReadings = StopNameReadings(*source, feed);
  TranslateNames(*source, NameLanguage(*source, options.language), feed, report);
  std::unordered_map<std::string, std::string> givenReadings =
      ReadingsByName(feed, std::move(stopReadings));
  report.routes = feed.routeCount;
  report.routesChosen = static_cast<int32_t>(feed.routes.size());
  report.skippedByType = feed.skippedByType;
  report.skippedByChoice = feed.skippedByChoice;

  ImportPlan plan;
  plan.stationOf = FindStations(feed);
  plan.lines = PlanLines(feed, plan.stationOf, report);
  SortSkippedRows(feed.skipped);
  report.skippedRows = feed.skipped;
  report.skippedRowsUnlisted = feed.skippedUnkept;
  if (plan.lines.empty()) {
    Fail(report, kImportNothing,
         "no line to write: none of the " + std::to_string(report.routes) +
             " routes is a chosen one with a trip of two stations or more");
    return;
  }
  const std::vector<int32_t> placeOf = FindPlaces(feed, plan.stationOf, plan.lines, joinWithin);
  CutLines(plan.lines, feed, placeOf, options.keep, report);
  MakeStationNamesDistinct(plan.lines, feed, placeOf, names, report);
  NameLines(plan.lines, feed, names, report);
  plan.points = GroupTransferPoints(placeOf, plan.lines, names);
  CutTransferPoints(plan.points, plan.lines, names, report);
  if (options.landmarks && !PlanLandmarks(*options.landmarks, options.limits.tableBytes, feed,
                                          plan.lines, names, report, plan.landmarks, error)) {
    Fail(report, kImportFailed, error);
    return;
  }
  SetBytes set = ComposeSet(plan, names);
  set.ttb = std::move(timetableBytes);
  const std::string readings = ReadingsOfSet(set, givenReadings, report);
  error = SetTooLarge(set, options.name);
  if (error.empty()) {
    output.Write({{options.name + ".EKI", &set.eki},
                  {options.name + ".CHG", &set.chg},
                  {options.name + ".LND", &set.lnd},
                  {options.name + ".TTB", &set.ttb},
                  {options.name + ".RDG", &readings}},
                 report.files, error);
  }
  if (!error.empty()) {
    Fail(report, kImportFailed, error);
    return;
  }
  CountWritten(plan, report);
  report.timetable.file = options.name + ".TTB";
  ReviewWrittenSet(set, report);
}

}  // namespace

std::optional<std::vector<RouteTypeRange>> ParseRouteTypes(std::string_view text,
                                                           std::string& error) {
  std::vector<RouteTypeRange> types;
  const auto number = [](std::string_view part, int32_t& value) {
    const std::optional<int32_t> parsed = ParseNumber<int32_t>(part);
    value = parsed.value_or(0);
    return parsed && *parsed >= 0;
  };
  // The loop also runs when start equals the size, so a trailing comma is not passed over: "0,"
  // gives "0" and then an empty piece.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view part = text.substr(start, comma - start);
    const std::size_t dash = part.find('-');
    RouteTypeRange range;
    // A lone number is a range of itself, 5 becoming 5 to 5. The comma operator with true is
    // needed because the assignment alone has the value of the type, and type 0 would count as a
    // failure.
    const bool ok = dash == std::string_view::npos
                        ? number(part, range.first) && ((range.last = range.first), true)
                        : number(part.substr(0, dash), range.first) &&
                              number(part.substr(dash + 1), range.last) &&
                              range.first <= range.last;
    if (!ok) {
      error = "a list of route types and ranges like 0,2,100-199, not " + std::string(text);
      return std::nullopt;
    }
    types.push_back(range);
    start = comma + 1;
  }
  return types;
}

ImportReport ImportGtfs(const ImportOptions& options) {
  ImportReport report;
  Run(options, report);
  return report;
}

}  // namespace sorvela
