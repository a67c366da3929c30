// What an import did: the counts, what did not fit and why, changed names, skipped rows.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "import/gtfs_feed.h"
#include "import/import_plan.h"

namespace sorvela {

// A route whose trips run several patterns, none within another: one line for each.
struct SplitRoute {
  std::string routeId;
  std::string name;
  std::vector<std::string> lines;
};

// A line as the report names it: operator and line name as written, its route and trip count.
struct ReportedLine {
  std::string operatorName;
  std::string lineName;
  std::string routeId;
  int32_t trips = 0;
  int32_t stations = 0;  // the stations of its longest pattern
};

// A transfer point cut to the capacity of its branches, or left out with the whole point.
struct ReportedTransferPoint {
  std::string station;   // the name of its first station
  int32_t branches = 0;  // before cutting
};

// A name written otherwise than the feed gives it.
struct ChangedName {
  std::string kind;                   // "operator", "line", "station" or "landmark"
  std::string name;                   // as the feed (or the landmark file) gives it
  std::string written;                // as the data files hold it
  std::string where;                  // for a station: its first line, "OPERATOR LINE"
  std::vector<std::string> replaced;  // "X→Y" for each character code page 932 cannot hold
  std::string reason;                 // for any other change: a marker, quotes, no name
};

// A landmark of the landmark file, or one of its stations, that did not make it whole.
struct LandmarkNote {
  std::string landmark;
  std::string reason;
};

// How searches of one kind between the sampled pairs ended.
struct SearchOutcomes {
  int32_t found = 0;
  int32_t cutShort = 0;  // stopped by a limit with the network not exhausted: " 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ "
  int32_t noRoute = 0;  // the whole reachable network searched: none there
};

struct SearchReview {
  int32_t pairs = 0;
  SearchOutcomes shortest;
  SearchOutcomes fewestTransfers;
};

// Names taken in another language than the feed's own.
struct NameTranslations {
  std::string language;  // empty: none asked for or declared
  int32_t operators = 0;
  int32_t lines = 0;
  int32_t stations = 0;  // stops of the feed given a translated name
  std::vector<std::string> notes;
};

// What the timetable file holds: every trip of the chosen routes, whatever the lines' capacities
// cut.
struct ReportedTimetable {
  int32_t stops = 0;  // served by its trips, with their parent stations
  int32_t trips = 0;
  int64_t stopTimes = 0;
  int64_t untimedStopTimes = 0;  // stops without a time between timed ones
  int32_t services = 0;
  int32_t frequencies = 0;
  int32_t transfers = 0;             // transfers.txt rows of type 2 and 3 between its stops
  int32_t untimedTrips = 0;          // left out: fewer than two stops with a time
  int32_t tripsWithUntimedEnds = 0;  // stops before the first time or after the last: left out
  int32_t namesWithoutControls = 0;  // stop, route or headsign names whose control characters went
  std::string timeZone;
  std::string
      otherTimeZone;        // another agency's, which a feed should not give: times are timeZone's
  bool noCalendar = false;  // neither calendar.txt nor calendar_dates.txt: no trip runs
  std::string file;         // BASE.TTB
};

enum ImportStatus : int {
  kImportDone = 0,
  kImportNothing = 1,  // no line to write: nothing is written
  kImportFailed = 2,   // bad options, a missing table or column, files that cannot be written
};

struct ImportReport {
  int status = kImportDone;
  std::string error;  // why the import failed or wrote nothing
  std::string feed;
  std::vector<std::string> files;     // the files written, or put in place before a failure
  bool completedInterrupted = false;  // an earlier import's switch, killed midway, completed first

  std::vector<std::string> agencies;  // the operators of the lines written
  int32_t routes = 0;                 // in the feed
  int32_t routesChosen = 0;
  std::map<int32_t, int32_t> skippedByType;  // route type -> routes
  int32_t skippedByChoice = 0;               // by --agency or --route
  int32_t trips = 0;                         // of the chosen routes, with two stations or more
  int32_t shortTrips = 0;                    // with fewer than two stations: no line of them

  int32_t lines = 0;
  int32_t loops = 0;
  std::vector<SplitRoute> splitRoutes;
  int32_t stations = 0;      // distinct stations on the lines written
  int32_t lineStations = 0;  // over all lines
  int32_t transferPoints = 0;
  int32_t branches = 0;
  int32_t landmarks = 0;

  // What the capacities left out, each by its rule.
  std::string lineRule;                      // "coverage" or "trips": which lines a line cut kept
  std::vector<ReportedLine> leftOutLines;    // over 199 lines, by lineRule
  std::vector<ReportedLine> shortenedLines;  // over 500 stations: the first 500 kept
  std::vector<ReportedTransferPoint> cutTransferPoints;  // over 10 branches
  std::vector<ReportedTransferPoint>
      leftOutTransferPoints;  // over 299 points, fewest branches first
  // Lines that had a transfer point in the feed and have none written ("OPERATOR LINE").
  std::vector<std::string> strandedLines;
  int32_t ambiguousBranches = 0;  // a line with two stations of one name in two points
  std::vector<LandmarkNote> landmarkNotes;
  // Tables filled exactly: the overflow codes the program shows while it loads them whole.
  std::vector<int16_t> fullTables;
  // Tables a cut left one record short of full, by their overflow codes, so that the program
  // loads them without its capacity message.
  std::vector<int16_t> cappedTables;

  // Loops whose trips all run round one way, "OPERATOR LINE": the program runs a line both ways.
  std::vector<std::string> oneWayLoops;

  ReportedTimetable timetable;
  NameTranslations translations;
  std::vector<ChangedName> changedNames;
  std::vector<SkippedRow> skippedRows;  // the first kKeptSkippedRows of each table
  int64_t skippedRowsUnlisted = 0;      // skipped past those

  // The written set as the program loads it: its structure, in lines of text and in figures.
  std::vector<std::string> connectivity;
  int32_t components = 0;
  std::vector<std::string> cutOffLines;  // "OPERATOR  LINE" of each line outside the largest
  int32_t sameNamedStations = 0;         // names held by stations no transfer point joins
  int32_t splittingStations = 0;         // stations whose closure would split the network
  SearchReview searchReview;
};

// Counts what `plan`, now written, holds into `report`, and the tables it fills exactly.
void CountWritten(const ImportPlan& plan, ImportReport& report);

// The report for a person, several lines, for stderr.
std::string ImportReportText(const ImportReport& report);
// The report as one JSON document.
nlohmann::ordered_json ImportReportJson(const ImportReport& report);

}  // namespace sorvela
