// A route query driven as the windows drive it: the program state it leaves, and its text.
#include "cli/route_query.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "core/network/data_loading.h"
#include "platform/data_files.h"

namespace sorvela {
namespace {

using testing::CliRun;
using testing::RunCliWith;

std::unique_ptr<Program> SampleProgram() {
  auto program = std::make_unique<Program>();
  EXPECT_TRUE(
      LoadFileSet(program->network, DirectoryFiles(testing::SampleDir()), "NUVA.EKI", [](int16_t) {
      }).Complete());
  return program;
}

RouteQuery Query(Place from, Place to, SearchKind kind, RouteMode mode, int16_t count) {
  RouteQuery query;
  query.origin = std::move(from);
  query.destination = std::move(to);
  query.kind = kind;
  query.mode = mode;
  query.Multiplicity = count;
  return query;
}

TEST(AnswerRoute, LeavesTheEndpointsAndRouteAsTheWindowsDo) {
  const auto program = SampleProgram();
  // An earlier pick of the destination must not decide what the next pick sets.
  program->endpoints.PickState = 2;
  const RouteAnswer answer = AnswerRoute(
      *program,
      Query(Place{0, 0, 16}, Place{14, 7, 0}, SearchKind::Shortest, RouteMode::Single, 1));
  const Endpoints& endpoints = program->endpoints;
  EXPECT_EQ(endpoints.OriginLandmark, 16);
  EXPECT_EQ(endpoints.OriginLine[2], 1);  // the landmark's second access station, 白鳥 on the loop
  EXPECT_EQ(endpoints.OriginStation[2], 9);
  EXPECT_EQ(endpoints.DestLandmark, 0);
  EXPECT_EQ(endpoints.DestLine[1], 14);
  EXPECT_EQ(endpoints.DestStation[1], 7);
  EXPECT_EQ(program->query.Multiplicity, 1);
  ASSERT_EQ(answer.shown.size(), 1u);
  const ShownRoute& shown = answer.shown.front();
  EXPECT_EQ(shown.number, 1);
  ASSERT_EQ(shown.stops.size(), 8u);
  EXPECT_EQ(shown.stops.back().line, program->RoutePath[8].Line);
  EXPECT_EQ(shown.stops.back().station, 7);
  EXPECT_EQ(answer.found.rows, (std::vector<std::string>{"  1    8"}));
}

// 白鳥 lies on two lines joined by one transfer point: typed, it is one origin with both.
TEST(AnswerRoute, AStationNameJoinedByATransferPointIsOneOriginWithEveryStation) {
  const auto program = SampleProgram();
  const PlaceLookup from = ResolvePlace(program->network, "白鳥");
  ASSERT_TRUE(from.place.has_value()) << from.error;
  const RouteAnswer answer =
      AnswerRoute(*program, Query(*from.place, Place{0, 0, 7, {}}, kStartSettings.kind,
                                  kStartSettings.mode, kStartSettings.routeCount));
  const Endpoints& endpoints = program->endpoints;
  EXPECT_EQ(endpoints.OriginLandmark, 0);
  EXPECT_EQ(endpoints.OriginGroup, 2);
  EXPECT_EQ(endpoints.OriginLine[1], 1);
  EXPECT_EQ(endpoints.OriginLine[2], 8);
  const Json json = RenderJson(answer);
  EXPECT_EQ(json["from"]["place"], "1:9+8:8");
  EXPECT_EQ(json["from"]["text"], "1:9+8:8  白鳥 (2路線)");
  EXPECT_EQ(json["from"]["stations"].size(), 2u);
  EXPECT_FALSE(json["from"].contains("line"));
  // The route starts at one of the two.
  ASSERT_FALSE(answer.shown.empty());
  const ShownStop& first = answer.shown.front().stops.front();
  EXPECT_TRUE((first.line == 1 && first.station == 9) || (first.line == 8 && first.station == 8));
}

TEST(AnswerRoute, ItsTextIsWhatTheCommandPrints) {
  const auto program = SampleProgram();
  const RouteAnswer answer =
      AnswerRoute(*program, Query(Place{4, 7, 0}, Place{0, 0, 1}, SearchKind::FewestTransfers,
                                  RouteMode::WeakMultiple, 3));
  const CliRun run = RunCliWith({"--dir", testing::SampleDir(), "route", "4:7", "@1", "--kind",
                                 "fewest-transfers", "--mode", "weak", "--count", "3"});
  EXPECT_EQ(run.out, RenderText(answer));
  EXPECT_EQ(answer.shown.size(), 3u);
}

// From a place to itself there is no route, with conditions or without, and the text and the
// JSON say the same: not by changing between a group's stations, nor out and back by a via place.
TEST(RouteCommand, FromAPlaceToItselfThereIsNoRouteInTextAndJson) {
  const std::vector<std::vector<std::string>> queries = {
      {"1:1", "1:1"},
      {"北瑞波", "北瑞波"},
      {"北瑞波", "北瑞波", "--mode", "weak", "--count", "3"},
      {"4:7", "@2", "--mode", "strong", "--count", "3"},
      {"@1", "@1", "--kind", "fewest-transfers", "--mode", "weak", "--count", "5"},
      {"1:2", "1:2", "--via", "北瑞波"},
      {"北瑞波", "北瑞波", "--via", "杉ノ木", "--mode", "weak", "--count", "10"},
      {"@1", "@1", "--avoid", "1:5", "--sort", "stops"},
  };
  const std::string dir = testing::SampleDir();
  for (const std::vector<std::string>& query : queries) {
    std::vector<std::string> args = {"--dir", dir, "route"};
    args.insert(args.end(), query.begin(), query.end());
    std::vector<std::string> jsonArgs = args;
    jsonArgs.insert(jsonArgs.begin(), "--json");
    const CliRun text = RunCliWith(args);
    const CliRun json = RunCliWith(jsonArgs);
    const std::string said = query[0] + " " + query[1] + (query.size() > 2 ? " " + query[2] : "");
    EXPECT_EQ(text.status, kExitNothingFound) << said << text.err;
    EXPECT_EQ(json.status, kExitNothingFound) << said;
    EXPECT_EQ(text.out, "\n 発見できません \n") << said;
    if (json.out.empty()) {
      ADD_FAILURE() << said << ": no JSON";
      continue;
    }
    const nlohmann::json answer = nlohmann::json::parse(json.out);
    EXPECT_EQ(answer["outcome"], "no-route") << said;
    EXPECT_EQ(answer["found"]["statusText"], " 発見できません ") << said;
    EXPECT_EQ(answer["routes"], nlohmann::json::array()) << said;
  }
}

}  // namespace
}  // namespace sorvela
