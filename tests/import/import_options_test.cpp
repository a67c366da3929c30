// The importer's choices: route types, agencies and routes, joining by distance, landmarks, feeds.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "feed_fixture.h"
#include "import/gtfs_import.h"
#include "mini_feed.h"
#include "support/case_name.h"
#include "support/temp_dir.h"
#include "timetable/timetable_reading.h"

namespace sorvela {
namespace {

using testing::FeedTables;
using testing::MiniFeed;
using testing::TempDir;

// Calls the importer as a library: a test describes a MiniFeed, imports it from a temporary folder
// and compares the text of the written files. Import() zips the feed and sets the input and output
// paths, so its callers pass only the choices under test. The test of other feed forms bypasses it
// and sets the paths itself. The parser of route types is also tested alone, without an import.
const std::string kTwoAgencies =
    "agency_id,agency_name\n"
    "K,こもれび交通\n"
    "S,そよかぜ電鉄\n";

// The options are taken by value because feed and out are overwritten here; whatever a caller sets
// in those two is lost. The files land in "out" under dir, where the tests read them back.
ImportReport Import(const TempDir& dir, const MiniFeed& feed, ImportOptions options = {}) {
  testing::WriteZip(dir.path() / "feed.zip", feed.Tables());
  options.feed = dir.path() / "feed.zip";
  options.out = dir.path() / "out";
  return testing::ImportChecked(options);
}

// Rail, bus and tram of two agencies.
MiniFeed Modes() {
  MiniFeed feed;
  feed.agency = kTwoAgencies;
  // Each route has a type of its own (2, 3 and 0), so a type filter can pick out any one of them.
  // K runs two routes and S one, so the agency filter gives a different split.
  feed.routes = "R1,K,本線,,2\nB1,K,1系統,,3\nS1,S,港線,,0\n";
  feed.stops = "a,あさひ,,,\nm,みどり,,,\ns,さくら,,,\n";
  feed.trips = {{"R1", {"a", "m"}}, {"B1", {"m", "s"}}, {"S1", {"a", "s"}}};
  return feed;
}

// An empty list of agencies or routes sets no limit.
struct ChoiceCase {
  const char* name;
  const char* types;  // --route-type, "" for the default
  std::vector<std::string> agencies;
  std::vector<std::string> routes;
  const char* eki;
};

class Chooses : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Chooses, TheRoutesOfTheTypesAgenciesAndIdsGiven) {
  const ChoiceCase& c = GetParam();
  TempDir dir;
  ImportOptions options;
  // An empty text cannot go through the parser, which rejects it, so the default types in
  // ImportOptions are left as they are.
  if (*c.types != '\0') {
    std::string error;
    // The result is dereferenced unchecked, so the types in a new row must be a list that parses.
    options.routeTypes = *ParseRouteTypes(c.types, error);
  }
  options.agencies = c.agencies;
  options.routes = c.routes;
  const ImportReport report = Import(dir, Modes(), options);
  ASSERT_EQ(report.status, kImportDone) << report.error;
  EXPECT_EQ(testing::ReadWritten(dir.path() / "out").eki, c.eki);
}

// The default takes types 2 and 0 and leaves out the bus. In OneAgency and SomeRoutes the types
// admit all three routes, so the result depends on the agency or the route ids alone.
INSTANTIATE_TEST_SUITE_P(
    Routes, Chooses,
    ::testing::Values(
        ChoiceCase{"RailByDefault",
                   "",
                   {},
                   {},
                   "こもれび交通,本線,あさひ,みどり,/\nそよかぜ電鉄,港線,あさひ,さくら,/\n"},
        ChoiceCase{"BusesAlone", "3", {}, {}, "こもれび交通,1系統,みどり,さくら,/\n"},
        ChoiceCase{"OneAgency", "0-3", {"S"}, {}, "そよかぜ電鉄,港線,あさひ,さくら,/\n"},
        ChoiceCase{"SomeRoutes",
                   "0,2,3",
                   {},
                   {"R1", "B1"},
                   "こもれび交通,本線,あさひ,みどり,/\nこもれび交通,1系統,みどり,さくら,/\n"}),
    testing::CaseName());

TEST(RouteTypes, AreNumbersAndRanges) {
  std::string error;
  const auto types = ParseRouteTypes("0,2,100-199", error);
  ASSERT_TRUE(types);
  // A single number makes an entry just as a range does: 0, 2 and 100-199 are three.
  ASSERT_EQ(types->size(), 3U);
  EXPECT_EQ((*types)[2].first, 100);
  EXPECT_EQ((*types)[2].last, 199);
  // In turn: an empty list, a word, a trailing comma, a range that runs backwards and a number
  // with a leading minus.
  for (const char* bad : {"", "rail", "1,", "5-2", "-1"}) {
    EXPECT_FALSE(ParseRouteTypes(bad, error)) << bad;
  }
}

// 中央 of both agencies 33 m apart, and another 中央 5 km off.
MiniFeed SameNameClose() {
  MiniFeed feed;
  feed.agency = kTwoAgencies;
  feed.routes = "R1,K,本線,,2\nS1,S,港線,,2\nS2,S,山線,,2\n";
  // The longitudes are equal, so only latitude counts, at about 111 km a degree: 0.0003 degrees
  // from k1 to s1 is some 33 m, and 0.05 degrees from k1 to s2 some 5.5 km.
  feed.stops =
      "k1,中央,,35.0000,139.0000\n"
      "s1,中央,,35.0003,139.0000\n"
      "s2,中央,,35.0500,139.0000\n"
      "a,あさひ,,35.0100,139.0000\n"
      "b,みなと,,35.0200,139.0000\n"
      "c,やま,,35.0300,139.0000\n";
  feed.trips = {{"R1", {"a", "k1"}}, {"S1", {"s1", "b"}}, {"S2", {"s2", "c"}}};
  return feed;
}

struct JoinCase {
  const char* name;
  std::optional<double> joinWithin;  // --join-within; nullopt: not given
  const char* chg;
};

class JoinWithin : public ::testing::TestWithParam<JoinCase> {};

// Within the distance, 中央 and 中央 are one transfer point; the third 中央, 5 km off, never is.
TEST_P(JoinWithin, JoinsStationsOfOneNameCloseByAndNeverByNameAlone) {
  const JoinCase& c = GetParam();
  TempDir dir;
  ImportOptions options;
  options.joinWithin = c.joinWithin;
  const ImportReport report = Import(dir, SameNameClose(), options);
  ASSERT_EQ(report.status, kImportDone) << report.error;
  EXPECT_EQ(testing::ReadWritten(dir.path() / "out").chg, c.chg);
  // The timetable joins the same two stops into one station, or neither.
  const timetable::TimetableRead read =
      timetable::ReadTimetable(testing::ReadBytes(dir.path() / "out" / "NUVA.TTB"));
  ASSERT_TRUE(read.timetable) << read.error;
  std::map<std::string, uint32_t> stationOf;
  for (const timetable::Stop& stop : read.timetable->stops) {
    stationOf[std::string(read.timetable->strings.Get(stop.id))] = stop.station;
  }
  EXPECT_EQ(stationOf.at("k1") == stationOf.at("s1"), *c.chg != '\0');
  EXPECT_NE(stationOf.at("k1"), stationOf.at("s2"));
  if (*c.chg != '\0') {
    EXPECT_EQ(testing::RouteStops(dir.path() / "out", "あさひ", "みなと"),
              (std::vector<std::string>{"本線 あさひ", "本線 中央", "港線 中央", "港線 みなと"}));
  }
}

constexpr const char* kJoined = "こもれび交通,本線,中央,+,そよかぜ電鉄,港線,中央,/\n";

INSTANTIATE_TEST_SUITE_P(
    Distances, JoinWithin,
    ::testing::Values(JoinCase{"ByDefaultWithin400Metres", std::nullopt, kJoined},
                      JoinCase{"Given", 100, kJoined}, JoinCase{"TooShort", 20, ""},
                      JoinCase{"ZeroTurnsItOff", 0, ""}),
    testing::CaseName());

// Two stops of one name 200 m apart (a street's two sides), one with a space too many: joined by
// default, so that the line through each has its transfer point.
TEST(JoinWithin, TakesNamesWithTheirWhiteSpaceCollapsed) {
  TempDir dir;
  MiniFeed feed;
  feed.routes = "R1,K,本線,,2\nR2,K,1系統,,2\n";
  feed.stops =
      "a,Main  Street,,35.0000,139.0000\n"
      "b,Main Street ,,35.0018,139.0000\n"
      "c,あさひ,,35.0100,139.0000\n"
      "d,みなと,,35.0200,139.0000\n";
  feed.trips = {{"R1", {"c", "a"}}, {"R2", {"b", "d"}}};
  const ImportReport report = Import(dir, feed);
  ASSERT_EQ(report.status, kImportDone) << report.error;
  EXPECT_EQ(report.transferPoints, 1);
  EXPECT_EQ(testing::RouteStops(dir.path() / "out", "あさひ", "みなと").size(), 4U);
}

// The default join needs no positions: a feed whose stops.txt has none imports, its stops
// joined by their parent stations only.
TEST(JoinWithin, ByDefaultNeedsNoPositions) {
  TempDir dir;
  MiniFeed feed;
  feed.routes = "R1,K,本線,,2\n";
  feed.trips = {{"R1", {"a", "m"}}};
  FeedTables tables = feed.Tables();
  for (auto& [name, text] : tables) {
    if (name == "stops.txt") {
      text = "stop_id,stop_name\na,あさひ\nm,みどり\n";
    }
  }
  testing::WriteZip(dir.path() / "feed.zip", tables);
  ImportOptions options;
  options.feed = dir.path() / "feed.zip";
  options.out = dir.path() / "out";
  const ImportReport report = testing::ImportChecked(options);
  ASSERT_EQ(report.status, kImportDone) << report.error;
  EXPECT_EQ(testing::ReadWritten(dir.path() / "out").eki, "こもれび交通,本線,あさひ,みどり,/\n");
}

TEST(Landmarks, LinkTheStationsOfTheirNames) {
  TempDir dir;
  MiniFeed feed;
  feed.routes = "R1,K,本線,,2\nR2,K,環状線,,1\n";
  feed.stops = "a,あさひ,,,\nm,みどり,,,\ns,さくら,,,\nj,もみじ,,,\nk,かえで,,,\n";
  // The second trip is a loop that starts and ends at さくら, where it also meets 本線.
  feed.trips = {{"R1", {"a", "m", "s"}}, {"R2", {"s", "j", "k", "s"}}};
  // The file has a byte order mark, CRLF line ends and a quoted name with a comma. A mark left in
  // place would show up as part of the first landmark's name.
  dir.WriteBytes("landmarks.csv",
                 "\xEF\xBB\xBF"
                 "みどり公園,みどり\r\n"
                 "さくら会館,さくら,もみじ\r\n"
                 "\"公園, 北\",あさひ,どこにもない\r\n");
  ImportOptions options;
  options.landmarks = dir.path() / "landmarks.csv";
  const ImportReport report = Import(dir, feed, options);
  ASSERT_EQ(report.status, kImportDone) << report.error;
  // A landmark links to its station on each line that serves it: さくら会館 gets さくら twice, for 本線 and
  // 環状線, then もみじ. The loop counts さくら once although its trip calls there twice.
  EXPECT_EQ(testing::ReadWritten(dir.path() / "out").lnd,
            "みどり公園,こもれび交通,本線,みどり,/\n"
            "さくら会館,こもれび交通,本線,さくら,+,こもれび交通,環状線,さくら,+,"
            "こもれび交通,環状線,もみじ,/\n"
            "\"公園, 北\",こもれび交通,本線,あさひ,/\n");
  // A station name that is not found is noted, and the landmark keeps the links that were found.
  ASSERT_EQ(report.landmarkNotes.size(), 1U);
  EXPECT_EQ(report.landmarkNotes[0].reason, "line 3: no line serves a station named どこにもない");
  const testing::RoundTrip trip = testing::LoadWritten(dir.path() / "out");
  EXPECT_TRUE(trip.complete);
  EXPECT_EQ(trip.problems, std::vector<std::string>());
  // "@3" and "@1" stand for landmarks by their place in the file, so the route runs from あさひ to
  // みどり.
  EXPECT_EQ(testing::RouteStops(dir.path() / "out", "@3", "@1"),
            (std::vector<std::string>{"本線 あさひ", "本線 みどり"}));
}

TEST(Feeds, AreZipsDirectoriesOrZipsOfAFolder) {
  MiniFeed feed;
  feed.routes = "R1,K,本線,,2\n";
  feed.stops = "a,あさひ,,,\nm,みどり,,,\n";
  feed.trips = {{"R1", {"a", "m"}}};
  TempDir dir;
  testing::WriteTables(dir.path() / "feed", feed.Tables());
  // The last argument puts the tables in a folder inside the zip.
  testing::WriteZip(dir.path() / "folder.zip", feed.Tables(), "gtfs");
  for (const char* source : {"feed", "folder.zip"}) {
    ImportOptions options;
    options.feed = dir.path() / source;
    options.out = dir.path() / "out";
    options.name = "kita";
    const ImportReport report = testing::ImportChecked(options);
    ASSERT_EQ(report.status, kImportDone) << report.error;
    EXPECT_EQ(testing::ReadWritten(dir.path() / "out", "kita").eki,
              "こもれび交通,本線,あさひ,みどり,/\n")
        << source;
    // Both rounds write to the same folder, so without this the second could pass on the files of
    // the first.
    std::filesystem::remove_all(dir.path() / "out");
  }
}

TEST(Agencies, OfAFeedOfOneMayGoWithoutId) {
  // The agency table has no agency_id column. A route that leaves its agency empty and one that
  // names an undeclared K both get the only agency.
  for (const char* routes : {"R1,,本線,,2\n", "R1,K,本線,,2\n"}) {
    TempDir dir;
    MiniFeed feed;
    feed.agency =
        "agency_name,agency_url,agency_timezone\nこもれび交通,https://k.example/,Asia/Tokyo\n";
    feed.routes = routes;
    feed.stops = "a,あさひ,,,\nm,みどり,,,\n";
    feed.trips = {{"R1", {"a", "m"}}};
    const ImportReport report = Import(dir, feed);
    ASSERT_EQ(report.status, kImportDone) << report.error;
    EXPECT_EQ(testing::ReadWritten(dir.path() / "out").eki, "こもれび交通,本線,あさひ,みどり,/\n");
  }
}

TEST(LineNames, OfTwoRoutesOfOneNameAreToldApartByTheRoute) {
  TempDir dir;
  MiniFeed feed;
  // The short name comes first, then the long name (R3), then the route_id (R4). When a name is
  // taken, the later route gets its id in brackets, as in 本線 (R2).
  feed.routes = "R1,K,本線,,2\nR2,K,本線,,2\nR3,K,,山手方面,2\nR4,K,,,2\n";
  feed.stops = "a,あさひ,,,\nm,みどり,,,\ns,さくら,,,\n";
  feed.trips = {{"R1", {"a", "m"}}, {"R2", {"m", "s"}}, {"R3", {"a", "s"}}, {"R4", {"s", "a"}}};
  ASSERT_EQ(Import(dir, feed).status, kImportDone);
  EXPECT_EQ(testing::ReadWritten(dir.path() / "out").eki,
            "こもれび交通,本線,あさひ,みどり,/\n"
            "こもれび交通,本線 (R2),みどり,さくら,/\n"
            "こもれび交通,山手方面,あさひ,さくら,/\n"
            "こもれび交通,R4,さくら,あさひ,/\n");
}

}  // namespace
}  // namespace sorvela
