// The sample's timetable: the committed NUVA.TTB is what importing the sample's own feed writes,
// and a timed journey on the sample answers from it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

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

}  // namespace
}  // namespace sorvela::testing
