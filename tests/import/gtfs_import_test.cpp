// Importing small feeds: the files written, what the report says, and the round trip.
#include "import/gtfs_import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feed_fixture.h"
#include "mini_feed.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace sorvela {
namespace {

using testing::FeedTables;
using ::testing::HasSubstr;
using testing::MiniFeed;
using testing::TempDir;

// The stations of one small network, reused by the cases.
const std::string kStations =
    "a,あさひ,,,\n"
    "m,みどり,,,\n"
    "s,さくら,,,\n"
    "j,もみじ,,,\n"
    "k,かえで,,,\n";

// Overrides `feed` and `out` of the given options; the rest, such as limits or names, is the
// caller's. The output directory is not made beforehand, so the import has to create it.
// ImportChecked adds its own expectations to the calling test.
ImportReport Import(const TempDir& dir, const FeedTables& tables, ImportOptions options = {}) {
  testing::WriteZip(dir.path() / "feed.zip", tables);
  options.feed = dir.path() / "feed.zip";
  options.out = dir.path() / "out";
  return testing::ImportChecked(options);
}

// Puts a UTF-8 byte order mark in front and turns each "\n" into "\r\n". The input must have bare
// LF line ends: an existing "\r\n" would become "\r\r\n".
std::string WithBomAndCrLf(const std::string& text) {
  std::string crlf = "\xEF\xBB\xBF";
  for (const char c : text) {
    // Both branches are made strings because a conditional expression needs one common type.
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  return crlf;
}

// One feed and what must come of it. There is no field for the landmark file, since the test
// expects that file to be empty in each case.
struct WrittenCase {
  const char* name;
  FeedTables tables;
  const char* eki;
  // Empty when the lines of the feed share no station to change at.
  const char* chg;
  std::string from;  // a route between these places of the written set
  std::string to;
  std::vector<std::string> stops;  // its stops, as testing::RouteStops gives them
};

class Writes : public ::testing::TestWithParam<WrittenCase> {};

// Compares the written text exactly, so station order, line order and quoting all matter, and then
// routes on the same files to show that they are usable and not merely well formed.
TEST_P(Writes, TheFilesTheProgramReadsBackAndRoutesOn) {
  const WrittenCase& c = GetParam();
  TempDir dir;
  const ImportReport report = Import(dir, c.tables);
  // Fatal, because without a written set the comparisons below would just add noise.
  ASSERT_EQ(report.status, kImportDone) << report.error;
  const testing::WrittenFiles files = testing::ReadWritten(dir.path() / "out");
  EXPECT_EQ(files.eki, c.eki);
  EXPECT_EQ(files.chg, c.chg);
  EXPECT_EQ(files.lnd, "");

  // ImportChecked has loaded the set under the name in the options; this loads it under the
  // fixture's default base name.
  const testing::RoundTrip trip = testing::LoadWritten(dir.path() / "out");
  EXPECT_TRUE(trip.complete);
  EXPECT_EQ(trip.overflows, std::vector<int16_t>());
  EXPECT_EQ(trip.problems, std::vector<std::string>());
  EXPECT_EQ(testing::RouteStops(dir.path() / "out", c.from, c.to), c.stops);
}

// One route with a trip each way. The expected file holds a single line in the direction of the
// first trip, named by the route's short name 本線. The stations j and k are on no trip and must not
// appear.
MiniFeed Line() {
  MiniFeed feed;
  feed.routes = "R1,K,本線,本線 あさひ-さくら,2\n";
  feed.stops = kStations;
  feed.trips = {{"R1", {"a", "m", "s"}}, {"R1", {"s", "m", "a"}}};
  return feed;
}

// Same feed as Line() with other line ends and a mark in front. Its expected files equal those of
// Line(), so neither a stray CR nor the mark may end up in a name or a column header.
FeedTables BomAndCrLf() {
  FeedTables tables = Line().Tables();
  for (auto& [name, text] : tables) {
    // `text` refers into `tables`, so this changes the table in place.
    text = WithBomAndCrLf(text);
  }
  return tables;
}

// Adds a loop to Line(), sharing さくら with it. The three trips must give one line, さくら, もみじ, かえで,
// with the repeated first station left out and "//" at the end instead of "/". The expected route
// goes from さくら straight to かえで, which works only if the loop is closed.
MiniFeed Loop() {
  MiniFeed feed = Line();
  feed.routes += "R2,K,環状線,,1\n";
  // A loop line's trips start anywhere and run either way.
  feed.trips.push_back({"R2", {"s", "j", "k", "s"}});
  // The same loop begun one station later; it must not become a second line.
  feed.trips.push_back({"R2", {"j", "k", "s", "j"}});
  // The same loop run the other way round.
  feed.trips.push_back({"R2", {"s", "k", "j", "s"}});
  return feed;
}

// Five trips of one route that must end up as two lines, a-m-s-j and a-m-k. The reverse trip, the
// short working and the passing train add none. Both lines share あさひ and みどり, hence two transfers,
// and the route from もみじ to かえで changes at みどり.
MiniFeed Branches() {
  MiniFeed feed;
  feed.routes = "R,K,Red,,2\n";
  feed.stops = kStations;
  feed.trips = {{"R", {"a", "m", "s", "j"}},
                {"R", {"j", "s", "m", "a"}},
                {"R", {"a", "m", "k"}},
                {"R", {"a", "m", "s"}},   // a short working, on the first branch
                {"R", {"a", "s", "j"}}};  // a train that passes みどり by
  return feed;
}

// The platforms c1 and c2 name c as their parent, so both stand for 中央. Line X therefore ends at
// 中央 once, and line Y starts there although its trip uses only c2. The shared parent alone makes
// the transfer between the lines.
MiniFeed ParentStations() {
  MiniFeed feed;
  feed.routes = "X,K,北線,,2\nY,K,南線,,2\n";
  feed.stops =
      "c,中央,,,\n"
      "c1,中央 1番線,c,,\n"
      "c2,中央 2番線,c,,\n"
      "n,北,,,\n"
      "s,南,,,\n";
  // Two platforms of one station in a row are one stop of the line.
  feed.trips = {{"X", {"n", "c1", "c2"}}, {"Y", {"c2", "s"}}};
  return feed;
}

// No two stops share a name or a parent, so a transfer can come only from the transfers table. The
// row kn-ks of type 2 gives one; the row n-s must give none, and the expected file has just the
// one.
MiniFeed Transfers() {
  MiniFeed feed;
  feed.routes = "X,K,北線,,2\nY,K,南線,,2\n";
  feed.stops =
      "n,北,,,\n"
      "kn,北口,,,\n"
      "ks,南口,,,\n"
      "s,南,,,\n";
  feed.trips = {{"X", {"n", "kn"}}, {"Y", {"ks", "s"}}};
  // Type 3 says one cannot change there.
  feed.transfers = "kn,ks,2\nn,s,3\n";
  return feed;
}

// Names that clash with the syntax of the written files. A comma makes the field quoted. Quotes
// inside a name stay as they are, but a name that begins with a quote has its quotes written as ”.
// A station called "/" becomes the full-width ／, because a bare "/" ends a line.
MiniFeed QuotedNames() {
  MiniFeed feed;
  feed.routes = "R1,K,\"Ring, Outer\",,2\n";
  feed.stops =
      "a,\"Main St, North\",,,\n"
      "b,\"He said \"\"hi\"\"\",,,\n"
      "c,\"\"\"Quoted\"\", he said\",,,\n"
      "d,/,,,\n";
  feed.trips = {{"R1", {"a", "b", "c", "d"}}};
  return feed;
}

// Three ways a character can fall outside code page 932: é loses its accent, 〜 becomes the similar
// ～, and 𠮷, which has no near match, becomes 〓.
MiniFeed OutsideCodePage() {
  MiniFeed feed;
  feed.routes = "R1,K,本線,,2\n";
  feed.stops =
      "a,Café,,,\n"
      "b,〜坂,,,\n"
      "c,𠮷野家前,,,\n";
  feed.trips = {{"R1", {"a", "b", "c"}}};
  return feed;
}

// Places are given in three forms: a bare station name, operator/line/station, and numbers such as
// "1:4", the fourth station of the first line. The numbers suit the cases whose names are changed
// in writing.
INSTANTIATE_TEST_SUITE_P(
    Feeds, Writes,
    ::testing::Values(WrittenCase{"Line",
                                  Line().Tables(),
                                  "こもれび交通,本線,あさひ,みどり,さくら,/\n",
                                  "",
                                  "こもれび交通/本線/あさひ",
                                  "こもれび交通/本線/さくら",
                                  {"本線 あさひ", "本線 みどり", "本線 さくら"}},
                      WrittenCase{"BomAndCrLf",
                                  BomAndCrLf(),
                                  "こもれび交通,本線,あさひ,みどり,さくら,/\n",
                                  "",
                                  "あさひ",
                                  "さくら",
                                  {"本線 あさひ", "本線 みどり", "本線 さくら"}},
                      WrittenCase{"Loop",
                                  Loop().Tables(),
                                  "こもれび交通,本線,あさひ,みどり,さくら,/\n"
                                  "こもれび交通,環状線,さくら,もみじ,かえで,//\n",
                                  "こもれび交通,本線,さくら,+,こもれび交通,環状線,さくら,/\n",
                                  "あさひ",
                                  "かえで",
                                  {"本線 あさひ", "本線 みどり", "本線 さくら", "環状線 さくら",
                                   "環状線 かえで"}},
                      WrittenCase{
                          "TwoBranches",
                          Branches().Tables(),
                          "こもれび交通,Red (あさひ - もみじ),あさひ,みどり,さくら,もみじ,/\n"
                          "こもれび交通,Red (あさひ - かえで),あさひ,みどり,かえで,/\n",
                          "こもれび交通,Red (あさひ - もみじ),あさひ,+,"
                          "こもれび交通,Red (あさひ - かえで),あさひ,/\n"
                          "こもれび交通,Red (あさひ - もみじ),みどり,+,"
                          "こもれび交通,Red (あさひ - かえで),みどり,/\n",
                          "もみじ",
                          "かえで",
                          {"Red (あさひ - もみじ) もみじ", "Red (あさひ - もみじ) さくら",
                           "Red (あさひ - もみじ) みどり", "Red (あさひ - かえで) みどり",
                           "Red (あさひ - かえで) かえで"}},
                      WrittenCase{"ParentStations",
                                  ParentStations().Tables(),
                                  "こもれび交通,北線,北,中央,/\n"
                                  "こもれび交通,南線,中央,南,/\n",
                                  "こもれび交通,北線,中央,+,こもれび交通,南線,中央,/\n",
                                  "北",
                                  "南",
                                  {"北線 北", "北線 中央", "南線 中央", "南線 南"}},
                      WrittenCase{"TransfersTable",
                                  Transfers().Tables(),
                                  "こもれび交通,北線,北,北口,/\n"
                                  "こもれび交通,南線,南口,南,/\n",
                                  "こもれび交通,北線,北口,+,こもれび交通,南線,南口,/\n",
                                  "こもれび交通/北線/北",
                                  "こもれび交通/南線/南",
                                  {"北線 北", "北線 北口", "南線 南口", "南線 南"}},
                      WrittenCase{"QuotedNames",
                                  QuotedNames().Tables(),
                                  "こもれび交通,\"Ring, Outer\",\"Main St, North\",He said \"hi\","
                                  "\"”Quoted”, he said\",／,/\n",
                                  "",
                                  "1:1",
                                  "1:4",
                                  {"Ring, Outer Main St, North", "Ring, Outer He said \"hi\"",
                                   "Ring, Outer ”Quoted”, he said", "Ring, Outer ／"}},
                      WrittenCase{"OutsideCodePage",
                                  OutsideCodePage().Tables(),
                                  "こもれび交通,本線,Cafe,～坂,〓野家前,/\n",
                                  "",
                                  "1:1",
                                  "1:3",
                                  {"本線 Cafe", "本線 ～坂", "本線 〓野家前"}}),
    testing::CaseName());

// Three of the five names are changed: the one that begins with a quote, "/" and Café. He said
// "hi" is written as it is and so is not reported.
TEST(Import, ReportsTheNamesItCouldNotWriteAsTheyAre) {
  TempDir dir;
  MiniFeed feed = QuotedNames();
  feed.stops += "e,Café,,,\n";
  // Extends the existing trip by one station. The shorter trip is then part of the longer one, so
  // the route stays one line and keeps its plain name in `where`.
  feed.trips.push_back({"R1", {"a", "b", "c", "d", "e"}});
  const ImportReport report = Import(dir, feed.Tables());
  ASSERT_EQ(report.status, kImportDone) << report.error;
  // Fatal, since the entries are indexed below.
  ASSERT_EQ(report.changedNames.size(), 3U);
  const ChangedName& quoted = report.changedNames[0];
  EXPECT_EQ(quoted.kind, "station");
  // The report gives the name as the feed means it, with the CSV quoting already undone.
  EXPECT_EQ(quoted.name, "\"Quoted\", he said");
  EXPECT_EQ(quoted.written, "”Quoted”, he said");
  EXPECT_EQ(quoted.where, "こもれび交通 Ring, Outer");
  EXPECT_EQ(report.changedNames[1].name, "/");
  EXPECT_EQ(report.changedNames[1].written, "／");
  const ChangedName& cafe = report.changedNames[2];
  EXPECT_EQ(cafe.written, "Cafe");
  EXPECT_EQ(cafe.replaced, std::vector<std::string>{"é→e"});
  EXPECT_THAT(ImportReportText(report),
              HasSubstr("station \"Café\" on こもれび交通 Ring, Outer as \"Cafe\": é→e"));
}

// Adds a bus and a ferry route without trips to Branches(). Of three routes one is chosen, and
// each of the two others is counted under its type.
TEST(Import, SaysWhichRoutesItSplitAndWhichItLeftByType) {
  TempDir dir;
  MiniFeed feed = Branches();
  feed.routes += "B,K,Bus 1,,3\nF,K,Ferry,,4\n";
  const ImportReport report = Import(dir, feed.Tables());
  ASSERT_EQ(report.status, kImportDone) << report.error;
  EXPECT_EQ(report.routes, 3);
  EXPECT_EQ(report.routesChosen, 1);
  EXPECT_EQ(report.skippedByType, (std::map<int32_t, int32_t>{{3, 1}, {4, 1}}));
  ASSERT_EQ(report.splitRoutes.size(), 1U);
  EXPECT_EQ(report.splitRoutes[0].lines,
            (std::vector<std::string>{"Red (あさひ - もみじ)", "Red (あさひ - かえで)"}));
  EXPECT_EQ(report.lines, 2);
  EXPECT_EQ(report.stations, 5);
  // Stations count once, line stations once per line: the branches have 4 and 3 stations, 7 in
  // all, but あさひ and みどり are on both, which leaves 5 stations and 2 transfer points.
  EXPECT_EQ(report.lineStations, 7);
  EXPECT_EQ(report.transferPoints, 2);
  // All five trips count, also those that gave no line of their own.
  EXPECT_EQ(report.trips, 5);
  const nlohmann::ordered_json json = ImportReportJson(report);
  EXPECT_EQ(json["lines"]["splitRoutes"][0]["routeId"], "R");
  EXPECT_EQ(json["routes"]["skippedByType"][0],
            (nlohmann::ordered_json{{"type", 3}, {"name", "bus"}, {"routes", 1}}));
  EXPECT_THAT(ImportReportText(report),
              HasSubstr("  routes with branches, one line for each: 1\n"
                        "    Red (route R): Red (あさひ - もみじ), Red (あさひ - かえで)\n"));
}

}  // namespace
}  // namespace sorvela
