// The command line: where options may stand, help, and the exit status and message of bad ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_registry.h"
#include "cli_fixture.h"
#include "core/version.h"
#include "support/case_name.h"

namespace sorvela {
namespace {

using testing::CliRun;
using testing::RunCliWith;
using testing::TempDir;

// What "COMMAND --help" prints.
std::string HelpOf(std::string_view name) {
  // Takes the text from the registry itself, so the help cases check that the right command's help
  // is printed and need no change when its wording does.
  for (const std::unique_ptr<Command>& command : MakeCommands()) {
    if (command->Texts().name == name) {
      // Copied, because the list of commands lives no longer than the loop.
      return std::string(command->Texts().help);
    }
  }
  // Reached when no command has that name. A case built on it would expect no output and fail
  // against any real help text.
  return {};
}

// The whole listing of the example network, with the index, a tab, the operator and the line in
// each row. The cases that vary how the directory and the line file are given share it, as all of
// them must list the same lines.
constexpr const char* kExampleLinesOut =
    "1\tこもれび交通  本線\n2\tこもれび交通  環状線\n3\tそよかぜ電鉄  港線\n";

// One command line with all it must give. Both streams are compared whole, so an empty `out` or
// `err` demands that nothing is written there.
struct ArgumentsCase {
  const char* name;
  // Options may come before or after the command, and \"--\" ends them. In DashesEndTheOptions the
  // --json behind it is therefore the text to find, and the answer is plain text saying that there
  // is none.
  std::vector<std::string> args;  // "DIR" stands for a directory with the example network
  // In the cases below, 0 is success, 1 a search that ran but has not got what was asked for, and
  // 2 a command line that cannot be carried out.
  int status;
  // Mostly one stream is used and the other is empty. RouteDetailNotFound uses both: the search's
  // result is printed first, and then the missing route 2 is reported as an error.
  std::string out;
  // The ending shows how far the command line was understood. Unknown commands and options, and
  // missing or unwanted option values, point to the general help. A wrong operand count or a value
  // that the command refuses points to that command's help, and a place or line that cannot be
  // found points to none.
  std::string err;
};

// Adds nothing to the base and ties the table to the test. GoogleTest puts the prefix CommandLine/
// before the suite's name, so the plain test further down can be called Arguments as well.
class Arguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(Arguments, GiveTheirStatusAndMessage) {
  const ArgumentsCase& c = GetParam();
  TempDir dir;
  // Written for every case, also for those that name no directory; each case has a directory to
  // itself.
  testing::WriteExample(dir);
  // The parameter is const and was built before the directory existed, so the real path is filled
  // into a copy. Just the two whole arguments below are replaced; DIR inside any other argument
  // would stay.
  std::vector<std::string> args = c.args;
  for (std::string& arg : args) {
    if (arg == "DIR") {
      arg = dir.path().string();
    } else if (arg == "--dir=DIR") {
      arg = "--dir=" + dir.path().string();
    }
  }
  const CliRun run = RunCliWith(args);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
}

// RouteOptionsBeforeLoading pairs a bad --count with a directory that does not exist. The message
// is about the count, which shows that options are checked before loading. In RouteFromAmbiguous
// the typed さく begins three names, さくら on two lines and the landmark さくら会館, so the error lists all
// three in the forms that a place can be given in, such as 1:3 and @2.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, Arguments,
    ::testing::Values(
        ArgumentsCase{"GlobalOptionsFirst", {"--dir", "DIR", "lines"}, 0, kExampleLinesOut, ""},
        ArgumentsCase{
            "GlobalOptionsAfterTheCommand", {"lines", "--dir", "DIR"}, 0, kExampleLinesOut, ""},
        ArgumentsCase{"ValueAfterEquals", {"--dir=DIR", "lines"}, 0, kExampleLinesOut, ""},
        ArgumentsCase{"LineFileByName",
                      {"--dir", "DIR", "--eki", "nuva.eki", "lines"},
                      0,
                      kExampleLinesOut,
                      ""},
        ArgumentsCase{"DashesEndTheOptions",
                      {"--dir", "DIR", "find", "--", "--json"},
                      1,
                      " ありません \n",
                      ""},
        ArgumentsCase{"Help", {"--help"}, 0, UsageText(), ""},
        ArgumentsCase{"HelpOfACommand", {"find", "--help"}, 0, HelpOf("find"), ""},
        ArgumentsCase{"HelpCommand", {"help", "check"}, 0, HelpOf("check"), ""},
        ArgumentsCase{"ShortHelp", {"-h", "lines"}, 0, HelpOf("lines"), ""},
        ArgumentsCase{"HelpOfAnUnknownCommand",
                      {"help", "routes"},
                      2,
                      "",
                      "sorvela-cli: unknown command routes (see sorvela-cli --help)\n"},
        ArgumentsCase{
            "Version", {"--version"}, 0, "sorvela-cli " + std::string(kVersion) + "\n", ""},
        ArgumentsCase{"VersionAfterTheCommand",
                      {"lines", "--version"},
                      0,
                      "sorvela-cli " + std::string(kVersion) + "\n",
                      ""},
        ArgumentsCase{
            "NoCommand", {}, 2, "", "sorvela-cli: no command given (see sorvela-cli --help)\n"},
        ArgumentsCase{"UnknownCommand",
                      {"routes"},
                      2,
                      "",
                      "sorvela-cli: unknown command routes (see sorvela-cli --help)\n"},
        ArgumentsCase{"UnknownOption",
                      {"--verbose", "lines"},
                      2,
                      "",
                      "sorvela-cli: unknown option --verbose (see sorvela-cli --help)\n"},
        ArgumentsCase{"UnknownShortOption",
                      {"-v", "lines"},
                      2,
                      "",
                      "sorvela-cli: unknown option -v (see sorvela-cli --help)\n"},
        ArgumentsCase{"MissingValue",
                      {"lines", "--eki"},
                      2,
                      "",
                      "sorvela-cli: --eki: 1 required NAME missing (see sorvela-cli --help)\n"},
        ArgumentsCase{"ValueForAFlag",
                      {"--json=yes", "lines"},
                      2,
                      "",
                      "sorvela-cli: json was given a disallowed flag override (see sorvela-cli "
                      "--help)\n"},
        ArgumentsCase{"OptionOfAnotherCommand",
                      {"lines", "--count", "3"},
                      2,
                      "",
                      "sorvela-cli: lines takes no option --count (see sorvela-cli lines "
                      "--help)\n"},
        ArgumentsCase{"OperandTooMany",
                      {"lines", "all"},
                      2,
                      "",
                      "sorvela-cli: usage: sorvela-cli lines (see sorvela-cli lines --help)\n"},
        ArgumentsCase{"OperandMissing",
                      {"stations"},
                      2,
                      "",
                      "sorvela-cli: usage: sorvela-cli stations LINE (see sorvela-cli stations "
                      "--help)\n"},
        ArgumentsCase{"RouteKind",
                      {"--dir", "DIR", "route", "1:1", "2:2", "--kind", "fast"},
                      2,
                      "",
                      "sorvela-cli: --kind: shortest or fewest-transfers, not fast (see "
                      "sorvela-cli route --help)\n"},
        ArgumentsCase{"RouteMode",
                      {"--dir", "DIR", "route", "1:1", "2:2", "--mode=double"},
                      2,
                      "",
                      "sorvela-cli: --mode: single, strong or weak, not double (see "
                      "sorvela-cli route --help)\n"},
        ArgumentsCase{"RouteCountTooHigh",
                      {"--dir", "DIR", "route", "1:1", "2:2", "--count", "11"},
                      2,
                      "",
                      "sorvela-cli: --count: a number from 0 to 10, not 11 (see sorvela-cli "
                      "route --help)\n"},
        ArgumentsCase{"RouteDetailZero",
                      {"--dir", "DIR", "route", "1:1", "2:2", "--detail", "0"},
                      2,
                      "",
                      "sorvela-cli: --detail: all or a route from 1 to 10, not 0 (see "
                      "sorvela-cli route --help)\n"},
        ArgumentsCase{"RouteOptionsBeforeLoading",
                      {"--dir", "/nonexistent", "route", "1:1", "2:2", "--count", "x"},
                      2,
                      "",
                      "sorvela-cli: --count: a number from 0 to 10, not x (see sorvela-cli "
                      "route --help)\n"},
        ArgumentsCase{"RouteFromAmbiguous",
                      {"--dir", "DIR", "route", "さく", "かえで"},
                      2,
                      "",
                      "sorvela-cli: FROM: \"さく\" names 3 places; name one of them\n"
                      "  1:3  こもれび交通  本線  さくら\n"
                      "  2:1  こもれび交通  環状線  さくら\n"
                      "  @2  さくら会館\n"},
        ArgumentsCase{"RouteToUnknown",
                      {"--dir", "DIR", "route", "かえで", "9:9"},
                      2,
                      "",
                      "sorvela-cli: TO: there is no line 9; the lines are 1 to 3\n"},
        ArgumentsCase{"RouteDetailNotFound",
                      {"--dir", "DIR", "route", "あさひ", "かえで", "--detail", "2"},
                      1,
                      "  1    5\n  1 本 \n 発見しました \n",
                      "sorvela-cli: there is no route 2; the search found 1\n"},
        ArgumentsCase{"RouteTakesTwoPlacesOnly",
                      {"--dir", "DIR", "route", "あさひ", "かえで", "もみじ"},
                      2,
                      "",
                      "sorvela-cli: usage: sorvela-cli route FROM TO (see sorvela-cli route "
                      "--help)\n"},
        ArgumentsCase{"RouteNeedsTwoPlaces",
                      {"--dir", "DIR", "route", "あさひ"},
                      2,
                      "",
                      "sorvela-cli: usage: sorvela-cli route FROM TO (see sorvela-cli route "
                      "--help)\n"},
        ArgumentsCase{"NoSuchLine",
                      {"--dir", "DIR", "stations", "4"},
                      2,
                      "",
                      "sorvela-cli: there is no line 4; the lines are 1 to 3\n"},
        ArgumentsCase{"NoLineOfThatName",
                      {"--dir", "DIR", "stations", "こもれび交通/新線"},
                      2,
                      "",
                      "sorvela-cli: there is no line こもれび交通/新線; name it as INDEX or "
                      "OPERATOR/LINE\n"}),
    testing::CaseName());

// The file error names the path, which differs from run to run.
TEST(Arguments, AMissingLineFileIsAFileError) {
  TempDir dir;
  // A complete network is there, so the wrong file name alone can cause the error.
  testing::WriteExample(dir);
  // Both commands must stop in the same way, before they print anything. The command's name is
  // added to each check, because a failure in a loop would not show which of the two it was.
  for (const char* command : {"lines", "check"}) {
    const CliRun run = RunCliWith({"--dir", dir.path().string(), "--eki", "OTHER.EKI", command});
    EXPECT_EQ(run.status, kExitUsage) << command;
    EXPECT_EQ(run.out, "") << command;
    // The path is joined as a filesystem path, so the separator is the platform's own.
    EXPECT_EQ(run.err, "sorvela-cli: cannot read the line file " +
                           (dir.path() / "OTHER.EKI").string() + ": it was not found\n")
        << command;
  }
}

// One set of data files and the whole text that loading them must put on standard error. The exit
// status has no field, since the test derives it from `err`.
struct LoadingCase {
  const char* name;
  // The text of the line file, which every case has.
  std::string lines;
  std::string transfers;  // empty: no such file
  std::string err;        // DIR/ stands for the data directory
  // Stands last and has a default, so that a case names the transfer file only when it differs, as
  // nuva.chg does in TheFileReadNamedWithItsOwnCase.
  const char* transferName = "NUVA.CHG";
};

// Holds no state; every case builds its files inside the test.
class LoadingMessages : public ::testing::TestWithParam<LoadingCase> {};

// The loading goes on as the windows' loading does; what they would show in the overflow
// window, and where a load stops, goes to standard error. A load that stops before the landmark
// file is read whole leaves the landmarks' listing incomplete: it says so and fails.
TEST_P(LoadingMessages, GoToStandardError) {
  const LoadingCase& c = GetParam();
  TempDir dir;
  dir.WriteCp932("NUVA.EKI", c.lines);
  // An empty text writes no file at all. That is not the same as an empty file: NoTransferFile
  // expects to read that the file was not found.
  if (!c.transfers.empty()) {
    dir.WriteCp932(c.transferName, c.transfers);
  }
  // The landmark file is there in every case, so landmarks can be missing from the listing only
  // because loading stopped before it was read.
  dir.WriteCp932("NUVA.LND", testing::kExampleLandmarks);
  const CliRun run = RunCliWith({"--dir", dir.path().string(), "landmarks"});
  // The words \"not every\" stand in the expected text exactly when the loading stops early, and
  // then the command must fail. An overflow message alone does not make it fail: AsManyLinesAsFit
  // expects one together with success.
  EXPECT_EQ(run.status, c.err.find("not every") == std::string::npos ? kExitSuccess : kExitUsage);
  std::string err = c.err;
  // Every DIR/ is replaced, as most cases name the directory twice. The search goes on behind the
  // inserted path; starting again from the front would loop without end if that path itself
  // contained DIR/.
  for (std::size_t at = err.find("DIR/"); at != std::string::npos; at = err.find("DIR/", at)) {
    // Joining an empty name leaves the separator at the end, so the path can replace the four
    // characters of DIR/ and the file name follows directly.
    const std::string file = (dir.path() / "").string();
    err.replace(at, 4, file);
    at += file.size();
  }
  EXPECT_EQ(run.err, err);
}

std::string ManyLines(int count) {
  std::string text;
  for (int l = 1; l <= count; ++l) {
    text += "こもれび交通,線" + std::to_string(l) + ",駅,/\r\n";
  }
  return text;
}

// The last two cases stand on either side of the limit. With 200 lines all are loaded, though the
// overflow message already appears; the 201st has no room, so loading stops in the line file and
// the landmarks are never reached. The two cases with a cut record differ in the case of the file
// name alone, and the message must repeat it as it is on disk.
INSTANTIATE_TEST_SUITE_P(
    Loading, LoadingMessages,
    ::testing::Values(
        LoadingCase{"NoTransferFile", testing::kExampleLines, "",
                    "sorvela-cli: warning: cannot read DIR/NUVA.CHG: it was not found; loading "
                    "stops there\n"
                    "sorvela-cli: not every landmark could be loaded: loading stopped in "
                    "DIR/NUVA.CHG\n"},
        LoadingCase{"TransferFileEndsInsideARecord", testing::kExampleLines,
                    "こもれび交通,本線,さくら",
                    "sorvela-cli: warning: DIR/NUVA.CHG ends inside a record (line 1); loading "
                    "stops there\n"
                    "sorvela-cli: not every landmark could be loaded: loading stopped in "
                    "DIR/NUVA.CHG\n"},
        LoadingCase{"TheFileReadNamedWithItsOwnCase", testing::kExampleLines,
                    "こもれび交通,本線,さくら",
                    "sorvela-cli: warning: DIR/nuva.chg ends inside a record (line 1); loading "
                    "stops there\n"
                    "sorvela-cli: not every landmark could be loaded: loading stopped in "
                    "DIR/nuva.chg\n",
                    "nuva.chg"},
        LoadingCase{"AsManyLinesAsFit", ManyLines(200), testing::kExampleTransfers,
                    "sorvela-cli: overflow code 1: 鉄道数ｵｰﾊﾞｰ \n"},
        LoadingCase{"OneLineMore", ManyLines(201), testing::kExampleTransfers,
                    "sorvela-cli: overflow code 1: 鉄道数ｵｰﾊﾞｰ \n"
                    "sorvela-cli: warning: DIR/NUVA.EKI has no room for a value (line 201); "
                    "loading stops there\n"
                    "sorvela-cli: not every landmark could be loaded: loading stopped in "
                    "DIR/NUVA.EKI\n"}),
    testing::CaseName());

}  // namespace
}  // namespace sorvela
