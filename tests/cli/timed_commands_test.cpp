// The timed commands: journey and departures over a small timetable, as text and JSON, and
// what they say when a name, a time or the timetable itself is wrong.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/cli_fixture.h"
#include "timetable/feed_builder.h"
#include "timetable/timetable_encoding.h"

namespace sorvela::testing {
namespace {

using timetable::testing::FeedBuilder;

// 中央駅: a parent station and two platforms; 西口 and 東口: 200.2 m apart, a walk of 161 s;
// 港: two stations of that name far apart. Mondays only.
std::string SmallTimetable() {
  FeedBuilder feed(0x01);
  const int32_t parent = feed.Stop("P", "中央駅", 35.0, 139.0);
  const int32_t p1 = feed.Stop("P1", "中央駅 1番線", 35.0, 139.0005, parent);
  const int32_t p2 = feed.Stop("P2", "中央駅 2番線", 35.0, 138.9995, parent);
  const int32_t west = feed.Stop("B", "西口", 35.02, 139.0);
  const int32_t east = feed.Stop("C", "東口", 35.0218, 139.0);
  const int32_t end = feed.Stop("Z", "終点", 35.05, 139.0);
  const int32_t harbourA = feed.Stop("H1", "港", 35.1, 139.0);
  const int32_t harbourB = feed.Stop("H2", "港", 35.2, 139.0);
  feed.Trip("t1", feed.usual, {{p1, "08:00"}, {west, "08:10"}}, "快速", "東京");
  feed.Trip("t2", feed.usual, {{east, "08:15"}, {end, "08:30"}}, "各停");
  feed.Trip("t3", feed.usual, {{p2, "08:05"}, {end, "09:00"}}, "直通", "終点");
  feed.Trip("t4", feed.usual, {{harbourA, "10:00"}, {harbourB, "11:00"}}, "船");
  return timetable::EncodeTimetable(feed.input);
}

class TimedCommands : public ::testing::Test {
 protected:
  void SetUp() override { dir_.WriteBytes("NUVA.TTB", SmallTimetable()); }

  CliRun Run(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--dir", dir_.path().string()});
    return RunCliWith(args);
  }

