// sorvela-cli import gtfs: the files written, the report on standard error, its JSON, its errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "cli/json_output.h"
#include "feed_fixture.h"
#include "mini_feed.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace sorvela {
namespace {

using testing::CliRun;
using testing::MiniFeed;
using testing::RunCliWith;
using testing::TempDir;

// Runs the import command through RunCliWith on a small feed of two agencies, then compares the
// exit status, both output streams and the files written. The fixture zips the feed into a
// temporary folder before each test and names an output folder that it does not create itself.
// After each test it loads whatever set it finds there, so a test need not repeat that check. The
// two parameterized suites build on the same fixture and swap the words FEED and DIR in their
// arguments for its paths.
MiniFeed TwoAgencies() {
  MiniFeed feed;
  feed.agency = "agency_id,agency_name\nK,こもれび交通\nS,そよかぜ電鉄\n";
  feed.routes = "R1,K,本線,,2\nS1,S,港線,,2\nS2,S,山線,,2\n";
  feed.stops = "a,あさひ,,,\nm,みどり,,,\ns,さくら,,,\nj,もみじ,,,\n";
  // The trips form a chain: R1 and S1 meet at m, S1 and S2 at s. Three lines with two stations to
  // change at are the counts that the JSON test expects.
  feed.trips = {{"R1", {"a", "m"}}, {"S1", {"m", "s"}}, {"S2", {"s", "j"}}};
  return feed;
}

class ImportCommand : public ::testing::Test {
 protected:
  void SetUp() override { testing::WriteZip(zip(), TwoAgencies().Tables()); }
  // Whatever set a test wrote is checked clean and loads without a capacity message.
  void TearDown() override {
    // An import that fails leaves no output folder, and directory_iterator throws on a path that
    // does not exist.
    if (!std::filesystem::is_directory(out())) {
      return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(out())) {
      // The stem of the .EKI file is the name of the set, so this also covers the test that passes
      // its own --name.
      if (entry.path().extension() == ".EKI") {
        const testing::RoundTrip trip = testing::LoadWritten(out(), entry.path().stem().string());
        EXPECT_EQ(trip.overflows, std::vector<int16_t>()) << entry.path();
        EXPECT_EQ(trip.problems, std::vector<std::string>()) << entry.path();
      }
    }
  }
  std::string zip() const { return (dir_.path() / "feed.zip").string(); }
  std::string out() const { return (dir_.path() / "out").string(); }
  TempDir dir_;
};

TEST_F(ImportCommand, WritesTheFilesThatTheOtherCommandsRead) {
  const CliRun run = RunCliWith({"import", "gtfs", zip(), "--out", out()});
  EXPECT_EQ(run.status, 0) << run.err;
  // Without --json the report goes to standard error and standard output stays empty.
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("Feed " + zip() + "\n  routes: 3 in the feed, 3 taken\n"))
      << run.err;
  EXPECT_EQ(RunCliWith({"--dir", out(), "check"}).status, 0);
  // A station where the rider changes is listed once for each line, so four stations with changes
  // at みどり and さくら give six entries.
  EXPECT_EQ(testing::RouteStops(out(), "あさひ", "もみじ"),
            (std::vector<std::string>{"本線 あさひ", "本線 みどり", "港線 みどり", "港線 さくら",
                                      "山線 さくら", "山線 もみじ"}));
}

