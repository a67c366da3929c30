// Imports a rider can trust: distinct stations stay distinct, names read as written, cuts keep
// every line reachable and the network whole, translated names, and searches that say why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "feed_fixture.h"
#include "import/gtfs_import.h"
#include "mini_feed.h"
#include "support/temp_dir.h"

namespace sorvela {
namespace {

using testing::CliRun;
using testing::FeedTables;
using ::testing::HasSubstr;
using testing::MiniFeed;
using testing::RunCliWith;
using testing::TempDir;

// Every import here goes through ImportChecked: the set it writes is checked clean and loads
// without a capacity message.
ImportReport Import(const TempDir& dir, const FeedTables& tables, ImportOptions options = {}) {
  testing::WriteZip(dir.path() / "feed.zip", tables);
  options.feed = dir.path() / "feed.zip";
  options.out = dir.path() / "out";
  return testing::ImportChecked(options);
}

// The tables with stops.txt replaced by `stops` (its header included).
FeedTables WithStops(FeedTables tables, const std::string& stops) {
  for (auto& [name, text] : tables) {
    if (name == "stops.txt") {
      text = stops;
    }
  }
  return tables;
}

std::vector<std::string> Written(const ImportReport& report) {
  std::vector<std::string> written;
  for (const ChangedName& name : report.changedNames) {
    written.push_back(name.name + " -> " + name.written);
  }
  return written;
}

// Šaľa and Sala are two stations of one line, and both would be written "Sala"; the spur meets
// the line at the second. Before, the transfer linked to whichever came last, and a route
// jumped from one to the other.
TEST(DistinctStations, TwoThatWouldBeWrittenAlikeOnOneLineStayApart) {
  MiniFeed feed;
  feed.routes = "R1,K,North,,2\nR2,K,Spur,,2\n";
  feed.trips = {{"R1", {"a", "s1", "b", "s2", "c"}}, {"R2", {"x", "s2"}}};
  const std::string stops =
      "a,Ančin,,,\n"
      "s1,Šaľa,,,\n"
      "b,Bela,,,\n"
      "s2,Sala,,,\n"
      "c,Cena,,,\n"
      "x,Xeno,,,\n";
  feed.stops = stops;
  struct Case {
    const char* name;
    FeedTables tables;
    std::string second;  // the written name of s2
  };
  const Case cases[] = {
      {"by a number", feed.Tables(), "Sala 2"},
      {"by the stop code",
       WithStops(
           feed.Tables(), "stop_id,stop_name,parent_station,stop_lat,stop_lon,stop_code\n" +
                              [&] {
                                std::string coded;
                                for (std::size_t at = 0; at < stops.size();) {
                                  const std::size_t end = stops.find('\n', at);
                                  const std::string row = stops.substr(at, end - at);
                                  coded += row + "," + row.substr(0, row.find(',')) + "\n";
                                  at = end + 1;
                                }
                                return coded;
                              }()),
       "Sala (s2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const ImportReport report = Import(dir, c.tables);
    ASSERT_EQ(report.status, kImportDone) << report.error;
    EXPECT_EQ(testing::ReadWritten(dir.path() / "out").eki,
              "こもれび交通,North,Ancin,Sala,Bela," + c.second + ",Cena,/\n" +
                  "こもれび交通,Spur,Xeno," + c.second + ",/\n");
    EXPECT_THAT(Written(report), ::testing::Contains("Sala -> " + c.second));
    // Six stops, through the right Sala: not a jump to the first one.
    EXPECT_EQ(testing::RouteStops(dir.path() / "out", "2:1", "1:1"),
              (std::vector<std::string>{"Spur Xeno", "Spur " + c.second, "North " + c.second,
                                        "North Bela", "North Sala", "North Ancin"}));
  }
}

// Two different stops of one line with one name, and two Han characters the code page lacks
// that both become the stand-in: each keeps a name of its own; one stop that two lines share
// keeps one name on both.
TEST(DistinctStations, SameNamesOnOneLineAndStandInsAreToldApart) {
  MiniFeed feed;
  feed.routes = "R1,K,環状,,2\nR2,K,支線,,2\n";
  feed.stops =
      "a,中央,,,\n"
      "b,𠮷野,,,\n"
      "c,中央,,,\n"
      "d,𩸽野,,,\n"
      "e,港,,,\n";
  feed.trips = {{"R1", {"a", "b", "c", "d"}}, {"R2", {"d", "e"}}};
  TempDir dir;
  const ImportReport report = Import(dir, feed.Tables());
  ASSERT_EQ(report.status, kImportDone) << report.error;
  EXPECT_EQ(testing::ReadWritten(dir.path() / "out").eki,
            "こもれび交通,環状,中央,〓野,中央 2,〓野 2,/\n"
            "こもれび交通,支線,〓野 2,港,/\n");
  EXPECT_EQ(testing::RouteStops(dir.path() / "out", "2:2", "1:1"),
            (std::vector<std::string>{"支線 港", "支線 〓野 2", "環状 〓野 2", "環状 中央 2",
                                      "環状 〓野", "環状 中央"}));
}

// Names that differ only by spaces or width read as one to the data check and to a rider: a
// full-width Ｓａｌａ beside Sala, and a number given to tell two apart beside the feed's own
// 中央2.
TEST(DistinctStations, NamesThatDifferOnlyBySpacesOrWidthAreToldApart) {
  MiniFeed feed;
  feed.routes = "R1,K,本線,,2\nR2,K,支線,,2\n";
  feed.stops =
      "a,Sala,,,\n"
      "b,中央2,,,\n"
      "c,中央,,,\n"
      "d,中央,,,\n"
      "e,Ｓａｌａ,,,\n";
  feed.trips = {{"R1", {"a", "b", "c", "d"}}, {"R2", {"d", "e"}}};
  TempDir dir;
  const ImportReport report = Import(dir, feed.Tables());
  ASSERT_EQ(report.status, kImportDone) << report.error;
  EXPECT_EQ(testing::ReadWritten(dir.path() / "out").eki,
            "こもれび交通,本線,Sala,中央2,中央,中央 3,/\n"
            "こもれび交通,支線,中央 3,Ｓａｌａ 2,/\n");
  EXPECT_THAT(ImportReportText(report),
              HasSubstr("station \"Ｓａｌａ\" on こもれび交通 支線 as \"Ｓａｌａ 2\": another "
                        "station would be written \"Sala\": told apart by a number"));
}

// "ISABEL LA  CATÓLICA" beside "ISABEL LA CATÓLICA": check used to fail on the pair. The space
// run becomes one, the accent its base letter, and the two stations, alike now, stay apart.
TEST(NamesWritten, ADoubleSpaceAndAccentsReadAsOneNameEach) {
  MiniFeed feed;
  feed.agency =
      "agency_id,agency_name,agency_url,agency_timezone\n"
      "M,Metro de la Ciudad de México,https://m.example/,America/Mexico_City\n";
  feed.routes = "R1,M,1,,1\nR2,M,2,,1\n";
  feed.stops =
      "z,Zócalo,,,\n"
      "p,ISABEL LA  CATÓLICA,,,\n"
      "t,Pino Suárez,,,\n"
      "q,ISABEL LA CATÓLICA,,,\n"
      "g,\"Gómez Farías \",,,\n";
  feed.trips = {{"R1", {"z", "p", "t"}}, {"R2", {"t", "q", "g"}}};
  TempDir dir;
  const ImportReport report = Import(dir, feed.Tables());
  ASSERT_EQ(report.status, kImportDone) << report.error;
  EXPECT_EQ(testing::ReadWritten(dir.path() / "out").eki,
            "Metro de la Ciudad de Mexico,1,Zocalo,ISABEL LA CATOLICA,Pino Suarez,/\n"
            "Metro de la Ciudad de Mexico,2,Pino Suarez,ISABEL LA CATOLICA 2,Gomez Farias,/\n");
  const std::string text = ImportReportText(report);
  EXPECT_THAT(text, HasSubstr("station \"ISABEL LA  CATÓLICA\" on Metro de la Ciudad de Mexico 1 "
                              "as \"ISABEL LA CATOLICA\": Ó→O: white space"));
  EXPECT_THAT(text, HasSubstr("station \"Gómez Farías \" on Metro de la Ciudad de Mexico 2 as "
                              "\"Gomez Farias\": ó→o, í→i: white space"));
  EXPECT_THAT(text, HasSubstr("operator \"Metro de la Ciudad de México\" as \"Metro de la Ciudad "
                              "de Mexico\": é→e"));
  EXPECT_EQ(
      testing::RouteStops(dir.path() / "out", "1:1", "2:3"),
      (std::vector<std::string>{"1 Zocalo", "1 ISABEL LA CATOLICA", "1 Pino Suarez",
                                "2 Pino Suarez", "2 ISABEL LA CATOLICA 2", "2 Gomez Farias"}));
}

// Eleven lines meet at the hub, ten of them also at one more station; the eleventh, with the
// fewest trips, has only the hub. Cut to ten branches by trips alone it could not be reached.
TEST(TransferCuts, AHubCutToTenBranchesKeepsTheLineThatHasNoOther) {
  MiniFeed feed;
  feed.stops = "h,ハブ,,,\ng,ガイ,,,\nw,ワキ,,,\n";
  for (int k = 1; k <= 10; ++k) {
    const std::string id = "L" + std::to_string(k);
    feed.routes += id + ",K," + id + ",,2\n";
    feed.stops += "u" + std::to_string(k) + ",U" + std::to_string(k) + ",,,\n";
    feed.trips.push_back({id, {"u" + std::to_string(k), "g", "h"}});
    feed.trips.push_back({id, {"u" + std::to_string(k), "g", "h"}});
  }
  feed.routes += "L11,K,L11,,2\n";
  feed.trips.push_back({"L11", {"w", "h"}});
  TempDir dir;
  const ImportReport report = Import(dir, feed.Tables());
  ASSERT_EQ(report.status, kImportDone) << report.error;
  ASSERT_EQ(report.cutTransferPoints.size(), 1U);
  EXPECT_EQ(report.strandedLines, std::vector<std::string>());
  const std::string chg = testing::ReadWritten(dir.path() / "out").chg;
  EXPECT_THAT(chg, HasSubstr("こもれび交通,L11,ハブ"));
  EXPECT_THAT(chg, ::testing::Not(HasSubstr("こもれび交通,L10,ハブ")));
  EXPECT_EQ(testing::RouteStops(dir.path() / "out", "11:1", "1:1"),
            (std::vector<std::string>{"L11 ワキ", "L11 ハブ", "L1 ハブ", "L1 ガイ", "L1 U1"}));
  EXPECT_EQ(report.components, 1);
}

// Two lines share 300 stations; two more, with one trip each, meet only each other. 301 points
// do not fit: by branches and trips alone the last point, theirs, would go.
TEST(TransferCuts, OverThePointCapacityEveryLineKeepsAPoint) {
  MiniFeed feed;
  feed.routes = "A,K,A,,2\nB,K,B,,2\nC,K,C,,2\nD,K,D,,2\n";
  std::vector<std::string> shared;
  for (int s = 1; s <= 300; ++s) {
    feed.stops += "s" + std::to_string(s) + ",S" + std::to_string(s) + ",,,\n";
    shared.push_back("s" + std::to_string(s));
  }
  feed.stops += "c,Cの駅,,,\ny,合流,,,\nd,Dの駅,,,\n";
  feed.trips = {{"A", shared}, {"A", shared},     {"B", shared},
                {"B", shared}, {"C", {"c", "y"}}, {"D", {"y", "d"}}};
  TempDir dir;
  const ImportReport report = Import(dir, feed.Tables());
  ASSERT_EQ(report.status, kImportDone) << report.error;
  EXPECT_EQ(report.transferPoints, 299);
  EXPECT_EQ(report.leftOutTransferPoints.size(), 2U);
  EXPECT_EQ(report.strandedLines, std::vector<std::string>());
  EXPECT_EQ(report.cappedTables, std::vector<int16_t>{4});
  EXPECT_EQ(testing::RouteStops(dir.path() / "out", "3:1", "4:2"),
            (std::vector<std::string>{"C Cの駅", "C 合流", "D 合流", "D Dの駅"}));
}

// Two clusters of frequent lines, chained, tied by one long train a day: the rule of trips alone
// cuts the train and splits the network; by coverage it stays. The train's route also runs a
// short branch, which coverage leaves: the route is then no route with branches any more.
MiniFeed TwoClusters() {
  MiniFeed feed;
  const auto chain = [&](const std::string& prefix, int lines) {
    for (int k = 0; k < lines; ++k) {
      const std::string id = prefix + std::to_string(k);
      feed.routes += id + ",K," + id + ",,2\n";
      const std::string here = prefix + "s" + std::to_string(k);
      const std::string next = prefix + "s" + std::to_string(k + 1);
      const std::string middle = prefix + "m" + std::to_string(k);
      for (const std::string& stop : {here, middle}) {
        feed.stops += stop + "," + stop + ",,,\n";
      }
      for (int trip = 0; trip < 3; ++trip) {
        feed.trips.push_back({id, {here, middle, next}});
      }
    }
    feed.stops +=
        prefix + "s" + std::to_string(lines) + "," + prefix + "s" + std::to_string(lines) + ",,,\n";
  };
  chain("A", 99);
  chain("B", 100);
  feed.routes += "X,K,Express,,2\n";
  std::vector<std::string> express = {"As0"};
  for (int k = 1; k <= 10; ++k) {
    feed.stops += "x" + std::to_string(k) + ",X" + std::to_string(k) + ",,,\n";
    express.push_back("x" + std::to_string(k));
  }
  express.push_back("Bs0");
  feed.trips.push_back({"X", express});
  feed.stops += "xe,XE,,,\n";
  feed.trips.push_back({"X", {"x5", "xe"}});
  return feed;
}

TEST(LineCut, ByCoverageTheNetworkStaysWhole) {
  struct Case {
    LineKeeping keep;
    int32_t components;
    bool expressKept;
  };
  for (const Case& c :
       {Case{LineKeeping::kCoverage, 1, true}, Case{LineKeeping::kTrips, 2, false}}) {
    SCOPED_TRACE(c.components);
    TempDir dir;
    ImportOptions options;
    options.keep = c.keep;
    const ImportReport report = Import(dir, TwoClusters().Tables(), options);
    ASSERT_EQ(report.status, kImportDone) << report.error;
    EXPECT_EQ(report.lines, 199);
    EXPECT_EQ(report.leftOutLines.size(), 2U);
    EXPECT_EQ(report.components, c.components);
    EXPECT_EQ(report.cutOffLines.empty(), c.components == 1);
    EXPECT_EQ(report.splitRoutes.size(), 0U) << "one line of the express route at most";
    const std::vector<std::string> stops =
        testing::RouteStops(dir.path() / "out", "こもれび交通/A0/As0", "こもれび交通/B5/Bm5");
    EXPECT_EQ(!stops.empty(), c.expressKept);
    if (c.expressKept) {
      EXPECT_THAT(stops, ::testing::Contains("Express X1"));
      EXPECT_THAT(ImportReportText(report),
                  HasSubstr("  structure: 1 component; the largest holds 199 lines"));
    } else {
      EXPECT_THAT(ImportReportText(report), HasSubstr("  lines cut off from the largest "
                                                      "component: 99\n"));
    }
  }
}

// A GTFS-JP feed names its operator in agency_jp.txt and its names in translations.txt, here in
// both layouts: the standard one and the older trans_id, lang, translation.
TEST(Translations, AJapaneseFeedIsWrittenInJapaneseOrInTheLanguageAsked) {
  MiniFeed feed;
  feed.agency =
      "agency_id,agency_name,agency_url,agency_timezone,agency_lang\n"
      "K,Komorebi Kotsu,https://k.example/,Asia/Tokyo,ja\n";
  feed.routes = "R1,K,,Honsen,2\n";
  feed.stops = "a,Asahi,,,\nm,Midori,,,\ns,Sakura,,,\n";
  feed.trips = {{"R1", {"a", "m", "s"}}};
  FeedTables standard = feed.Tables();
  standard.emplace_back("agency_jp.txt",
                        "agency_id,agency_official_name,agency_zip_number\n"
                        "K,こもれび交通株式会社,1000001\n");
  standard.emplace_back(
      "translations.txt",
      "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
      "stops,stop_name,ja,あさひ,a,,\n"
      "stops,stop_name,ja,みどり,,,Midori\n"
      "stops,stop_name,ja-Hrkt,さくら,s,,\n"
      "stops,stop_name,en,Asahi Station,a,,\n"
      "routes,route_long_name,ja,本線,R1,,\n");
  FeedTables older = feed.Tables();
  older.emplace_back(
      "translations.txt",
      "trans_id,lang,translation\n"
      "Asahi,ja,あさひ\nMidori,ja,みどり\nHonsen,ja,本線\nKomorebi Kotsu,ja,こもれび交通\n");
  struct Case {
    const char* name;
    FeedTables tables;
    std::optional<std::string> language;
    std::string eki;
  };
  const Case cases[] = {
      {"standard, Japanese declared", standard, std::nullopt,
       "こもれび交通株式会社,本線,あさひ,みどり,Sakura,/\n"},
      {"standard, English asked", standard, "en",
       "Komorebi Kotsu,Honsen,Asahi Station,Midori,Sakura,/\n"},
      {"older layout", older, std::nullopt, "こもれび交通,本線,あさひ,みどり,Sakura,/\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ImportOptions options;
    options.language = c.language;
    const ImportReport report = Import(dir, c.tables, options);
    ASSERT_EQ(report.status, kImportDone) << report.error;
    EXPECT_EQ(testing::ReadWritten(dir.path() / "out").eki, c.eki);
    EXPECT_EQ(report.translations.language, c.language.value_or("ja"));
    EXPECT_FALSE(testing::RouteStops(dir.path() / "out", "1:1", "1:3").empty());
  }
}

// A translations.txt row with an unterminated quote or a field over 4 096 bytes gives no name,
// and says so among the rows skipped, rather than vanishing.
TEST(Translations, BrokenRowsAreReportedNotLost) {
  MiniFeed feed;
  feed.agency =
      "agency_id,agency_name,agency_url,agency_timezone,agency_lang\n"
      "K,Komorebi Kotsu,https://k.example/,Asia/Tokyo,ja\n";
  feed.routes = "R1,K,,Honsen,2\n";
  feed.stops = "a,Asahi,,,\nm,Midori,,,\n";
  feed.trips = {{"R1", {"a", "m"}}};
  struct Case {
    const char* name;
    std::string rows;
    std::string skipped;  // the start of the row's note
  };
  const Case cases[] = {
      {"a field over 4096 bytes",
       "stops,stop_name,ja," + std::string(5000, 'x') + ",a\nstops,stop_name,ja,みどり,m\n",
       "translations.txt:2: field 4 is longer than the 4096 bytes"},
      {"an unterminated quote", "stops,stop_name,ja,みどり,m\nstops,stop_name,ja,\"あさひ,a\n",
       "translations.txt:3: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FeedTables tables = feed.Tables();
    tables.emplace_back("translations.txt",
                        "table_name,field_name,language,translation,record_id\n" + c.rows);
    TempDir dir;
    const ImportReport report = Import(dir, tables);
    ASSERT_EQ(report.status, kImportDone) << report.error;
    EXPECT_EQ(testing::ReadWritten(dir.path() / "out").eki,
              "Komorebi Kotsu,Honsen,Asahi,みどり,/\n");
    std::vector<std::string> skipped;
    for (const SkippedRow& row : report.skippedRows) {
      skipped.push_back(row.table + ":" + std::to_string(row.line) + ": " + row.reason);
    }
    ASSERT_EQ(skipped.size(), 1U) << ImportReportText(report);
    EXPECT_THAT(skipped[0], ::testing::StartsWith(c.skipped));
    EXPECT_THAT(ImportReportText(report), HasSubstr("rows skipped: 1\n    " + skipped[0]));
  }
}

// A stop named with control characters would ring, recolour or move a terminal that shows it:
// the written name goes without them, the report names it, and the report itself shows what
// it quotes with the characters as \xNN.
TEST(ControlCharacters, AreLeftOutOfNamesAndShownEscapedInTheReport) {
  MiniFeed feed;
  feed.routes = "R1,K,本線\x1b[2J,,2\n";
  feed.stops = "a,ctl\x01\x07\x1b[31mred,,,\nm,みどり,,,\n";
  feed.trips = {{"R1", {"a", "m"}}};
  TempDir dir;
  const ImportReport report = Import(dir, feed.Tables());
  ASSERT_EQ(report.status, kImportDone) << report.error;
  EXPECT_EQ(testing::ReadWritten(dir.path() / "out").eki,
            "こもれび交通,本線[2J,ctl[31mred,みどり,/\n");
  EXPECT_EQ(Written(report), (std::vector<std::string>{"ctl\x01\x07\x1b[31mred -> ctl[31mred",
                                                       "本線\x1b[2J -> 本線[2J"}));
  EXPECT_THAT(report.changedNames[0].reason, HasSubstr("control characters left out"));
  const std::string text = ImportReportText(report);
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
  EXPECT_EQ(text.find('\x07'), std::string::npos) << text;
  EXPECT_THAT(text,
              HasSubstr("station \"ctl\\x01\\x07\\x1B[31mred\" on こもれび交通 本線\\x1B[2J as "
                        "\"ctl[31mred\""));
  EXPECT_THAT(text, HasSubstr("names taken without their control characters: 2\n"));
}

// A bus line of 260 stops: both searches stop at their 200 levels with the far end still ahead.
// The report says how often before a rider meets it, and the search says so when it happens.
TEST(SearchLimits, ALongBusLineIsReportedAndStopsWithTheRightStatus) {
  MiniFeed feed;
  feed.routes = "B1,K,急行バス,,3\nT1,K,Trolley,,800\nC1,K,循環,,1\n";
  std::vector<std::string> stops;
  for (int s = 1; s <= 260; ++s) {
    feed.stops += "b" + std::to_string(s) + ",停留所" + std::to_string(s) + ",,,\n";
    stops.push_back("b" + std::to_string(s));
  }
  feed.stops += "l1,環一,,,\nl2,環二,,,\nl3,環三,,,\n";
  feed.trips = {{"B1", stops},
                {"T1", {"b1", "b2"}},
                {"C1", {"l1", "l2", "l3", "l1"}},
                {"C1", {"l2", "l3", "l1", "l2"}}};
  TempDir dir;
  ImportOptions options;
  std::string error;
  options.routeTypes = *ParseRouteTypes("1,3", error);
  const ImportReport report = Import(dir, feed.Tables(), options);
  ASSERT_EQ(report.status, kImportDone) << report.error;
  EXPECT_GT(report.searchReview.fewestTransfers.cutShort, 0);
  EXPECT_EQ(report.searchReview.pairs, 100);
  EXPECT_EQ(report.searchReview.fewestTransfers.found +
                report.searchReview.fewestTransfers.cutShort +
                report.searchReview.fewestTransfers.noRoute,
            100);
  const std::string text = ImportReportText(report);
  EXPECT_THAT(text, HasSubstr("type 800 (trolleybus) 1"));
  EXPECT_THAT(text, HasSubstr("loops whose trips all run one way, written as lines that run both: "
                              "1\n    こもれび交通 循環\n"));
  EXPECT_THAT(text, HasSubstr("stopped by the search's limits first"));

  const std::string out = (dir.path() / "out").string();
  for (const char* kind : {"shortest", "fewest-transfers"}) {
    SCOPED_TRACE(kind);
    const CliRun far =
        RunCliWith({"--dir", out, "--json", "route", "1:1", "1:250", "--kind", kind});
    const nlohmann::json cut = nlohmann::json::parse(far.out);
    EXPECT_EQ(cut["outcome"], "level-limit");
    EXPECT_EQ(cut["found"]["statusText"], " 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ ");
    const CliRun near =
        RunCliWith({"--dir", out, "--json", "route", "1:1", "1:150", "--kind", kind});
    const nlohmann::json found = nlohmann::json::parse(near.out);
    EXPECT_EQ(found["outcome"], "complete");
    EXPECT_EQ(found["routes"][0]["depth"], 150);
    // From the little loop nothing is out of reach within the levels: the bus line is.
    const CliRun apart =
        RunCliWith({"--dir", out, "--json", "route", "2:1", "1:1", "--kind", kind});
    const nlohmann::json none = nlohmann::json::parse(apart.out);
    EXPECT_EQ(none["outcome"], "no-route");
    EXPECT_EQ(none["found"]["statusText"], " 発見できません ");
  }
}

}  // namespace
}  // namespace sorvela
