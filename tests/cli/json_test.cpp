// The JSON documents: the same texts as the text output, with the structured data beside them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "support/case_name.h"

namespace sorvela {
namespace {

using testing::CliRun;
using testing::RunCliWith;
using testing::TempDir;
using Json = nlohmann::json;

// Checks the documents written under --json by parsing them and looking at chosen values, not by
// comparing whole texts. The table-driven test runs a command on the example network and follows a
// JSON pointer to the one value its row expects. The tests after it cover what a single pointer
// cannot: that the format comes first in a document, and how the outcome relates to the status
// text on networks built to reach a limit. Those networks are generated in the tests, because the
// example is too small to reach one.
struct JsonCase {
  const char* name;
  std::vector<std::string> args;  // after --dir and --json
  int status;
  // Array positions in a pointer count from 0, while the command line and the index fields count
  // from 1: /lines/2 is the line whose index is 3.
  const char* pointer;
  // Compared as a JSON value, so the order of an object's keys does not matter. A braced list
  // becomes an object when each element is a pair that starts with a string, and an array
  // otherwise. Json::array() is spelled out for an empty array, since plain {} would be null.
  Json value;
};

class JsonOutput : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonOutput, HoldsTheValue) {
  const JsonCase& c = GetParam();
  TempDir dir;
  testing::WriteExample(dir);
  std::vector<std::string> args = {"--dir", dir.path().string(), "--json"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const CliRun run = RunCliWith(args);
  EXPECT_EQ(run.status, c.status);
  // Output that is not one valid JSON document makes parse throw, which fails the test.
  const Json document = Json::parse(run.out);
  // at() throws when the pointer leads nowhere, so a missing member fails the test and is not
  // mistaken for null.
  EXPECT_EQ(document.at(Json::json_pointer(c.pointer)), c.value);
}

// Some rows settle points that are easy to get wrong. changeHere belongs to the stop that is left:
// it is true at 1:3 when the route goes on at 2:1, and false at 2:1 after the change.
// RouteOnlyTheChosenDetail asks for detail 2 where one route exists, so route 1 keeps its number,
// depth, transfers and row but has no stops or detail. RouteFewerThanAskedRunsToItsEnd is complete
// although one route of two was found. CheckFiles shows that the transfer file takes its stem from
// the given name, nuva, with the extension in capitals.
INSTANTIATE_TEST_SUITE_P(
    Commands, JsonOutput,
    ::testing::Values(
        JsonCase{"LineRow", {"lines"}, 0, "/lines/1/row", "こもれび交通  環状線"},
        JsonCase{"LineIsLoop", {"lines"}, 0, "/lines/1/isLoop", true},
        JsonCase{"LineNames",
                 {"lines"},
                 0,
                 "/lines/2",
                 {{"index", 3},
                  {"row", "そよかぜ電鉄  港線"},
                  {"operatorName", "そよかぜ電鉄"},
                  {"lineName", "港線"},
                  {"stationCount", 2},
                  {"isLoop", false}}},
        JsonCase{
            "StationsOfTheLine",
            {"stations", "3"},
            0,
            "/stations",
            Json::array({{{"index", 1}, {"name", "みどり"}}, {{"index", 2}, {"name", "みなと"}}})},
        JsonCase{"StationsLine", {"stations", "3"}, 0, "/line/lineName", "港線"},
        JsonCase{"LandmarkRow", {"landmarks"}, 0, "/landmarks/1/row", " さくら会館"},
        JsonCase{"LandmarkAccess",
                 {"landmarks"},
                 0,
                 "/landmarks/1/access/1",
                 {{"line", 2},
                  {"station", 1},
                  {"operatorName", "こもれび交通"},
                  {"lineName", "環状線"},
                  {"stationName", "さくら"},
                  {"text", "こもれび交通  環状線  さくら"}}},
        JsonCase{"FindHits",
                 {"find", "さくら"},
                 0,
                 "/hits",
                 Json::array({{{"kind", "station"},
                               {"line", 1},
                               {"station", 3},
                               {"row", "こもれび交通  本線  さくら"}},
                              {{"kind", "station"},
                               {"line", 2},
                               {"station", 1},
                               {"row", "こもれび交通  環状線  さくら"}},
                              {{"kind", "landmark"}, {"landmark", 2}, {"row", "さくら会館"}}})},
        JsonCase{"FindNothingRows", {"find", "うみ"}, 1, "/rows", Json::array({" ありません "})},
        JsonCase{"FindNothingHits", {"find", "うみ"}, 1, "/hits", Json::array()},
        JsonCase{
            "RouteFound",
            {"route", "あさひ", "もみじ"},
            0,
            "/found",
            {{"rows", {"  1    5"}}, {"countText", "  1 本 "}, {"statusText", " 発見しました "}}},
        JsonCase{"RouteEndpoints",
                 {"route", "あさひ", "@1"},
                 0,
                 "/to",
                 {{"place", "@1"}, {"text", "@1  みなと公園"}, {"landmark", 1}}},
        JsonCase{"RouteDepth", {"route", "あさひ", "もみじ"}, 0, "/routes/0/depth", 5},
        JsonCase{"RouteStop",
                 {"route", "あさひ", "もみじ"},
                 0,
                 "/routes/0/stops/3",
                 {{"line", 2},
                  {"station", 1},
                  {"operatorName", "こもれび交通"},
                  {"lineName", "環状線"},
                  {"stationName", "さくら"},
                  {"changeHere", false}}},
        JsonCase{"RouteChangeAtTheStart",
                 {"route", "1:3", "2:2"},
                 0,
                 "/routes/0/stops/0/changeHere",
                 true},
        JsonCase{"RouteSummary",
                 {"route", "あさひ", "もみじ"},
                 0,
                 "/routes/0/detail",
                 {{"rows",
                   {" 1   こもれび交通  本線  あさひ", " 2   こもれび交通  本線  みどり",
                    " 3   こもれび交通  本線  さくら", " 4   こもれび交通  環状線  さくら",
                    " 5   こもれび交通  環状線  もみじ"}},
                  {"heads", "    鉄道    路線     駅   "},
                  {"summary", "       1    2    5  "},
                  {"operators", 1},
                  {"lines", 2},
                  {"stations", 5}}},
        JsonCase{"RouteFewerThanAskedRunsToItsEnd",
                 {"route", "あさひ", "@1", "--mode", "strong", "--count", "2"},
                 0,
                 "/outcome",
                 "complete"},
        JsonCase{"RouteOnlyTheChosenDetail",
                 {"route", "あさひ", "@1", "--mode", "weak", "--count", "3", "--detail", "2"},
                 0,
                 "/routes/0",
                 {{"number", 1}, {"depth", 4}, {"transfers", 1}, {"row", "  1    4"}}},
        JsonCase{"RouteNothingFound",
                 {"route", "あさひ", "もみじ", "--mode", "weak", "--count", "0"},
                 1,
                 "/found",
                 {{"rows", Json::array()}, {"countText", ""}, {"statusText", " 発見できません "}}},
        JsonCase{"CheckCounts",
                 {"check"},
                 0,
                 "/counts",
                 {{"lines", 3}, {"stations", 8}, {"transferPoints", 2}, {"landmarks", 2}}},
        JsonCase{
            "CheckFiles", {"--eki", "nuva.eki", "check"}, 0, "/files/transferFile", "nuva.CHG"}),
    testing::CaseName());

// Scripts read the format version before anything else of a document.
TEST(JsonOutput, EveryDocumentBeginsWithItsFormat) {
  TempDir dir;
  testing::WriteExample(dir);
  const std::vector<std::vector<std::string>> commands = {{"lines"},
                                                          {"stations", "1"},
                                                          {"landmarks"},
                                                          {"find", "うみ"},
                                                          {"route", "あさひ", "もみじ"},
                                                          {"reach", "あさひ"},
                                                          {"check"}};
  for (const std::vector<std::string>& command : commands) {
    std::vector<std::string> args = {"--json", "--dir", dir.path().string()};
    args.insert(args.end(), command.begin(), command.end());
    const auto document = nlohmann::ordered_json::parse(RunCliWith(args).out);
    ASSERT_TRUE(document.is_object()) << command.front();
    EXPECT_EQ(document.begin().key(), "format") << command.front();
    EXPECT_EQ(document.begin().value(), 3) << command.front();
  }
}

// A limit is the outcome only where it stopped a search with more to explore; a search that
// exhausted the network has no route, whatever code it ended with.
TEST(JsonOutput, OutcomeNamesALimitOnlyWhereItCutTheSearchShort) {
  // 300 stations in a row make a search that can go on for longer than the level limit allows.
  std::string longLine = "こもれび交通,長大線";
  for (int s = 1; s <= 300; ++s) {
    longLine += ",駅" + std::to_string(s);
  }
  TempDir dir;
  // Just the line file is written, with no transfer points, so the three lines are separate
  // networks. A search that starts on the second line can see three stations and then has nothing
  // left to explore.
  dir.WriteCp932("NUVA.EKI",
                 longLine + ",/\r\nこもれび交通,短線,あ,い,う,/\r\nこもれび交通,離島線,島,/\r\n");
  struct Case {
    std::vector<std::string> args;
    std::string outcome;
    std::string statusText;
  };
  // From 1:10 to 1:5 a route exists, but the search for a second one runs on towards station 300
  // and is cut. From 2:1 to 2:3 the second search runs out of stations instead, so the outcome is
  // complete although both cases show the same status text.
  const Case cases[] = {
      {{"route", "1:1", "1:250"}, "level-limit", " 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ "},
      {{"route", "1:1", "1:250", "--kind", "fewest-transfers"}, "level-limit", " 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ "},
      {{"route", "1:10", "1:5", "--count", "2"}, "level-limit", " 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ "},
      {{"route", "2:1", "3:1"}, "no-route", " 発見できません "},
      {{"route", "2:1", "3:1", "--kind", "fewest-transfers"}, "no-route", " 発見できません "},
      {{"route", "2:1", "2:3", "--count", "2"}, "complete", " 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ "},
      {{"route", "2:1", "2:3"}, "complete", " 発見しました "},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--dir", dir.path().string(), "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCliWith(args);
    const Json document = Json::parse(run.out);
    // A case has three arguments, or five with an option and its value; index 4 is that value. A
    // case with exactly four would read past the end.
    SCOPED_TRACE(c.args[1] + " " + c.args[2] + (c.args.size() > 3 ? " " + c.args[4] : ""));
    EXPECT_EQ(document["outcome"], c.outcome);
    EXPECT_EQ(document["found"]["statusText"], c.statusText);
  }
}

TEST(JsonOutput, TooManyPlaceHitsAreANamedOutcome) {
  std::string lines = "こもれび交通,本線";
  // One station more than the 200 hits a place search accepts.
  for (int s = 1; s <= 201; ++s) {
    lines += ",駅";
  }
  TempDir dir;
  dir.WriteCp932("NUVA.EKI", lines + ",/\r\n");
  const CliRun run = RunCliWith({"--dir", dir.path().string(), "--json", "find", "駅"});
  EXPECT_EQ(run.status, kExitNothingFound);
  const Json document = Json::parse(run.out);
  EXPECT_EQ(document["outcome"], "too-many-place-hits");
  // Past the limit no partial list is given; the rows stay empty.
  EXPECT_EQ(document["rows"], Json::array());
  // The message goes to standard error under --json too, so standard output remains a document
  // that can be parsed.
  EXPECT_NE(run.err.find("sorvela-cli: overflow code 6: 地名数ｵｰﾊﾞｰ \n"), std::string::npos);
}

}  // namespace
}  // namespace sorvela
