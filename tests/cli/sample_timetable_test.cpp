// The sample's timetable: the committed NUVA.TTB is what importing the sample's own feed writes,
// and a timed journey on the sample answers from it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace sorvela::testing {
namespace {

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Remade by scripts/make-sample-timetable.sh; a change to the feed or the importer that changes
// the file fails here until it is remade, so the installed sample never drifts from its feed.
TEST(SampleTimetable, EqualsAFreshImportOfTheSampleFeed) {
  const TempDir out;
  const CliRun run =
      RunCliWith({"import", "gtfs", SampleDir() + "/feed", "--out", out.path().string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string committed = FileBytes(SampleDir() + "/NUVA.TTB");
  ASSERT_FALSE(committed.empty()) << "data/sample/NUVA.TTB is missing";
  EXPECT_TRUE(FileBytes(out.path() / "NUVA.TTB") == committed)
      << "data/sample/NUVA.TTB differs from an import of data/sample/feed: run "
         "scripts/make-sample-timetable.sh";
}

TEST(SampleTimetable, AnswersATimedJourneyBetweenSampleStations) {
  const CliRun run = RunCliWith(
      {"--dir", SampleDir(), "journey", "白鳥", "瑞波港", "--depart", "2027-01-04 08:00"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("journey 1: 08:", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("瑞波港"), std::string::npos) << run.out;
}

// Every stop between a ride's ends, at the times of its trip; the subway's ride is a run of a
// frequency, its times the template's moved to the run.
TEST(SampleTimetable, AJourneyStopByStop) {
  const CliRun run = RunCliWith({"--dir", SampleDir(), "journey", "白鳥", "瑞波港", "--depart",
                                 "2027-01-04 08:00", "--detail", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "journey 1: 08:05:59 - 08:31:12, 1 transfer\n"
            "  瑞波環状線 for 外回り (trip T010WD0743)\n"
            "    発 08:05:59 白鳥 (stop:L01S09)\n"
            "       08:08:22 新川 (stop:L01S10)\n"
            "       08:10:35 港南 (stop:L01S11)\n"
            "       08:13:49 汐入 (stop:L01S12)\n"
            "    着 08:15:34 南瑞波 (stop:L01S13)\n"
            "  change  120 s within 南瑞波 (stop:L01S13 to stop:L06S09)\n"
            "  楓線 for 瑞波港 (trip T060WD0537)\n"
            "    発 08:22:42 南瑞波 (stop:L06S09)\n"
            "       08:25:43 若宮 (stop:L06S10)\n"
            "       08:28:49 大島 (stop:L06S11)\n"
            "    着 08:31:12 瑞波港 (stop:L06S12)\n");
}

// A change between two stops of one station is no walk in the JSON either; a walk between two
// stations stays "walk" (the timed commands' own fixture shows that).
TEST(SampleTimetable, AChangeWithinAStationIsNoWalk) {
  const CliRun run = RunCliWith({"--dir", SampleDir(), "--json", "journey", "白鳥", "瑞波港",
                                 "--depart", "2027-01-04 08:00", "--count", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto document = nlohmann::json::parse(run.out);
  std::vector<std::string> kinds;
  for (const auto& leg : document["journeys"][0]["legs"]) {
    kinds.push_back(leg["kind"].get<std::string>());
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"ride", "change", "ride"}));
}

}  // namespace
}  // namespace sorvela::testing