TEST_F(ImportCommand, TakesTheAgenciesRoutesAndNameGiven) {
  // S1 and S2 pass each of the filters, while R1 fails both the agency and the route filter.
  // --route takes two values here, up to the next option.
  const CliRun run = RunCliWith({"import", "gtfs", zip(), "--out", out(), "--name", "kita",
                                 "--agency", "S", "--route", "S1", "S2", "--route-type", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(testing::ReadWritten(out(), "kita").eki,
            "そよかぜ電鉄,港線,みどり,さくら,/\nそよかぜ電鉄,山線,さくら,もみじ,/\n");
}

TEST_F(ImportCommand, PrintsTheReportAsJsonToo) {
  const CliRun run = RunCliWith({"--json", "import", "gtfs", zip(), "--out", out()});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["format"], kJsonFormat);
  EXPECT_EQ(json["lines"]["written"], 3);
  EXPECT_EQ(json["transferPoints"]["written"], 2);
  EXPECT_EQ(json["files"].size(), 5U);
  EXPECT_EQ(json["timetable"]["file"], "NUVA.TTB");
  EXPECT_EQ(json["outcome"], "imported");
  EXPECT_FALSE(json.contains("error")) << run.out;
}

struct OutcomeCase {
  const char* name;
  std::vector<std::string> args;  // after "--json import gtfs"; FEED stands for the fixture's
  int status;
  const char* outcome;
  const char* error;  // the start of the document's error
};

// ImportCommand already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ImportOutcomes : public ImportCommand, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ImportOutcomes, NameHowTheImportEndedAndWhy) {
  std::vector<std::string> args = {"--json", "import", "gtfs"};
  for (const std::string& arg : GetParam().args) {
    args.push_back(arg == "FEED" ? zip() : arg);
  }
  args.insert(args.end(), {"--out", out()});
  const CliRun run = RunCliWith(args);
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["format"], kJsonFormat);
  EXPECT_EQ(json["outcome"], GetParam().outcome);
  ASSERT_TRUE(json.contains("error")) << run.out;
  EXPECT_TRUE(json["error"].get<std::string>().starts_with(GetParam().error)) << run.out;
}

// Status 1 means the feed was read but left nothing to write: all its routes are of type 2 and the
// row asks for 3. Status 2 means the import failed.
INSTANTIATE_TEST_SUITE_P(
    Json, ImportOutcomes,
    ::testing::Values(OutcomeCase{"NothingToImport",
                                  {"FEED", "--route-type", "3"},
                                  1,
                                  "nothing-to-import",
                                  "no line to write"},
                      OutcomeCase{
                          "Failed", {"nowhere.zip"}, 2, "failed", "no feed at nowhere.zip"}),
    testing::CaseName());

struct ErrorCase {
  const char* name;
  std::vector<std::string> args;  // after "import"; FEED and DIR stand for the fixture's
  const char* error;              // the start of standard error
};

class ImportErrors : public ImportCommand, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ImportErrors, SayWhatIsWrongInOneLine) {
  std::vector<std::string> args = {"import"};
  for (const std::string& arg : GetParam().args) {
    // Only an argument that equals FEED or DIR as a whole is replaced.
    args.push_back(arg == "FEED" ? zip() : arg == "DIR" ? out() : arg);
  }
  const CliRun run = RunCliWith(args);
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.err.starts_with(GetParam().error)) << run.err;
  // An error must leave no output folder behind, even when --out was given.
  EXPECT_FALSE(std::filesystem::exists(out()));
}

// Each row breaks one thing and keeps the rest of its arguments valid, so the message can only
// come from that. BadKeep checks no further than the option's name.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ImportErrors,
    ::testing::Values(
        ErrorCase{"NoFeed", {"gtfs"}, "sorvela-cli: usage: sorvela-cli import gtfs FEED"},
        ErrorCase{"NoOut", {"gtfs", "FEED"}, "sorvela-cli: import needs --out DIR"},
        ErrorCase{"OtherFormat",
                  {"netex", "FEED", "--out", "DIR"},
                  "sorvela-cli: FORMAT: the one feed format is gtfs, not netex"},
        ErrorCase{"BadRouteType",
                  {"gtfs", "FEED", "--out", "DIR", "--route-type", "rail"},
                  "sorvela-cli: --route-type: a list of route types and ranges like 0,2,100-199, "
                  "not rail"},
        ErrorCase{"BadDistance",
                  {"gtfs", "FEED", "--out", "DIR", "--join-within", "near"},
                  "sorvela-cli: --join-within: a distance in metres, not near"},
        ErrorCase{"BadKeep",
                  {"gtfs", "FEED", "--out", "DIR", "--keep", "stations"},
                  "sorvela-cli: --keep: "},
        ErrorCase{"MissingFeed",
                  {"gtfs", "nowhere.zip", "--out", "DIR"},
                  "sorvela-cli: no feed at nowhere.zip"}),
    testing::CaseName());

}  // namespace
}  // namespace sorvela
