// The route command's conditions and the reach command on the sample network: each condition
// alone, via a landmark, an end the conditions keep out, a via place out of reach, and the
// order and thinning of several routes around the loop line.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "support/case_name.h"

namespace sorvela {
namespace {

using testing::CliRun;
using testing::RunCliWith;

// The two vectors run in parallel, one entry for each route in the order shown, so they also fix
// how many routes are found. The station names belong to the route whose stops are in the output,
// which is the fourth one in the case that asks for detail 4.
struct ConditionCase {
  const char* name;
  std::vector<std::string> args;  // after --json --dir SAMPLE route
  int status;
  std::vector<int> depths;     // of every route found
  std::vector<int> transfers;  // of every route found
  const char* stations;        // the station names route 1 passes, or "" when none shown
  const char* err;
};

// Only a route shown in detail carries stops, so this takes the first one that has them, whatever
// its position. A change within one station name appears as that name twice in a row. The result
// is empty when no route has stops, which matches the empty text in the cases.
std::string FirstShownStations(const nlohmann::json& routes) {
  for (const auto& route : routes) {
    if (route.contains("stops")) {
      std::string names;
      for (const auto& stop : route.at("stops")) {
        names += (names.empty() ? "" : " ") + stop.at("stationName").get<std::string>();
      }
      return names;
    }
  }
  return {};
}

class RouteConditions : public ::testing::TestWithParam<ConditionCase> {};

// The case's arguments follow a fixed beginning that selects JSON and the sample network, so each
// case lists only the two ends and its options.
TEST_P(RouteConditions, FindWhatTheRiderAskedFor) {
  const ConditionCase& c = GetParam();
  std::vector<std::string> args = {"--json", "--dir", testing::SampleDir(), "route"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const CliRun run = RunCliWith(args);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.err, c.err);
  // Parsing empty text would throw, so a run that printed nothing ends here, after checking that
  // the case expects no routes. The status and the error text have been compared by then.
  if (run.out.empty()) {
    EXPECT_TRUE(c.depths.empty());
    return;
  }
  const auto document = nlohmann::json::parse(run.out);
  std::vector<int> depths;
  std::vector<int> transfers;
  for (const auto& route : document["routes"]) {
    depths.push_back(route["depth"]);
    transfers.push_back(route["transfers"]);
  }
  // Whole vectors are compared, so a missing route, an extra one or a different order fails the
  // case.
  EXPECT_EQ(depths, c.depths);
  EXPECT_EQ(transfers, c.transfers);
  EXPECT_EQ(FirstShownStations(document["routes"]), c.stations);
}

INSTANTIATE_TEST_SUITE_P(
    Sample, RouteConditions,
    ::testing::Values(
        // The change at the via station is counted like any other: 欅線 to 楓線 at 本町.
        ConditionCase{"ViaAStationName",
                      {"1:2", "1:11", "--via", "本町"},
                      0,
                      {10},
                      {3},
                      "北瑞波 瑞波 瑞波 本町 本町 八幡通 南瑞波 南瑞波 汐入 港南",
                      ""},
        ConditionCase{"ViaALandmark",
                      {"1:2", "1:11", "--via", "@7"},
                      0,
                      {16},
                      {3},
                      "北瑞波 瑞波 汐風瑞波 堀川 新町 花園町 港南 港町 水族館前 港町 港南 花園町 "
                      "花園町 汐入 汐入 港南",
                      ""},
        // Each leg from a clean end: the origin's other stations are not the next leg's, nor
        // the destination's the first leg's, so the route goes out to the via place and back.
        ConditionCase{"ViaWithAGroupOrigin",
                      {"北瑞波", "岬町", "--via", "杉ノ木", "--detail", "1"},
                      0,
                      {31},
                      {5},
                      "北瑞波 若林 泉ヶ丘 泉ヶ丘 青柳 学園都市 若竹 陽光台 陽光台 杉ノ木 陽光台 "
                      "陽光台 萩台 梅ノ台 丘陵口 丘陵口 スタジアム前 東台 宮下 鶴ヶ岡 若潮 浜風 "
                      "松原 汐見川 砂丘 風見 汐風 汐風 遠見 鴎ヶ浜 岬町",
                      ""},
        ConditionCase{"ViaWithAGroupDestination",
                      {"5:7", "西瑞波", "--via", "杉ノ木"},
                      0,
                      {34},
                      {6},
                      "岬町 鴎ヶ浜 遠見 汐風 汐風 風見 砂丘 汐見川 松原 浜風 若潮 鶴ヶ岡 宮下 東台 "
                      "スタジアム前 丘陵口 丘陵口 梅ノ台 萩台 陽光台 陽光台 杉ノ木 陽光台 陽光台 "
                      "若竹 学園都市 青柳 泉ヶ丘 泉ヶ丘 若林 北瑞波 瑞波 瑞波 西瑞波",
                      ""},
        ConditionCase{"ViaAPlaceOutOfReach",
                      {"1:2", "1:11", "--via", "@2", "--avoid", "4:6"},
                      1,
                      {},
                      {},
                      "",
                      ""},
        ConditionCase{"AvoidEveryStationOfAName",
                      {"1:2", "1:11", "--avoid", "瑞波"},
                      0,
                      {10},
                      {0},
                      "北瑞波 錦町 城北 天神橋 桜ヶ丘 宮ノ森 東瑞波 白鳥 新川 港南",
                      ""},
        ConditionCase{
            "AvoidALine",
            {"12:1", "4:7", "--avoid-line", "11"},
            0,
            {19},
            {2},
            "丘陵口 梅ノ台 萩台 陽光台 若竹 学園都市 青柳 泉ヶ丘 泉ヶ丘 若林 北瑞波 瑞波 瑞波 "
            "西瑞波 浜田 臨海 潮見台 空港北 瑞波空港",
            ""},
        ConditionCase{
            "OnlyTwoOperators",
            {"9:1", "4:7", "--only-operator", "瑞波市交通局", "--only-operator", "北辰旅客鉄道"},
            0,
            {17},
            {2},
            "学園都市 瑞波大学前 植物園前 北天神 天神橋 病院前 中央公園 中央公園 本町 瑞波 瑞波 "
            "西瑞波 浜田 臨海 潮見台 空港北 瑞波空港",
            ""},
        ConditionCase{"NoChangeAtAStation",
                      {"7:4", "6:9", "--no-change-at", "本町"},
                      0,
                      {8},
                      {1},
                      "本町 瑞波 瑞波 西瑞波 柳町 若葉台 南瑞波 南瑞波",
                      ""},
        ConditionCase{"AnAvoidedDestination",
                      {"1:2", "1:11", "--avoid", "1:11"},
                      2,
                      {},
                      {},
                      "",
                      "sorvela-cli: the conditions keep out every station of TO\n"},
        ConditionCase{"AnOriginOfAnotherOperator",
                      {"12:1", "4:7", "--only-operator", "北辰旅客鉄道"},
                      2,
                      {},
                      {},
                      "",
                      "sorvela-cli: the conditions keep out every station of FROM\n"},
        ConditionCase{"AViaPlaceAvoidedToo",
                      {"1:2", "1:11", "--via", "本町", "--avoid", "本町"},
                      2,
                      {},
                      {},
                      "",
                      "sorvela-cli: the conditions keep out every station of via place 1\n"},
        // Around the loop line: the fourth route comes back through 北瑞波 and 瑞波.
        ConditionCase{
            "LoopLineInTheFoundOrder",
            {"1:2", "1:11", "--mode", "strong", "--count", "5", "--detail", "4"},
            0,
            {8, 10, 11, 21},
            {0, 0, 2, 2},
            "北瑞波 瑞波 瑞波 本町 中央公園 東雲 東瑞波 東瑞波 宮ノ森 桜ヶ丘 天神橋 城北 錦町 "
            "北瑞波 瑞波 西瑞波 柳町 若葉台 南瑞波 汐入 港南",
            ""},
        ConditionCase{"LoopLineWithoutTheLap",
                      {"1:2", "1:11", "--mode", "strong", "--count", "5", "--distinct"},
                      0,
                      {8, 10, 11},
                      {0, 0, 2},
                      "北瑞波 瑞波 西瑞波 柳町 若葉台 南瑞波 汐入 港南",
                      ""},
        ConditionCase{"LoopLineByTransfers",
                      {"1:2", "1:11", "--mode", "weak", "--count", "5", "--sort", "transfers"},
                      0,
                      {8, 10, 10, 10, 10},
                      {0, 0, 2, 3, 3},
                      "北瑞波 瑞波 西瑞波 柳町 若葉台 南瑞波 汐入 港南",
                      ""},
        ConditionCase{
            "LoopLineByStopsWithoutNearCopies",
            {"1:2", "1:11", "--mode", "weak", "--count", "5", "--sort", "stops", "--distinct"},
            0,
            {8, 10, 10, 10, 11},
            {0, 0, 3, 3, 2},
            "北瑞波 瑞波 西瑞波 柳町 若葉台 南瑞波 汐入 港南",
            ""}),
    testing::CaseName());

// The route's stops are what the detail shows for the route the option names.
TEST(RouteConditions, TheJoinedRouteIsShownLikeAnyOther) {
  // Checks the text form of a route put together at a via place: 本町 appears as entries 4 and 5,
  // once for each line, as at any other change.
  const CliRun run = RunCliWith(
      {"--dir", testing::SampleDir(), "route", "1:2", "1:11", "--via", "本町", "--detail", "1"});
  // The totals at the end count stretches, not different names. The route returns to 北辰旅客鉄道 and
  // 瑞波環状線 at entry 8, so it has 3 operators and 4 lines although only 2 and 3 different ones
  // occur.
  EXPECT_EQ(run.out, R"(  1    10
  1 本 
 発見しました 

route 1
 1   北辰旅客鉄道  瑞波環状線  北瑞波
 2   北辰旅客鉄道  瑞波環状線  瑞波
 3   瑞波市交通局  欅線  瑞波
 4   瑞波市交通局  欅線  本町
 5   瑞波市交通局  楓線  本町
 6   瑞波市交通局  楓線  八幡通
 7   瑞波市交通局  楓線  南瑞波
 8   北辰旅客鉄道  瑞波環状線  南瑞波
 9   北辰旅客鉄道  瑞波環状線  汐入
 10  北辰旅客鉄道  瑞波環状線  港南
    鉄道    路線     駅   
       3    4    10  
)");
}

// A via place of several stations that one transfer point joins is passed by changing there:
// the leg that ends at one station and changes on, and the leg that changes and ends at the
// other, join to one route, listed once.
TEST(RouteConditions, NoRouteIsListedTwice) {
  const std::vector<std::vector<std::string>> queries = {
      {"1:2", "1:10", "--via", "本町", "--mode", "weak", "--count", "10"},
      {"1:2", "1:10", "--via", "本町", "--kind", "fewest-transfers", "--mode", "weak", "--count",
       "10"},
      {"1:5", "14:8", "--via", "瑞波", "--mode", "strong", "--count", "10"},
      {"北瑞波", "@6", "--via", "本町", "--via", "港南", "--mode", "weak", "--count", "10"},
  };
  for (const std::vector<std::string>& query : queries) {
    std::vector<std::string> args = {"--json", "--dir", testing::SampleDir(), "route"};
    args.insert(args.end(), query.begin(), query.end());
    const CliRun run = RunCliWith(args);
    ASSERT_EQ(run.status, 0) << query[2] << " " << query[3] << run.err;
    const auto document = nlohmann::json::parse(run.out);
    std::vector<std::string> seen;
    for (const auto& route : document["routes"]) {
      std::string stops;
      for (const auto& stop : route.at("stops")) {
        stops += std::to_string(stop.at("line").get<int>()) + ":" +
                 std::to_string(stop.at("station").get<int>()) +
                 (stop.at("changeHere").get<bool>() ? "* " : " ");
      }
      EXPECT_EQ(std::count(seen.begin(), seen.end(), stops), 0)
          << "listed twice: " << stops << " (via " << query[3] << ")";
      seen.push_back(stops);
    }
    EXPECT_GE(seen.size(), 2u) << query[3];
  }
}

// Only the echo of the conditions is checked here, not the routes or the status.
TEST(RouteConditions, TheJsonNamesTheConditions) {
  const CliRun run =
      RunCliWith({"--json", "--dir", testing::SampleDir(), "route", "1:2", "1:11", "--via", "@7",
                  "--avoid-line", "6", "--no-change-at", "3:4", "--only-operator", "汐風電鉄",
                  "--only-operator", "北辰旅客鉄道", "--sort", "stops", "--distinct"});
  // Declared as a value, so the element is copied out of the parsed document, which is gone at the
  // end of this statement.
  const auto conditions = nlohmann::json::parse(run.out)["conditions"];
  // Both sides are parsed, so spacing and key order do not matter. Places come back with the text
  // they stand for, as @7 does with its landmark name. A repeated option collects its values in
  // the order given, and a condition that was not used is still present as an empty list.
  EXPECT_EQ(conditions, nlohmann::json::parse(R"({
    "via": [{"kind": "landmark", "place": "@7", "text": "瑞波港水族館"}],
    "avoid": [],
    "avoidLines": [{"line": 6, "text": "瑞波市交通局  楓線"}],
    "onlyOperators": ["汐風電鉄", "北辰旅客鉄道"],
    "noChangeAt": [{"kind": "station", "place": "3:4", "text": "北辰旅客鉄道  湯ノ沢線  紅葉谷"}],
    "sort": "stops",
    "distinct": true})"));
}

// Each message has to name the accepted values or the limit along with what was wrong, such as
// stations 1 to 16 for the request 1:99.
TEST(RouteConditions, BadConditionsSayWhy) {
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"--via", "1:99"},
       "sorvela-cli: --via: line 1 has no station 99; its stations are 1 to 16\n"},
      {{"--avoid-line", "99"}, "sorvela-cli: there is no line 99; the lines are 1 to 15\n"},
      {{"--only-operator", "なし"},
       "sorvela-cli: --only-operator: no line is run by \"なし\"; the operators are\n"
       "  北辰旅客鉄道\n  瑞波市交通局\n  汐風電鉄\n"},
      {{"--via", "1:3", "--via", "1:4", "--via", "1:5", "--via", "1:6"},
       "sorvela-cli: --via: at most 3 places, not 4\n"},
      {{"--sort", "time"},
       "sorvela-cli: --sort: transfers or stops, not time (see sorvela-cli route --help)\n"},
  };
  // The two ends are the same valid pair every time, so the added condition is the only thing that
  // can be refused. Each refusal exits with 2 and prints nothing on standard output. The first
  // argument labels a failing case.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--dir", testing::SampleDir(), "route", "1:2", "1:11"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCliWith(args);
    EXPECT_EQ(run.status, 2) << c.args.front();
    EXPECT_EQ(run.err, c.err) << c.args.front();
    EXPECT_EQ(run.out, "") << c.args.front();
  }
}

TEST(Reach, StationsByTransfers) {
  const CliRun run = RunCliWith({"--dir", testing::SampleDir(), "reach", "1:2"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "0\t15\t新川\t9\n1\t107\t辰ノ口\t20\n2\t123\t辰ノ口\t20\n3\t128\t辰ノ口\t20\n");
  // Starts from a landmark instead of a station, and the limit of 0 transfers leaves a single row.
  const CliRun json =
      RunCliWith({"--json", "--dir", testing::SampleDir(), "reach", "@3", "--max-transfers", "0"});
  EXPECT_EQ(nlohmann::json::parse(json.out)["reach"], nlohmann::json::parse(R"([
    {"transfers": 0, "stations": 17, "farthest": {"name": "新港", "stops": 11}}])"));
}

// A group starts from every station of it, as a landmark from its stations.
TEST(Reach, FromAGroupStartsAtEachOfItsStations) {
  const CliRun run = RunCliWith({"--dir", testing::SampleDir(), "reach", "北瑞波"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "0\t47\t辰ノ口\t19\n1\t118\t辰ノ口\t19\n2\t128\t岬公園\t20\n3\t128\t岬公園\t20\n");
}

}  // namespace
}  // namespace sorvela
