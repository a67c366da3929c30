// sorvela-cli route --ranked on a network of busy interchanges: hubs typed by name, as many
// distinct routes as asked, in the order asked.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli_fixture.h"
#include "support/interchange_network.h"

namespace sorvela {
namespace {

using testing::RunCliWith;
using testing::TempDir;

class RankedRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto network = testing::interchanges::Build();
    const auto [lines, transfers] = testing::interchanges::FileTexts(*network);
    dir.WriteCp932("NUVA.EKI", lines);
    dir.WriteCp932("NUVA.CHG", transfers);
    dir.WriteCp932("NUVA.LND", "");
  }

  nlohmann::json Route(const std::string& from, const std::string& to, const std::string& kind,
                       int count) {
    const auto run = RunCliWith({"--dir", dir.path().string(), "--json", "route", from, to,
                                 "--ranked", "--kind", kind, "--count", std::to_string(count)});
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out);
  }

  TempDir dir;
};

std::vector<std::string> NamesPassed(const nlohmann::json& route) {
  std::vector<std::string> names;
  for (const auto& stop : route["stops"]) {
    const std::string name = stop["stationName"];
    if (names.empty() || names.back() != name) {
      names.push_back(name);
    }
  }
  return names;
}

TEST_F(RankedRouteTest, HubsGiveAsManyDistinctRoutesAsAskedInTheOrderAsked) {
  struct Case {
    const char* from;
    const char* to;
    const char* kind;
    std::size_t fromStations;
  } const cases[] = {
      {"新宿", "東京", "fewest-transfers", 13},
      {"浅草", "新宿", "fewest-transfers", 4},
      {"横浜", "浅草", "shortest", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " → " + c.to + " " + c.kind);
    const nlohmann::json answer = Route(c.from, c.to, c.kind, 10);
    EXPECT_EQ(answer["from"]["stations"].size(), c.fromStations);
    ASSERT_EQ(answer["foundCount"], 10);
    const bool byTransfers = std::string(c.kind) == "fewest-transfers";
    std::set<std::vector<std::string>> seen;
    std::pair<int, int> last{0, 0};
    for (const auto& route : answer["routes"]) {
      const int transfers = route["transfers"];
      const int stops = route["depth"];
      const std::pair<int, int> key =
          byTransfers ? std::pair(transfers, stops) : std::pair(stops, transfers);
      EXPECT_LE(last, key) << route["row"];
      last = key;
      const std::vector<std::string> names = NamesPassed(route);
      EXPECT_TRUE(seen.insert(names).second) << "a near-copy: " << route["row"];
      EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
          << "a name passed twice: " << route["row"];
    }
  }
}

TEST_F(RankedRouteTest, AskingForMoreNeverGivesFewer) {
  std::size_t previous = 0;
  for (const int count : {1, 2, 5, 8, 10}) {
    const nlohmann::json answer = Route("新宿", "横浜", "fewest-transfers", count);
    EXPECT_EQ(answer["foundCount"], count);
    EXPECT_GE(answer["foundCount"].get<std::size_t>(), previous);
    previous = answer["foundCount"];
  }
}

}  // namespace
}  // namespace sorvela
