// sorvela-cli over broken sets and files that are no data files: the file, the line where one
// applies and why, with exit status 2 when there is no line file to read and 1 for a problem.
#include <gtest/gtest.h>

#include <string>

#include "cli_fixture.h"
#include "core/network/data_loading.h"
#include "support/broken_inputs.h"
#include "support/case_name.h"
#include "support/cp932_encode.h"

namespace sorvela {
namespace {

using testing::BrokenInput;
using testing::CliRun;
using testing::RunCliWith;
using testing::TempDir;

class CliBrokenInputTest : public ::testing::TestWithParam<BrokenInput> {};

TEST_P(CliBrokenInputTest, CheckSaysWhatIsWrongWithTheFile) {
  const BrokenInput& c = GetParam();
  const TempDir dir;
  const std::string name = c.prepare(dir);
  const CliRun run = RunCliWith({"--dir", dir.path().string(), "--eki", name, "check"});
  EXPECT_EQ(run.status, c.cliStatus);
  EXPECT_NE((run.out + run.err).find(c.cliSays), std::string::npos) << run.out << run.err;
}

// The other commands answer over what loaded and warn where the load stopped; without a line
// file there is nothing to answer over. A listing whose file was not read whole (lines: the
// line file; landmarks: any of the three) says so and fails as a load without a line file does.
TEST_P(CliBrokenInputTest, ACommandWarnsWhereTheLoadStopped) {
  const BrokenInput& c = GetParam();
  const TempDir dir;
  const std::string name = c.prepare(dir);
  const struct {
    const char* command;
    bool cut;  // the loading stopped before the listed file was read whole
    const char* says;
  } listings[] = {
      {"lines", !c.complete && c.stoppedIn == DataFile::kLineFile, "not every line could be"},
      {"landmarks", !c.complete, "not every landmark could be"},
  };
  for (const auto& listing : listings) {
    SCOPED_TRACE(listing.command);
    const CliRun run = RunCliWith({"--dir", dir.path().string(), "--eki", name, listing.command});
    EXPECT_EQ(run.status, c.cliStatus == 2 || listing.cut ? 2 : 0);
    if (!c.complete) {
      EXPECT_NE(run.err.find(c.cliSays), std::string::npos) << run.err;
      EXPECT_EQ(run.err.find(listing.says) != std::string::npos, listing.cut && c.cliStatus != 2)
          << run.err;
    } else {
      EXPECT_EQ(run.err, "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, CliBrokenInputTest, ::testing::ValuesIn(testing::BrokenInputs()),
                         testing::CaseName());

// A name longer than a window shows is kept whole by the command line, and check points at it.
TEST(CliLongNames, AreKeptWholeAndReported) {
  const TempDir dir;
  const std::string station(3000, 'x');
  dir.WriteCp932("NUVA.EKI", "こもれび交通,本線,あさひ,\r\n" + station + ",/\r\n");
  dir.WriteCp932("NUVA.CHG", "");
  dir.WriteCp932("NUVA.LND", "");
  const CliRun stations = RunCliWith({"--dir", dir.path().string(), "stations", "1"});
  EXPECT_EQ(stations.status, 0);
  EXPECT_NE(stations.out.find(station + "\n"), std::string::npos);

  const CliRun check = RunCliWith({"--dir", dir.path().string(), "check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out,
            "NUVA.EKI:2: station name of 3000 characters, more than the 1000 a window shows: the "
            "windows show it cut with \"…\"\n"
            "lines 1, stations 2, transfer points 0, landmarks 0\n");
}

}  // namespace
}  // namespace sorvela
