// Two searches over one network at once: each with its own search state, both reading the same
// const network on threads of their own, give the answers each gives alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/pickers/endpoint_picking.h"
#include "core/search/conditioned_search.h"
#include "network_builder.h"

namespace sorvela::testing {
namespace {

// Twenty lines of 30 stations tied at five positions by points of four branches, and two
// landmarks; the ends and conditions below cover the marks of every mode, both kinds, via
// places, closed stations and barred transfers.
std::unique_ptr<Network> SharedNetwork() {
  NetworkLayout grid = GridLayout(20, 30, 5, 4);
  grid.landmarks = {{At{3, 7}, At{9, 12}, At{15, 30}}, {At{20, 1}, At{1, 30}}};
  return BuildNetwork(grid);
}

struct Question {
  const char* name;
  At origin;
  At dest;
  int16_t destLandmark;  // or 0 for `dest`
  SearchKind kind;
  RouteMode mode;
  int16_t count;
  std::function<void(SearchConditions&)> set;
};

const Question kQuestions[] = {
    {"shortest", {1, 1}, {20, 30}, 0, SearchKind::Shortest, RouteMode::Single, 1, {}},
    {"fewest weak",
     {2, 3},
     {17, 25},
     0,
     SearchKind::FewestTransfers,
     RouteMode::WeakMultiple,
     10,
     {}},
    {"strong to a landmark", {5, 5}, {}, 1, SearchKind::Shortest, RouteMode::StrongMultiple, 5, {}},
    {"via",
     {1, 1},
     {12, 20},
     0,
     SearchKind::Shortest,
     RouteMode::WeakMultiple,
     3,
     [](SearchConditions& c) { c.via = {ConditionPlace::Station(7, 15)}; }},
    {"no change at, avoid",
     {4, 2},
     {18, 28},
     0,
     SearchKind::FewestTransfers,
     RouteMode::Single,
     1,
     [](SearchConditions& c) {
       c.noChangeAt = {ConditionPlace::Station(4, 1), ConditionPlace::Station(4, 2)};
       c.avoid = {ConditionPlace::Station(10, 3)};
       c.distinct = true;
     }},
    {"via a landmark, sorted",
     {6, 9},
     {},
     2,
     SearchKind::Shortest,
     RouteMode::WeakMultiple,
     4,
     [](SearchConditions& c) {
       c.via = {ConditionPlace::Landmark(1)};
       c.order = RouteOrder::kTransfersThenStops;
     }},
};

struct Answer {
  std::vector<std::string> routes;
  int16_t overflow = 0;
  std::string status;
  friend bool operator==(const Answer&, const Answer&) = default;
};

Answer Ask(const Network& network, SearchState& search, const Question& q) {
  Endpoints ends = StationEndpoints(q.origin, q.dest);
  if (q.destLandmark != 0) {
    SetDestLandmark(ends, network, q.destLandmark);
  }
  SearchConditions conditions;
  if (q.set) {
    q.set(conditions);
  }
  const ConditionedSearchResult result =
      RunSearchWithConditions(network, ends, search, q.count, q.kind, q.mode, conditions);
  return {RouteTexts(search), search.SearchOverflow, result.view.statusText};
}

TEST(ConcurrentSearches, OverOneConstNetworkGiveTheAnswersEachGivesAlone) {
  const std::unique_ptr<const Network> network = SharedNetwork();
  std::vector<Answer> alone;
  {
    auto search = std::make_unique<SearchState>();
    for (const Question& q : kQuestions) {
      alone.push_back(Ask(*network, *search, q));
      EXPECT_FALSE(alone.back().routes.empty()) << q.name << ": the case finds a route";
    }
  }

  constexpr int kRounds = 40;
  constexpr std::size_t kQuestionCount = std::size(kQuestions);
  // Each thread asks every question in turn, the second starting half way round, so that the
  // two run different searches at the same moments.
  std::vector<std::vector<Answer>> answers(2);
  const auto ask = [&](std::size_t thread) {
    auto search = std::make_unique<SearchState>();
    for (int round = 0; round < kRounds; ++round) {
      for (std::size_t k = 0; k < kQuestionCount; ++k) {
        const std::size_t q = (k + thread * kQuestionCount / 2) % kQuestionCount;
        answers[thread].push_back(Ask(*network, *search, kQuestions[q]));
      }
    }
  };
  std::thread first(ask, 0);
  std::thread second(ask, 1);
  first.join();
  second.join();

  for (std::size_t thread = 0; thread < 2; ++thread) {
    ASSERT_EQ(answers[thread].size(), kRounds * kQuestionCount);
    for (std::size_t i = 0; i < answers[thread].size(); ++i) {
      const std::size_t q = (i % kQuestionCount + thread * kQuestionCount / 2) % kQuestionCount;
      ASSERT_EQ(answers[thread][i], alone[q])
          << "thread " << thread << ", round " << i / kQuestionCount << ": " << kQuestions[q].name;
    }
  }
}

}  // namespace
}  // namespace sorvela::testing
