// Importing broken feeds: missing tables and columns stop it, broken rows are skipped and told.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "feed_fixture.h"
#include "import/gtfs_import.h"
#include "mini_feed.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace sorvela {
namespace {

using testing::FeedTables;
using ::testing::HasSubstr;
using testing::MiniFeed;
using testing::TempDir;

MiniFeed Line() {
  MiniFeed feed;
  feed.routes = "R1,K,本線,,2\n";
  feed.stops = "a,あさひ,,,\nm,みどり,,,\ns,さくら,,,\n";
  feed.trips = {{"R1", {"a", "m", "s"}}};
  return feed;
}

// Takes the tables by value, so each case spoils a copy of its own. A name that matches no table
// changes nothing and gives no sign of it.
FeedTables Without(FeedTables tables, const std::string& name) {
  std::erase_if(tables, [&](const auto& table) { return table.first == name; });
  return tables;
}

// Swaps the whole text of a table, header included, so the new text must bring its own header
// line. As above, a name that is not there leaves the feed as it was.
FeedTables Replaced(FeedTables tables, const std::string& name, const std::string& text) {
  for (auto& table : tables) {
    if (table.first == name) {
      table.second = text;
    }
  }
  return tables;
}

// One spoilt feed and the exact error it must give; the error is compared whole, also inside the
// report text, so a change of wording in the importer has to be made here too.
struct MissingCase {
  const char* name;
  FeedTables tables;
  bool joinWithin;
  const char* error;
};

// Serves only the TEST_P below, whose cases run as the suite Feeds/Refuses. The plain TESTs that
// share the name do not use this class and run as the suite Refuses, so a test filter has to allow
// for both.
class Refuses : public ::testing::TestWithParam<MissingCase> {};

TEST_P(Refuses, AFeedWithoutATableOrColumnItNeedsAndWritesNothing) {
  const MissingCase& c = GetParam();
  TempDir dir;
  testing::WriteZip(dir.path() / "feed.zip", c.tables);
  ImportOptions options;
  options.feed = dir.path() / "feed.zip";
  options.out = dir.path() / "out";
  // Joining is switched on only for the case without positions, where the missing stop_lat is the
  // error expected.
  if (c.joinWithin) {
    options.joinWithin = 100;
  }
  const ImportReport report = testing::ImportChecked(options);
  EXPECT_EQ(report.status, kImportFailed);
  EXPECT_EQ(report.error, c.error);
  EXPECT_EQ(ImportReportText(report), "import: " + std::string(c.error) + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out" / "NUVA.EKI"));
}

// Each case starts from the good feed and spoils one table. The first three drop a table,
// EmptyTrips keeps one without even a header, and the others cut columns out of a header. Where
// several columns are gone the error names one: the stop_times.txt here has no times either, yet
// stop_sequence is what must be reported.
INSTANTIATE_TEST_SUITE_P(
    Feeds, Refuses,
    ::testing::Values(
        MissingCase{"NoStops", Without(Line().Tables(), "stops.txt"), false,
                    "the feed has no stops.txt"},
        MissingCase{"NoAgency", Without(Line().Tables(), "agency.txt"), false,
                    "the feed has no agency.txt"},
        MissingCase{"NoStopTimes", Without(Line().Tables(), "stop_times.txt"), false,
                    "the feed has no stop_times.txt"},
        MissingCase{"NoRouteType",
                    Replaced(Line().Tables(), "routes.txt",
                             "route_id,agency_id,route_short_name\nR1,K,本線\n"),
                    false, "routes.txt has no column route_type"},
        MissingCase{"NoStopSequence",
                    Replaced(Line().Tables(), "stop_times.txt", "trip_id,stop_id\nt1,a\n"), false,
                    "stop_times.txt has no column stop_sequence"},
        MissingCase{"EmptyTrips", Replaced(Line().Tables(), "trips.txt", ""), false,
                    "trips.txt is empty: it has no header"},
        MissingCase{"NoPositionsToJoinBy",
                    Replaced(Line().Tables(), "stops.txt", "stop_id,stop_name\na,あさひ\n"), true,
                    "stops.txt has no column stop_lat"}),
    testing::CaseName());

// Two ways to have no feed: a path where nothing was written, and a file whose bytes are no
// archive. Of the second error only the beginning is compared, so whatever follows it is free to
// vary.
TEST(Refuses, WhatIsNoFeed) {
  TempDir dir;
  dir.WriteBytes("feed.zip", "this is no zip");
  ImportOptions options;
  options.out = dir.path() / "out";
  options.feed = dir.path() / "missing.zip";
  EXPECT_EQ(testing::ImportChecked(options).status, kImportFailed);
  options.feed = dir.path() / "feed.zip";
  const ImportReport report = testing::ImportChecked(options);
  EXPECT_EQ(report.status, kImportFailed);
  EXPECT_TRUE(report.error.starts_with("cannot open " + options.feed.string() + " as a zip"))
      << report.error;
}

// The feed itself is good, so the refusal can only come from the name.
TEST(Refuses, ABaseNameTheLoaderWouldNotFindTheOtherFilesBy) {
  TempDir dir;
  testing::WriteZip(dir.path() / "feed.zip", Line().Tables());
  ImportOptions options;
  options.feed = dir.path() / "feed.zip";
  options.out = dir.path() / "out";
  options.name = "kansai.v2";  // kansai.v2.EKI would read kansai.CHG
  EXPECT_EQ(testing::ImportChecked(options).status, kImportFailed);
}

// A directory where the transfer file goes: refused before anything is switched, so the old
// line file stays and no part is left in the directory.
TEST(Refuses, ATargetThatIsNoFileAndReplacesNothing) {
  TempDir dir;
  testing::WriteZip(dir.path() / "feed.zip", Line().Tables());
  std::filesystem::create_directories(dir.path() / "out" / "NUVA.CHG");
  // With an entry inside, the directory cannot be removed or renamed over as an empty one could.
  dir.WriteBytes("out/NUVA.CHG/kept", "");
  dir.WriteBytes("out/NUVA.EKI", "old");
  ImportOptions options;
  options.feed = dir.path() / "feed.zip";
  options.out = dir.path() / "out";
  const ImportReport report = testing::ImportChecked(options);
  EXPECT_EQ(report.status, kImportFailed);
  EXPECT_EQ(report.error, (options.out / "NUVA.CHG").string() +
                              " is a directory, not a file: nothing was replaced; remove it or "
                              "write elsewhere");
  EXPECT_TRUE(report.files.empty());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(options.out)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no set order, hence the sort. Comparing the full list of names, not
  // just looking for the two, is what would show a part file left behind.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"NUVA.CHG", "NUVA.EKI"}));
  EXPECT_EQ(testing::ReadBytes(options.out / "NUVA.EKI"), "old");
}

TEST(Skips, BrokenRowsAndSaysWhereTheyAre) {
  TempDir dir;
  MiniFeed feed = Line();
  feed.routes += "R2,K,支線,,rail\n";  // no number
  feed.stops += "a,あさひ二,,,\n";     // line 5: stop_id again
  FeedTables tables = feed.Tables();
  tables = Replaced(tables, "trips.txt",
                    "route_id,service_id,trip_id\n"
                    "R1,daily,t1\n"
                    "R1,daily\n"  // a field short
                    "NOPE,daily,t9\n"
                    "R1,daily,t2\n");
  // Of t1 three rows survive: a at 1, m at 2 and s at 4. The gap at 3 is no fault, and of the two
  // rows numbered 4 the first one counts, so the line still runs a, m, s.
  tables = Replaced(tables, "stop_times.txt",
                    "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                    "t1,08:00:00,08:00:00,a,1\n"
                    "t1,08:01:00,08:01:00,m,2\n"
                    "t1,08:02:00,08:02:00,zz,3\n"
                    "t1,08:03:00,08:03:00,s,x\n"
                    "t1,08:04:00,08:04:00,s,4\n"
                    "t1,08:05:00,08:05:00,m,4\n"
                    "t8,08:05:00,08:05:00,m,1\n");
  testing::WriteZip(dir.path() / "feed.zip", tables);
  ImportOptions options;
  options.feed = dir.path() / "feed.zip";
  options.out = dir.path() / "out";
  const ImportReport report = testing::ImportChecked(options);
  ASSERT_EQ(report.status, kImportDone) << report.error;
  std::vector<std::string> skipped;
  for (const SkippedRow& row : report.skippedRows) {
    skipped.push_back(row.table + ":" + std::to_string(row.line) + ": " + row.reason);
  }
  // The order is part of the check: routes, trips, stops, then stop times, and by line within a
  // table.
  EXPECT_EQ(skipped, (std::vector<std::string>{
                         "routes.txt:3: route_type is no number",
                         "trips.txt:3: 2 fields where the header has 3",
                         "stops.txt:5: stop_id a is given twice",
                         "stop_times.txt:4: stop_id zz is in no row of stops.txt",
                         "stop_times.txt:5: stop_sequence is no number from 0 up",
                         "stop_times.txt:7: stop_sequence 4 is given twice for its trip",
                         "stop_times.txt:8: trip_id t8 is in no row of trips.txt",
                     }));
  // NOPE is no route chosen: its trip is nobody's fault. t2 has no stops at all.
  EXPECT_EQ(report.shortTrips, 1);
  // The name あさひ also shows that the first row of stop a was kept, not the second one with あさひ二.
  EXPECT_EQ(testing::ReadWritten(dir.path() / "out").eki,
            "こもれび交通,本線,あさひ,みどり,さくら,/\n");
  EXPECT_THAT(ImportReportText(report),
              HasSubstr("  rows skipped: 7\n    routes.txt:3: route_type is no number\n"));
}

// Lines that end in a lone CR (as old Mac tools write them), or in CR LF, are counted alike.
TEST(Skips, BrokenRowsOnTheirLinesWhateverTheLineBreaks) {
  for (const std::string lineBreak : {"\r", "\r\n"}) {
    TempDir dir;
    MiniFeed feed = Line();
    feed.trips = {{"R1", {"a", "zz", "m", "s"}}};
    FeedTables tables = feed.Tables();
    for (auto& table : tables) {
      std::string text;
      for (const char c : table.second) {
        text += c == '\n' ? lineBreak : std::string(1, c);
      }
      table.second = text;
    }
    testing::WriteZip(dir.path() / "feed.zip", tables);
    ImportOptions options;
    options.feed = dir.path() / "feed.zip";
    options.out = dir.path() / "out";
    const ImportReport report = ImportGtfs(options);
    ASSERT_EQ(report.status, kImportDone) << report.error;
    ASSERT_EQ(report.skippedRows.size(), 1U);
    EXPECT_EQ(report.skippedRows[0].line, 3) << "line break " << lineBreak.size();
  }
}

// A table of broken rows costs no memory beyond its size: 1 000 are kept, the rest counted.
TEST(Skips, KeepsTheFirstThousandBrokenRowsOfATableAndCountsTheRest) {
  TempDir dir;
  MiniFeed feed = Line();
  // Each added trip calls only at a stop that does not exist, which makes one broken row in
  // stop_times.txt. The good trip comes first and keeps the import from ending with nothing.
  for (int k = 0; k < 1500; ++k) {
    feed.trips.push_back({"R1", {"nowhere" + std::to_string(k)}});
  }
  testing::WriteZip(dir.path() / "feed.zip", feed.Tables());
  ImportOptions options;
  options.feed = dir.path() / "feed.zip";
  options.out = dir.path() / "out";
  const ImportReport report = ImportGtfs(options);
  ASSERT_EQ(report.status, kImportDone) << report.error;
  EXPECT_EQ(report.skippedRows.size(), 1000U);
  EXPECT_EQ(report.skippedRowsUnlisted, 500);
  EXPECT_EQ(report.skippedRows.back().line, 1004);
  const std::string text = ImportReportText(report);
  EXPECT_THAT(text, HasSubstr("  rows skipped: 1500\n"));
  // The text lists fewer rows than the report keeps: 20 of the 1500, which leaves 1480. The total
  // above it adds the 1000 kept and the 500 only counted.
  EXPECT_THAT(text, HasSubstr("    ... and 1480 more\n"));
  EXPECT_EQ(ImportReportJson(report)["skippedRowsUnlisted"], 500);
}

// A readable feed with no route to take ends as kImportNothing, a status apart from kImportFailed,
// and not even the output directory is made.
TEST(Skips, AFeedWithNoRailAndWritesNothing) {
  TempDir dir;
  MiniFeed feed = Line();
  feed.routes = "R1,K,1系統,,3\n";
  testing::WriteZip(dir.path() / "feed.zip", feed.Tables());
  ImportOptions options;
  options.feed = dir.path() / "feed.zip";
  options.out = dir.path() / "out";
  const ImportReport report = testing::ImportChecked(options);
  EXPECT_EQ(report.status, kImportNothing);
  // Keyed by route type, with the number of routes left out for it: one route of type 3.
  EXPECT_EQ(report.skippedByType, (std::map<int32_t, int32_t>{{3, 1}}));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));
  EXPECT_THAT(ImportReportText(report),
              HasSubstr("routes of other types, left (see --route-type): type 3 (bus) 1"));
}

}  // namespace
}  // namespace sorvela
