// Golden texts of each command on the sample network and on the small example network.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_fixture.h"
#include "support/case_name.h"

namespace sorvela {
namespace {

using testing::CliRun;
using testing::RunCliWith;
using testing::TempDir;

// Compares the complete standard output of the commands, byte for byte, with texts kept in a
// table. Each row names a data set, the arguments, the exit status and the expected text, and
// becomes a test of its own. The test body puts the directory in front of the arguments, runs the
// command once and turns the bars of the expected text into tabs before comparing. Standard error
// has to stay empty in all rows, so requests that end with an error message do not belong in this
// table.
enum class Data { kSample, kExample };

struct GoldenCase {
  const char* name;
  Data data;
  // The first element is the command itself; options such as --kind follow its operands.
  std::vector<std::string> args;  // after --dir
  // 0 when there is a result and 1 when a find or a route comes up empty, which is still an answer
  // on standard output and not an error.
  int status;
  // Spaces count, also those at the end of a row. In a raw string the text starts right after the
  // opening parenthesis, so the line break there in ExampleNoRoute is an expected empty first
  // line, and the break before the closing parenthesis is the final newline.
  const char* out;  // "|" stands for a tab
};

// Works on its own copy and replaces each bar, so "2|x" becomes 2, tab, x. An expected text
// therefore cannot contain a real bar.
std::string Tabs(std::string text) {
  for (char& c : text) {
    // Comparing single bytes is sound for UTF-8, where the bytes of a multi-byte character are all
    // 0x80 or above. In code page 932 the second byte of a character can be 0x7C, the bar itself.
    if (c == '|') {
      c = '\t';
    }
  }
  return text;
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, PrintsTheWindowsTexts) {
  const GoldenCase& c = GetParam();
  TempDir dir;
  // The example is written for sample rows too, where it goes unused; that keeps the set-up the
  // same for all rows.
  testing::WriteExample(dir);
  std::vector<std::string> args = {
      "--dir", c.data == Data::kSample ? testing::SampleDir() : dir.path().string()};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const CliRun run = RunCliWith(args);
  // These are EXPECT checks, so a wrong text does not hide a wrong status or a message on standard
  // error.
  EXPECT_EQ(run.out, Tabs(c.out));
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.err, "");
}

// The route rows fix how stops are counted. A change lists the station once on each line: in
// SampleRouteShortest 桜通 is rows 2 and 3 of 8. That route uses 3 lines, while fewest-transfers
// accepts 16 stops to get down to 2. When a route starts with a change, the first station has no
// number: ExampleRouteStartingWithATransfer is listed with 3, yet its summary counts 2 stations on
// 1 line. ExampleRouteToALandmark asks for 2 routes and gets 1, which changes the status text but
// leaves the exit status 0.
INSTANTIATE_TEST_SUITE_P(
    Commands, Golden,
    ::testing::Values(
        GoldenCase{"SampleLines", Data::kSample, {"lines"}, 0, R"(1|北辰旅客鉄道  瑞波環状線
2|北辰旅客鉄道  北辰本線
3|北辰旅客鉄道  湯ノ沢線
4|北辰旅客鉄道  空港線
5|北辰旅客鉄道  海浜線
6|瑞波市交通局  楓線
7|瑞波市交通局  欅線
8|瑞波市交通局  椿線
9|瑞波市交通局  藤線
10|瑞波市交通局  銀杏線
11|汐風電鉄  汐風本線
12|汐風電鉄  丘陵線
13|汐風電鉄  森林公園線
14|汐風電鉄  港町線
15|汐風電鉄  岬線
)"},
        GoldenCase{"SampleStationsByName",
                   Data::kSample,
                   {"stations", "北辰旅客鉄道/湯ノ沢線"},
                   0,
                   R"(1|鷹ノ巣
2|滝見
3|山瀬
4|紅葉谷
5|奥沢
6|湯ノ沢
7|湯ノ沢温泉
)"},
        GoldenCase{"SampleLandmarks", Data::kSample, {"landmarks"}, 0, R"(1|瑞波城
|1:4|北辰旅客鉄道  瑞波環状線  城北
|11:3|汐風電鉄  汐風本線  城北
|6:5|瑞波市交通局  楓線  大手門
|8:3|瑞波市交通局  椿線  城址公園
|11:2|汐風電鉄  汐風本線  三の丸
2|瑞波空港
|4:7|北辰旅客鉄道  空港線  瑞波空港
3|瑞波大学
|9:2|瑞波市交通局  藤線  瑞波大学前
|9:1|瑞波市交通局  藤線  学園都市
|12:6|汐風電鉄  丘陵線  学園都市
4|湯ノ沢温泉郷
|3:7|北辰旅客鉄道  湯ノ沢線  湯ノ沢温泉
5|紅葉谷渓谷
|3:4|北辰旅客鉄道  湯ノ沢線  紅葉谷
|3:5|北辰旅客鉄道  湯ノ沢線  奥沢
6|瑞波港フェリーターミナル
|6:12|瑞波市交通局  楓線  瑞波港
|14:8|汐風電鉄  港町線  瑞波港
7|瑞波港水族館
|14:7|汐風電鉄  港町線  水族館前
8|港南赤レンガ倉庫
|1:11|北辰旅客鉄道  瑞波環状線  港南
|14:5|汐風電鉄  港町線  港南
9|瑞波市動物園
|13:4|汐風電鉄  森林公園線  動物園前
10|瑞波森林公園
|13:5|汐風電鉄  森林公園線  森林公園
|13:4|汐風電鉄  森林公園線  動物園前
|13:6|汐風電鉄  森林公園線  星見台
11|瑞波市天文台
|13:6|汐風電鉄  森林公園線  星見台
12|瑞波スタジアム
|7:8|瑞波市交通局  欅線  運動公園
|11:8|汐風電鉄  汐風本線  スタジアム前
13|県立歴史博物館
|8:5|瑞波市交通局  椿線  博物館前
14|中央公園
|7:5|瑞波市交通局  欅線  中央公園
|9:7|瑞波市交通局  藤線  中央公園
|8:5|瑞波市交通局  椿線  博物館前
15|瑞波中央病院
|9:6|瑞波市交通局  藤線  病院前
|1:5|北辰旅客鉄道  瑞波環状線  天神橋
|9:5|瑞波市交通局  藤線  天神橋
16|白鳥公園
|8:7|瑞波市交通局  椿線  白鳥公園
|1:9|北辰旅客鉄道  瑞波環状線  白鳥
|8:8|瑞波市交通局  椿線  白鳥
17|瑞波神宮
|11:5|汐風電鉄  汐風本線  神宮前
|11:4|汐風電鉄  汐風本線  上小路
18|瑞波市役所
|6:6|瑞波市交通局  楓線  市役所前
|8:4|瑞波市交通局  椿線  市役所前
19|瑞波植物園
|9:3|瑞波市交通局  藤線  植物園前
20|瑞波国際展示場
|10:6|瑞波市交通局  銀杏線  展示場前
|10:5|瑞波市交通局  銀杏線  海の森
21|夕凪海水浴場
|5:4|北辰旅客鉄道  海浜線  夕凪海岸
22|鷲ノ岬灯台
|15:5|汐風電鉄  岬線  鷲ノ岬
|15:6|汐風電鉄  岬線  岬公園
)"},
        GoldenCase{"SampleFind",
                   Data::kSample,
                   {"find", "港南"},
                   0,
                   R"(station|1:11|北辰旅客鉄道  瑞波環状線  港南
station|14:5|汐風電鉄  港町線  港南
landmark|@8|港南赤レンガ倉庫
)"},
        GoldenCase{"SampleFindNothing", Data::kSample, {"find", "東京"}, 1, " ありません \n"},
        GoldenCase{"SampleCheck",
                   Data::kSample,
                   {"check"},
                   0,
                   "no problems found\nlines 15, stations 163, transfer points 28, landmarks 22\n"},
        GoldenCase{"SampleRouteShortest",
                   Data::kSample,
                   {"route", "@16", "@7"},
                   0,
                   R"(  1    8
  1 本 
 発見しました 

route 1
     白鳥公園
 1   瑞波市交通局  椿線  白鳥公園
 2   瑞波市交通局  椿線  桜通
 3   瑞波市交通局  藤線  桜通
 4   瑞波市交通局  藤線  花園町
 5   汐風電鉄  港町線  花園町
 6   汐風電鉄  港町線  港南
 7   汐風電鉄  港町線  港町
 8   汐風電鉄  港町線  水族館前
     瑞波港水族館
    鉄道    路線     駅   
       2    3    8  
)"},
        GoldenCase{"SampleRouteFewestTransfers",
                   Data::kSample,
                   {"route", "@16", "@7", "--kind", "fewest-transfers"},
                   0,
                   R"(  1    16
  1 本 
 発見しました 

route 1
     白鳥公園
 1   北辰旅客鉄道  瑞波環状線  白鳥
 2   北辰旅客鉄道  瑞波環状線  新川
 3   北辰旅客鉄道  瑞波環状線  港南
 4   北辰旅客鉄道  瑞波環状線  汐入
 5   北辰旅客鉄道  瑞波環状線  南瑞波
 6   北辰旅客鉄道  瑞波環状線  若葉台
 7   北辰旅客鉄道  瑞波環状線  柳町
 8   北辰旅客鉄道  瑞波環状線  西瑞波
 9   北辰旅客鉄道  瑞波環状線  瑞波
 10  汐風電鉄  港町線  汐風瑞波
 11  汐風電鉄  港町線  堀川
 12  汐風電鉄  港町線  新町
 13  汐風電鉄  港町線  花園町
 14  汐風電鉄  港町線  港南
 15  汐風電鉄  港町線  港町
 16  汐風電鉄  港町線  水族館前
     瑞波港水族館
    鉄道    路線     駅   
       2    2    16  
)"},
        GoldenCase{"SampleRouteSecondOfThree",
                   Data::kSample,
                   {"route", "4:7", "@1", "--mode", "weak", "--count", "3", "--detail", "2"},
                   0,
                   R"(  1    9
  2    10
  3    11
  3 本 
 発見しました 

route 2
 1   北辰旅客鉄道  空港線  瑞波空港
 2   北辰旅客鉄道  空港線  空港北
 3   北辰旅客鉄道  空港線  潮見台
 4   北辰旅客鉄道  空港線  臨海
 5   北辰旅客鉄道  空港線  浜田
 6   北辰旅客鉄道  空港線  西瑞波
 7   北辰旅客鉄道  瑞波環状線  西瑞波
 8   北辰旅客鉄道  瑞波環状線  瑞波
 9   汐風電鉄  汐風本線  汐風瑞波
 10  汐風電鉄  汐風本線  三の丸
     瑞波城
    鉄道    路線     駅   
       2    3    10  
)"},
        GoldenCase{"ExampleRoute",
                   Data::kExample,
                   {"route", "あさひ", "もみじ"},
                   0,
                   R"(  1    5
  1 本 
 発見しました 

route 1
 1   こもれび交通  本線  あさひ
 2   こもれび交通  本線  みどり
 3   こもれび交通  本線  さくら
 4   こもれび交通  環状線  さくら
 5   こもれび交通  環状線  もみじ
    鉄道    路線     駅   
       1    2    5  
)"},
        GoldenCase{"ExampleRouteStartingWithATransfer",
                   Data::kExample,
                   {"route", "1:3", "2:2"},
                   0,
                   R"(  1    3
  1 本 
 発見しました 

route 1
     こもれび交通  本線  さくら
 1   こもれび交通  環状線  さくら
 2   こもれび交通  環状線  もみじ
    鉄道    路線     駅   
       1    1    2  
)"},
        GoldenCase{"ExampleRouteToALandmark",
                   Data::kExample,
                   {"route", "こもれび交通/本線/あさひ", "@1", "--mode", "strong", "--count", "2"},
                   0,
                   R"(  1    4
  1 本 
 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ 

route 1
 1   こもれび交通  本線  あさひ
 2   こもれび交通  本線  みどり
 3   そよかぜ電鉄  港線  みどり
 4   そよかぜ電鉄  港線  みなと
     みなと公園
    鉄道    路線     駅   
       2    2    4  
)"},
        GoldenCase{"ExampleNoRoute",
                   Data::kExample,
                   {"route", "1:1", "2:2", "--mode", "weak", "--count", "0"},
                   1,
                   R"(
 発見できません 
)"},
        GoldenCase{"ExampleLines",
                   Data::kExample,
                   {"lines"},
                   0,
                   R"(1|こもれび交通  本線
2|こもれび交通  環状線
3|そよかぜ電鉄  港線
)"},
        GoldenCase{"ExampleStations",
                   Data::kExample,
                   {"stations", "2"},
                   0,
                   "1|さくら\n2|もみじ\n3|かえで\n"},
        GoldenCase{"ExampleLandmarks",
                   Data::kExample,
                   {"landmarks"},
                   0,
                   R"(1|みなと公園
|3:2|そよかぜ電鉄  港線  みなと
2|さくら会館
|1:3|こもれび交通  本線  さくら
|2:1|こもれび交通  環状線  さくら
)"},
        GoldenCase{"ExampleFind",
                   Data::kExample,
                   {"find", "さくら"},
                   0,
                   R"(station|1:3|こもれび交通  本線  さくら
station|2:1|こもれび交通  環状線  さくら
landmark|@2|さくら会館
)"},
        GoldenCase{
            "ExampleFindEmptySearchesForASpace", Data::kExample, {"find", ""}, 1, " ありません \n"},
        GoldenCase{"ExampleCheck",
                   Data::kExample,
                   {"check"},
                   0,
                   "no problems found\nlines 3, stations 8, transfer points 2, landmarks 2\n"}),
    testing::CaseName());

}  // namespace
}  // namespace sorvela