  TempDir dir_;
};

TEST_F(TimedCommands, JourneyAsText) {
  const CliRun run = Run({"journey", "中央駅", "終点", "--depart", "2027-01-04 08:00"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "journey 1: 08:00 - 08:30, 1 transfer\n"
            "  ride  08:00 中央駅 1番線 (stop:P1) - 08:10 西口 (stop:B)\n"
            "        快速 for 東京 (trip t1)\n"
            "  walk  161 s from 西口 (stop:B) to 東口 (stop:C)\n"
            "  ride  08:15 東口 (stop:C) - 08:30 終点 (stop:Z)\n"
            "        各停 (trip t2)\n"
            "journey 2: 08:05 - 09:00, 0 transfers\n"
            "  ride  08:05 中央駅 2番線 (stop:P2) - 09:00 終点 (stop:Z)\n"
            "        直通 for 終点 (trip t3)\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(TimedCommands, JourneyAsJson) {
  const CliRun run =
      Run({"--json", "journey", "中央駅", "終点", "--depart", "2027-01-04 08:00", "--count", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"({
    "format": 1,
    "journeys": [{
      "departure": "2027-01-04T08:00:00", "arrival": "2027-01-04T08:30:00", "transfers": 1,
      "legs": [
        {"kind": "ride", "route": "快速", "headsign": "東京", "trip": "t1",
         "from": {"stop": "P1", "name": "中央駅 1番線"}, "departure": "2027-01-04T08:00:00",
         "to": {"stop": "B", "name": "西口"}, "arrival": "2027-01-04T08:10:00"},
        {"kind": "walk", "from": {"stop": "B", "name": "西口"},
         "to": {"stop": "C", "name": "東口"}, "seconds": 161},
        {"kind": "ride", "route": "各停", "headsign": "", "trip": "t2",
         "from": {"stop": "C", "name": "東口"}, "departure": "2027-01-04T08:15:00",
         "to": {"stop": "Z", "name": "終点"}, "arrival": "2027-01-04T08:30:00"}]}]})");
  EXPECT_EQ(nlohmann::ordered_json::parse(run.out), expected);
}

// One journey of the list stop by stop: the walk between its rides as the list gives it.
TEST_F(TimedCommands, JourneyDetail) {
  const struct {
    const char* detail;
    const char* out;
  } cases[] = {
      {"1",
       "journey 1: 08:00 - 08:30, 1 transfer\n"
       "  快速 for 東京 (trip t1)\n"
       "    発 08:00 中央駅 1番線 (stop:P1)\n"
       "    着 08:10 西口 (stop:B)\n"
       "  walk  161 s from 西口 (stop:B) to 東口 (stop:C)\n"
       "  各停 (trip t2)\n"
       "    発 08:15 東口 (stop:C)\n"
       "    着 08:30 終点 (stop:Z)\n"},
      {"2",
       "journey 2: 08:05 - 09:00, 0 transfers\n"
       "  直通 for 終点 (trip t3)\n"
       "    発 08:05 中央駅 2番線 (stop:P2)\n"
       "    着 09:00 終点 (stop:Z)\n"},
  };
  for (const auto& c : cases) {
    const CliRun run =
        Run({"journey", "中央駅", "終点", "--depart", "2027-01-04 08:00", "--detail", c.detail});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out) << c.detail;
  }
}

TEST_F(TimedCommands, JourneyOptions) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> departures;  // of the journeys, in order
  } cases[] = {
      {"arrive by", {"--arrive", "2027-01-04 09:00"}, {"2027-01-04T08:05:00"}},
      {"the last of the day: the direct ride after the walk's",
       {"--last", "2027-01-04"},
       {"2027-01-04T08:05:00"}},
      {"no transfers",
       {"--depart", "2027-01-04 08:00", "--max-transfers", "0"},
       {"2027-01-04T08:05:00"}},
      {"a longer change misses the walk",
       {"--depart", "2027-01-04 08:00", "--change-seconds", "400"},
       {"2027-01-04T08:05:00"}},
      {"one stop of the station", {"--depart", "2027-01-04 08:00"}, {"2027-01-04T08:00:00"}},
  };
  for (const auto& option : cases) {
    std::vector<std::string> args = {
        "--json", "journey",
        option.name == std::string("one stop of the station") ? "stop:P1" : "中央駅", "終点"};
    args.insert(args.end(), option.args.begin(), option.args.end());
    const CliRun run = Run(args);
    ASSERT_EQ(run.status, 0) << option.name << run.err;
    std::vector<std::string> departures;
    const nlohmann::json document = nlohmann::json::parse(run.out);
    for (const auto& journey : document.at("journeys")) {
      departures.push_back(journey.at("departure"));
    }
    EXPECT_EQ(departures, option.departures) << option.name;
  }
}

TEST_F(TimedCommands, Departures) {
  const CliRun text = Run({"departures", "中央駅", "--at", "2027-01-04 07:00"});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out,
            "08:00\t快速\t東京\t中央駅 1番線 (stop:P1)\n"
            "08:05\t直通\t終点\t中央駅 2番線 (stop:P2)\n");
  const CliRun json =
      Run({"--json", "departures", "中央駅", "--at", "2027-01-04 08:01", "--count", "1"});
  EXPECT_EQ(nlohmann::ordered_json::parse(json.out), nlohmann::ordered_json::parse(R"({
    "format": 1,
    "departures": [{"departure": "2027-01-04T08:05:00", "route": "直通", "headsign": "終点",
                    "trip": "t3", "stop": {"stop": "P2", "name": "中央駅 2番線"}}],
    "first": {"departure": "2027-01-04T08:00:00", "route": "快速", "headsign": "東京",
              "trip": "t1", "stop": {"stop": "P1", "name": "中央駅 1番線"}},
    "last": {"departure": "2027-01-04T08:05:00", "route": "直通", "headsign": "終点",
             "trip": "t3", "stop": {"stop": "P2", "name": "中央駅 2番線"}}})"));
  const CliRun tuesday = Run({"--json", "departures", "中央駅", "--at", "2027-01-05 08:00"});
  EXPECT_EQ(tuesday.status, 1) << "no service on Tuesdays";
  const nlohmann::json none = nlohmann::json::parse(tuesday.out);
  EXPECT_TRUE(none.at("first").is_null() && none.at("last").is_null()) << tuesday.out;
}

