// The recent searches: the file's text both ways, remembering one, and the list's rows.
#include "core/pickers/recent_searches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pickers/place_resolver_cases.h"

namespace sorvela {
namespace {

// Checks that searches survive the trip into text and back, that lines which hold no search are
// passed over, and that the remembered list stays newest first, without repeats and capped. The
// last two tests turn searches into list rows and into plain names. The two searches here are the
// shared samples.
const RecentSearch kTokyo{"新宿", "東京 (大江戸電鉄 本線)", SearchKind::FewestTransfers,
                          RouteMode::WeakMultiple, 3};
const RecentSearch kHarajuku{"原宿", "渋谷", SearchKind::Shortest, RouteMode::Single, 1};

TEST(RecentSearchesFile, WritesAndReadsTheSameSearches) {
  // The third search holds a backslash, a tab and a line break in its names. Unescaped, the tab
  // would split a field in two and the break would end the line early.
  const std::vector<RecentSearch> searches = {
      kTokyo, kHarajuku,
      RecentSearch{"a\\b\tc", "d\ne", SearchKind::Shortest, RouteMode::StrongMultiple, 0}};
  const std::string text = FormatRecentSearches(searches);
  EXPECT_EQ(text,
            "sorvela recent searches 1\n"
            "fewest-transfers\tweak\t3\t新宿\t東京 (大江戸電鉄 本線)\n"
            "shortest\tsingle\t1\t原宿\t渋谷\n"
            "shortest\tstrong\t0\ta\\\\b\\tc\td\\ne\n");
  EXPECT_EQ(ParseRecentSearches(text), searches);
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
  // 駅0 to 駅24 go in, so the five oldest fall off and 駅5 is last.
  for (int k = 0; k < 25; ++k) {
    RememberSearch(searches,
                   {"駅" + std::to_string(k), "東京", SearchKind::Shortest, RouteMode::Single, 1});
  }
  ASSERT_EQ(searches.size(), kMaxRecentSearches);
  EXPECT_EQ(searches.front().origin, "駅24");
  EXPECT_EQ(searches.back().origin, "駅5");
  // The front reads 駅24, 駅23, 駅22, 駅21; moving 駅21 up shifts the others down one, which puts 駅22
  // at index 3.
  RememberSearch(searches, searches[3]);
  EXPECT_EQ(searches.front().origin, "駅21");
  EXPECT_EQ(searches[3].origin, "駅22");  // an element of the list itself is copied first
  EXPECT_EQ(searches.size(), kMaxRecentSearches);
  // Reading keeps at most twenty too.
  std::string text = FormatRecentSearches(searches);
  text += "shortest\tsingle\t1\tもう一つ\t東京\n";
  EXPECT_EQ(ParseRecentSearches(text).size(), kMaxRecentSearches);
}

TEST(RecentSearchRow, SaysWhenTheLoadedSetLacksItsNames) {
  const auto network = testing::ResolverNetwork();
  EXPECT_EQ(RecentSearchRow(*network, kTokyo),
            "新宿 → 東京 (大江戸電鉄 本線)  最少乗換 複数路弱 3");
  EXPECT_TRUE(IsRunnable(*network, kTokyo));
  const RecentSearch elsewhere{"品川", "渋谷", SearchKind::Shortest, RouteMode::Single, 1};
  EXPECT_EQ(RecentSearchRow(*network, elsewhere),
            "品川 → 渋谷  最短路 単一路 1  （この路線網にない地名）");
  EXPECT_FALSE(IsRunnable(*network, elsewhere));
  // An ambiguous name is no place either.
  EXPECT_FALSE(IsRunnable(*network, {"東京", "渋谷", SearchKind::Shortest, RouteMode::Single, 1}));
}

TEST(RecentNames, NewestFirstEachOnce) {
  // Three searches hold six names; the last one only repeats 渋谷 and 原宿, so four remain, origin
  // before destination.
  EXPECT_EQ(RecentNames(
                {kHarajuku, kTokyo, {"渋谷", "原宿", SearchKind::Shortest, RouteMode::Single, 1}}),
            (std::vector<std::string>{"原宿", "渋谷", "新宿", "東京 (大江戸電鉄 本線)"}));
}

}  // namespace
}  // namespace sorvela
