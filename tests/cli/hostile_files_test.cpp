// sorvela-cli on data files made to exhaust it: a report of a million problems stays short, and
// under a memory limit a command ends with a message, never with an abort.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "support/child_memory.h"

namespace sorvela {
namespace {

using testing::RunCliWith;
using testing::TempDir;

constexpr int kBadLines = 1000000;

// A set whose landmark file holds, after its one landmark's first station, a million lines of
// a byte pair that is no character: stray fields the reading skips one by one, each a problem.
void WriteUndecodableSet(const TempDir& dir) {
  dir.WriteBytes("NUVA.EKI", "K,L,a,/\r\n");
  dir.WriteBytes("NUVA.CHG", "");
  std::string landmarks = "M,K,L,a,\r\n";
  for (int k = 0; k < kBadLines; ++k) {
    landmarks += "\x85\x40\r\n";
  }
  dir.WriteBytes("NUVA.LND", landmarks + "/\r\n");
}

TEST(HugeCheckReport, ListsAFewOfEachKindAndCountsTheRest) {
  TempDir dir;
  WriteUndecodableSet(dir);
  const testing::CliRun text = RunCliWith({"--dir", dir.path().string(), "check"});
  EXPECT_EQ(text.status, kExitNothingFound);
  std::istringstream lines(text.out);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) {
    all.push_back(line);
  }
  ASSERT_EQ(all.size(), 102U);
  EXPECT_EQ(all[0], "NUVA.LND:2: undecodable bytes (1), each read as U+FFFD");
  EXPECT_EQ(all[99], "NUVA.LND:101: undecodable bytes (1), each read as U+FFFD");
  EXPECT_EQ(all[100], "... and 999900 more undecodable-bytes problems, not listed");
  EXPECT_EQ(all[101], "lines 1, stations 1, transfer points 0, landmarks 1");

  const testing::CliRun json = RunCliWith({"--dir", dir.path().string(), "--json", "check"});
  const nlohmann::json report = nlohmann::json::parse(json.out);
  EXPECT_EQ(report["problems"].size(), 100U);
  EXPECT_EQ(report["unlistedProblems"], nlohmann::json({{"undecodable-bytes", 999900}}));
  EXPECT_EQ(report["counts"]["landmarks"], 1);
}

// Runs sorvela-cli with `args` in a child process whose address space may grow by `extra`
// bytes; its wait status and what it wrote on standard error.
std::pair<int, std::string> RunLimited(const std::vector<std::string>& args, rlim_t extra) {
  int pipeEnds[2];
  EXPECT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    testing::LimitAddressSpaceGrowth(extra);
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(args, out, err);
    const std::string said = err.str();
    if (::write(pipeEnds[1], said.data(), said.size()) < 0) {
      ::_exit(99);
    }
    ::_exit(status);
  }
  ::close(pipeEnds[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    said.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeEnds[0]);
  int wait = 0;
  ::waitpid(child, &wait, 0);
  return {wait, said};
}

// Under a limit far below what its loading and checking take, the check ends with a status and
// a reason, whichever allocation fails.
TEST(OutOfMemory, EndsACommandWithAMessageAndStatus2) {
  TempDir dir;
  WriteUndecodableSet(dir);
  for (const rlim_t extra :
       {rlim_t{16} << 20, rlim_t{64} << 20, rlim_t{160} << 20, rlim_t{320} << 20}) {
    const auto [wait, said] = RunLimited({"--dir", dir.path().string(), "--json", "check"}, extra);
    ASSERT_TRUE(WIFEXITED(wait)) << "killed by signal " << WTERMSIG(wait) << " under +"
                                 << (extra >> 20) << " MiB";
    const int status = WEXITSTATUS(wait);
    EXPECT_TRUE(status == kExitNothingFound || status == kExitUsage) << status;
    if (status == kExitUsage) {
      EXPECT_FALSE(said.empty());
    }
  }
}

// The check keeps only the problems it lists, so a million of them need little more memory
// than the file itself: text and JSON both finish well within a few times the file.
TEST(OutOfMemory, CheckOfAMillionProblemsFitsAFewTimesTheFile) {
  TempDir dir;
  WriteUndecodableSet(dir);
  const std::vector<std::vector<std::string>> runs = {
      {"--dir", dir.path().string(), "check"}, {"--dir", dir.path().string(), "--json", "check"}};
  for (const std::vector<std::string>& args : runs) {
    const auto [wait, said] = RunLimited(args, rlim_t{64} << 20);
    ASSERT_TRUE(WIFEXITED(wait)) << args[2];
    EXPECT_EQ(WEXITSTATUS(wait), kExitNothingFound) << args[2] << ": " << said;
  }
}

}  // namespace
}  // namespace sorvela