TEST_F(TimedCommands, Errors) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* err;  // its start
  } cases[] = {
      {"no journey",
       {"journey", "終点", "中央駅", "--depart", "2027-01-04 08:00"},
       1,
       "sorvela-cli: no journey from 終点 to 中央駅"},
      {"no departure",
       {"departures", "終点", "--at", "2027-01-04 08:00"},
       1,
       "sorvela-cli: no departure from 終点"},
      {"unknown",
       {"journey", "中央", "終点", "--depart", "2027-01-04 08:00"},
       2,
       "sorvela-cli: FROM: no station of the timetable is named \"中央\"\n  中央駅 (stop:P)\n"},
      {"ambiguous",
       {"departures", "港", "--at", "2027-01-04 08:00"},
       2,
       "sorvela-cli: STATION: \"港\" names 2 stations; name one of them by stop:ID\n"
       "  港 (stop:H1)\n  港 (stop:H2)\n"},
      {"unknown stop",
       {"departures", "stop:Q", "--at", "2027-01-04 08:00"},
       2,
       "sorvela-cli: STATION: there is no stop of id \"Q\""},
      {"neither time",
       {"journey", "中央駅", "終点"},
       2,
       "sorvela-cli: give --depart, --arrive or --last"},
      {"a last day and a time",
       {"journey", "中央駅", "終点", "--depart", "2027-01-04 08:00", "--last", "2027-01-04"},
       2,
       "sorvela-cli: "},
      {"a last day with a time",
       {"journey", "中央駅", "終点", "--last", "2027-01-04 08:00"},
       2,
       "sorvela-cli: "},
      {"no last journey",
       {"journey", "終点", "中央駅", "--last", "2027-01-04"},
       1,
       "sorvela-cli: no journey from 終点 to 中央駅"},
      {"both times",
       {"journey", "中央駅", "終点", "--depart", "2027-01-04 08:00", "--arrive",
        "2027-01-04 09:00"},
       2,
       "sorvela-cli: "},
      {"a bad time",
       {"journey", "中央駅", "終点", "--depart", "2027-02-30 08:00"},
       2,
       "sorvela-cli: "},
      {"the same station",
       {"journey", "中央駅", "中央駅 1番線", "--depart", "2027-01-04 08:00"},
       2,
       "sorvela-cli: FROM and TO name the same stops"},
      {"a detail beyond the journeys found",
       {"journey", "中央駅", "終点", "--depart", "2027-01-04 08:00", "--detail", "3"},
       1,
       "sorvela-cli: no journey 3: 2 found"},
      {"a detail as JSON",
       {"--json", "journey", "中央駅", "終点", "--depart", "2027-01-04 08:00", "--detail", "1"},
       2,
       "sorvela-cli: --detail prints text"},
      {"a detail of 0",
       {"journey", "中央駅", "終点", "--depart", "2027-01-04 08:00", "--detail", "0"},
       2,
       "sorvela-cli: "},
      {"too many transfers",
       {"journey", "中央駅", "終点", "--depart", "2027-01-04 08:00", "--max-transfers", "9"},
       2,
       "sorvela-cli: "},
  };
  for (const auto& error : cases) {
    const CliRun run = Run(error.args);
    EXPECT_EQ(run.status, error.status) << error.name;
    EXPECT_EQ(run.err.substr(0, std::string(error.err).size()), error.err) << error.name << "\n"
                                                                           << run.err;
  }
}

TEST(TimedCommandsWithoutTimetable, SayWhy) {
  TempDir dir;
  WriteExample(dir);
  const CliRun none = RunCliWith(
      {"--dir", dir.path().string(), "departures", "中央駅", "--at", "2027-01-04 08:00"});
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("the set has no timetable: "), std::string::npos) << none.err;
  EXPECT_NE(none.err.find("NUVA.TTB was not found"), std::string::npos) << none.err;

  dir.WriteBytes("NUVA.TTB", std::string_view("SORVTTB\x1A\x07\0\0\0", 12));
  const CliRun foreign = RunCliWith(
      {"--dir", dir.path().string(), "journey", "A", "B", "--depart", "2027-01-04 08:00"});
  EXPECT_EQ(foreign.status, 2);
  EXPECT_NE(foreign.err.find(": it is of version 7, and this program reads version 1\n"),
            std::string::npos)
      << foreign.err;
  // Said once.
  EXPECT_EQ(foreign.err.find("cannot read"), foreign.err.rfind("cannot read"));

  std::filesystem::create_directory(dir.path() / "OTHER.TTB");
  const CliRun directory = RunCliWith({"--dir", dir.path().string(), "--eki", "OTHER.EKI",
                                       "departures", "A", "--at", "2027-01-04 08:00"});
  EXPECT_EQ(directory.status, 2);
  EXPECT_NE(directory.err.find("OTHER.TTB: it is a directory"), std::string::npos) << directory.err;
}

}  // namespace
}  // namespace sorvela::testing
