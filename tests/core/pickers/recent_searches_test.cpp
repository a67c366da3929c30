// The recent searches: the file's text both ways, remembering one, and the list's rows.
#include "core/pickers/recent_searches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pickers/place_resolver_cases.h"

namespace sorvela {
namespace {

const RecentSearch kTokyo{
    "新宿", "東京 (大江戸電鉄 本線)", SearchKind::FewestTransfers, RouteMode::WeakMultiple, 3, ""};
const RecentSearch kHarajuku{"原宿", "渋谷", SearchKind::Shortest, RouteMode::Single, 1, ""};

TEST(RecentSearchesFile, WritesAndReadsTheSameSearches) {
  const std::vector<RecentSearch> searches = {
      kTokyo, kHarajuku,
      RecentSearch{"a\\b\tc", "d\ne", SearchKind::Shortest, RouteMode::StrongMultiple, 0, ""},
      RecentSearch{"原宿", "東京", SearchKind::Shortest, RouteMode::Single, 1, "四ツ\t谷"}};
  const std::string text = FormatRecentSearches(searches);
  EXPECT_EQ(text,
            "sorvela recent searches 3\n"
            "fewest-transfers\tweak\t3\t新宿\t東京 (大江戸電鉄 本線)\t\t-\n"
            "shortest\tsingle\t1\t原宿\t渋谷\t\t-\n"
            "shortest\tstrong\t0\ta\\\\b\\tc\td\\ne\t\t-\n"
            "shortest\tsingle\t1\t原宿\t東京\t四ツ\\t谷\t-\n");
  EXPECT_EQ(ParseRecentSearches(text), searches);
}

// Every condition and both kinds of time, written and read back; a name with a tab or a
// backslash in a condition stays whole.
TEST(RecentSearchesFile, KeepsTheConditionsAndTheTime) {
  RecentSearch conditioned = kHarajuku;
  conditioned.conditions.via = {{ConditionPlace::Kind::kStationName, {}, {}, "代々木"},
                                {ConditionPlace::Kind::kStation, "大江戸電鉄", "本線", "東京"}};
  conditioned.conditions.avoid = {{ConditionPlace::Kind::kLandmark, {}, {}, "新宿\t御苑"}};
  conditioned.conditions.avoidLines = {{"みやこ交通", "港線"}};
  conditioned.conditions.onlyOperators = {"大江戸電鉄"};
  conditioned.conditions.noChangeAt = {{ConditionPlace::Kind::kStationName, {}, {}, "新宿"}};
  conditioned.conditions.order = RouteOrder::kStopsThenTransfers;
  conditioned.conditions.distinct = true;
  RecentSearch now = kHarajuku;
  now.time = QueryTime{TimeMode::kDepartAt, true, {}, 0};
  RecentSearch fixed = kHarajuku;
  fixed.time = QueryTime{TimeMode::kArriveBy, false,
                         std::chrono::sys_days(std::chrono::year(2027) / 1 / 4), 9 * 3600 + 5 * 60};
  const std::vector<RecentSearch> searches = {conditioned, now, fixed};
  const std::string text = FormatRecentSearches(searches);
  EXPECT_EQ(text,
            "sorvela recent searches 3\n"
            "shortest\tsingle\t1\t原宿\t渋谷\t\t-\tvia\tname\t代々木\tvia\tstation\t大江戸電鉄\t"
            "本線\t東京\tavoid\tlandmark\t新宿\\t御苑\tavoid-line\tみやこ交通\t港線\tonly\t"
            "大江戸電鉄\tno-change\tname\t新宿\tsort\tstops\tdistinct\n"
            "shortest\tsingle\t1\t原宿\t渋谷\t\tdepart now\n"
            "shortest\tsingle\t1\t原宿\t渋谷\t\tarrive 2027-01-04 09:05\n");
  EXPECT_EQ(ParseRecentSearches(text), searches);
}

TEST(RecentSearchesFile, ReadsTheSecondVersionWithoutTimeOrConditions) {
  RecentSearch via = kHarajuku;
  via.via = "代々木";
  EXPECT_EQ(ParseRecentSearches("sorvela recent searches 2\n"
                                "shortest\tsingle\t1\t原宿\t渋谷\t代々木\n"
                                "shortest\tsingle\t1\t原宿\t渋谷\t\t-\n"),  // a field over
            std::vector<RecentSearch>{via});
}

TEST(RecentSearchesFile, PassesOverALineOfTheThirdVersionThatIsNoSearch) {
  const std::string text =
      "sorvela recent searches 3\n"
      "shortest\tsingle\t1\t原宿\t渋谷\t\t-\n"
      "shortest\tsingle\t1\t原宿\t渋谷\t\n"                           // no time
      "shortest\tsingle\t1\t原宿\t渋谷\t\tleave now\n"                // no such time mode
      "shortest\tsingle\t1\t原宿\t渋谷\t\tdepart 2027-02-30 09:00\n"  // no such day
      "shortest\tsingle\t1\t原宿\t渋谷\t\tdepart 2027-01-04 24:00\n"  // no such hour
      "shortest\tsingle\t1\t原宿\t渋谷\t\t-\tvia\tplace\t代々木\n"    // no such place kind
      "shortest\tsingle\t1\t原宿\t渋谷\t\t-\tvia\tstation\t本線\n"    // a field short
      "shortest\tsingle\t1\t原宿\t渋谷\t\t-\tsort\tsideways\n"        // no such order
      "shortest\tsingle\t1\t原宿\t渋谷\t\t-\tsomewhere\n";            // no such condition
  EXPECT_EQ(ParseRecentSearches(text), std::vector<RecentSearch>{kHarajuku});
}

TEST(RecentSearchesFile, ReadsTheFirstVersionWithoutVia) {
  EXPECT_EQ(ParseRecentSearches("sorvela recent searches 1\n"
                                "shortest\tsingle\t1\t原宿\t渋谷\n"
                                "shortest\tsingle\t1\t原宿\t渋谷\t四ツ谷\n"),  // a field over
            std::vector<RecentSearch>{kHarajuku});
  EXPECT_EQ(ParseRecentSearches("sorvela recent searches 2\n"
                                "shortest\tsingle\t1\t原宿\t渋谷\n"  // the via field missing
                                "shortest\tsingle\t1\t原宿\t渋谷\t\n"),
            std::vector<RecentSearch>{kHarajuku});
}

TEST(RecentSearchesFile, PassesOverWhatIsNoSearch) {
  // The first two lines end in carriage return and line feed; a carriage return left on the
  // destination would keep it from equalling kHarajuku.
  const std::string text =
      "sorvela recent searches 1\r\n"
      "shortest\tsingle\t1\t原宿\t渋谷\r\n"
      "shortest\tsingle\t11\t原宿\t渋谷\n"   // count out of range
      "sideways\tsingle\t1\t原宿\t渋谷\n"    // no such kind
      "shortest\tsingle\t1\t原宿\n"          // a field short
      "shortest\tsingle\t1\t\t渋谷\n"        // no origin
      "shortest\tsingle\t1\t原\\q\t渋谷\n";  // no such escape
  EXPECT_EQ(ParseRecentSearches(text), std::vector<RecentSearch>{kHarajuku});
  // Without the heading line even a good search line is not read.
  EXPECT_TRUE(ParseRecentSearches("shortest\tsingle\t1\t原宿\t渋谷\n").empty());
  EXPECT_TRUE(ParseRecentSearches("").empty());
}

TEST(RememberSearch, PutsItFirstOnceAndKeepsTwenty) {
  std::vector<RecentSearch> searches;
  for (int k = 0; k < 25; ++k) {
    RememberSearch(searches, {"駅" + std::to_string(k), "東京", SearchKind::Shortest,
                              RouteMode::Single, 1, ""});
  }
  ASSERT_EQ(searches.size(), kMaxRecentSearches);
  EXPECT_EQ(searches.front().origin, "駅24");
  EXPECT_EQ(searches.back().origin, "駅5");
  RememberSearch(searches, searches[3]);
  EXPECT_EQ(searches.front().origin, "駅21");
  EXPECT_EQ(searches[3].origin, "駅22");  // an element of the list itself is copied first
  EXPECT_EQ(searches.size(), kMaxRecentSearches);
  // Reading keeps at most twenty too.
  std::string text = FormatRecentSearches(searches);
  text += "shortest\tsingle\t1\tもう一つ\t東京\t\n";
  EXPECT_EQ(ParseRecentSearches(text).size(), kMaxRecentSearches);
}

TEST(RecentSearchRow, SaysWhenTheLoadedSetLacksItsNames) {
  const auto network = testing::ResolverNetwork();
  EXPECT_EQ(RecentSearchRow(*network, kTokyo),
            "新宿 → 東京 (大江戸電鉄 本線)  最少乗換 複数路弱 3");
  EXPECT_TRUE(IsRunnable(*network, kTokyo));
  const RecentSearch elsewhere{"品川", "渋谷", SearchKind::Shortest, RouteMode::Single, 1, ""};
  EXPECT_EQ(RecentSearchRow(*network, elsewhere),
            "品川 → 渋谷  最短路 単一路 1  （この路線網にない地名）");
  EXPECT_FALSE(IsRunnable(*network, elsewhere));
  // An ambiguous name is no place either.
  EXPECT_FALSE(
      IsRunnable(*network, {"東京", "渋谷", SearchKind::Shortest, RouteMode::Single, 1, ""}));
  // A via name is between the ends, and counts as they do.
  const RecentSearch via{
      "原宿", "東京 (大江戸電鉄 本線)", SearchKind::Shortest, RouteMode::Single, 1, "代々木"};
  EXPECT_EQ(RecentSearchRow(*network, via),
            "原宿 → 代々木 → 東京 (大江戸電鉄 本線)  最短路 単一路 1");
  EXPECT_TRUE(IsRunnable(*network, via));
  EXPECT_FALSE(
      IsRunnable(*network, {"原宿", "渋谷", SearchKind::Shortest, RouteMode::Single, 1, "品川"}));
}

// The conditions are the loaded set's by their names; a timed journey shows its time.
TEST(RecentSearchRow, ShowsTheConditionsAndTheTime) {
  const auto network = testing::ResolverNetwork();
  RecentSearch search = kHarajuku;
  search.conditions.avoid = {{ConditionPlace::Kind::kStation, "大江戸電鉄", "本線", "代々木"}};
  search.conditions.distinct = true;
  EXPECT_EQ(RecentSearchRow(*network, search),
            "原宿 → 渋谷  最短路 単一路 1  探索条件: 通らない駅  大江戸電鉄  本線  代々木 / "
            "似た経路を除く");
  EXPECT_TRUE(IsRunnable(*network, search));
  search.conditions.avoid.front().lineName = "環状線";  // no 代々木 on it
  EXPECT_FALSE(IsRunnable(*network, search));
  EXPECT_EQ(RecentSearchRow(*network, search),
            "原宿 → 渋谷  最短路 単一路 1  （この路線網にない地名）");
  RecentSearch timed = kHarajuku;
  timed.time = QueryTime{TimeMode::kArriveBy, true, {}, 0};
  EXPECT_EQ(RecentSearchRow(*network, timed), "原宿 → 渋谷  到着 今");
  timed.time = QueryTime{TimeMode::kDepartAt, false,
                         std::chrono::sys_days(std::chrono::year(2027) / 1 / 4), 9 * 3600};
  EXPECT_EQ(RecentSearchRow(*network, timed), "原宿 → 渋谷  出発 2027-01-04 09:00");
}

TEST(RecentNames, NewestFirstEachOnce) {
  EXPECT_EQ(RecentNames({kHarajuku,
                         kTokyo,
                         {"渋谷", "原宿", SearchKind::Shortest, RouteMode::Single, 1, ""},
                         {"新宿", "原宿", SearchKind::Shortest, RouteMode::Single, 1, "代々木"}}),
            (std::vector<std::string>{"原宿", "渋谷", "新宿", "東京 (大江戸電鉄 本線)", "代々木"}));
}

}  // namespace
}  // namespace sorvela
