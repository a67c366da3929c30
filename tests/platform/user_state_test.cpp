// The per-user state files: where they live, and that a file is read and replaced whole.
#include "platform/user_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace sorvela {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied before the change, because the pointer from getenv may not stay valid
  // after setenv. A null value removes the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  // Empty when the variable was not set, which the destructor restores by unsetting it; a variable
  // set to "" holds an empty string and is set again.
  std::optional<std::string> old_;
};

// A relative XDG_STATE_HOME is ignored, not resolved, so "relative" with home /home/r gives the
// same path as an unset one. With neither variable usable the result is an empty path.
TEST(StateDirectory, XdgStateHomeWhenAbsoluteElseUnderHomeElseNone) {
  struct Case {
    const char* stateHome;
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"/x/state", "/home/r", "/x/state/sorvela"},
      {"relative", "/home/r", "/home/r/.local/state/sorvela"},
      {nullptr, "/home/r", "/home/r/.local/state/sorvela"},
      {"", nullptr, ""},
  };
  for (const Case& c : cases) {
    // Both guards end with each pass, so every case starts from the real environment and not from
    // the values of the case before.
    const ScopedEnv state("XDG_STATE_HOME", c.stateHome);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(StateDirectory().string(), c.expected) << (c.stateHome ? c.stateHome : "(unset)");
  }
}

// The first read finds no directory and gives no value; the first write has to create both "a" and
// "b". Reading "two\n" and not "one\ntwo\n" shows that the second write replaces instead of
// appending.
TEST(StateFile, WrittenIntoNewDirectoriesThenReadBackAndReplacedWhole) {
  const testing::TempDir temp;
  const std::filesystem::path directory = temp.path() / "a" / "b";
  EXPECT_EQ(ReadStateFile(directory, "last-set"), std::nullopt);
  ASSERT_TRUE(WriteStateFile(directory, "last-set", "one\n"));
  ASSERT_TRUE(WriteStateFile(directory, "last-set", "two\n"));
  EXPECT_EQ(ReadStateFile(directory, "last-set"), "two\n");
  // Nothing is left beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) {
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(StateFile, WhatIsNoStateOfOursIsNotRead) {
  const testing::TempDir temp;
  std::filesystem::create_directory(temp.path() / "dir");
  // Opening a fifo for reading normally blocks until a writer comes, and there is none here, so a
  // reader that opened it plainly would hang the test.
  ASSERT_EQ(::mkfifo((temp.path() / "fifo").c_str(), 0600), 0);
  // One byte over the limit, the smallest size that must be refused.
  temp.WriteBytes("large", std::string(kMaxStateFileBytes + 1, 'x'));
  for (const char* name : {"dir", "fifo", "large", "missing"}) {
    EXPECT_EQ(ReadStateFile(temp.path(), name), std::nullopt) << name;
  }
  EXPECT_EQ(ReadStateFile({}, "x"), std::nullopt);
  EXPECT_FALSE(WriteStateFile({}, "x", "y"));
}

TEST(StateFile, AFailedWriteChangesNothing) {
  const testing::TempDir temp;
  ASSERT_TRUE(WriteStateFile(temp.path(), "recent", "old"));
  // A directory in the way of the rename.
  std::filesystem::create_directory(temp.path() / "blocked");
  // With an entry inside, the directory can't be cleared away by a plain remove, which takes only
  // empty ones.
  std::filesystem::create_directory(temp.path() / "blocked" / "in");
  EXPECT_FALSE(WriteStateFile(temp.path(), "blocked", "new"));
  EXPECT_EQ(ReadStateFile(temp.path(), "recent"), "old");
  int entries = 0;
  // The iterator does not descend, so "in" inside "blocked" is not counted.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp.path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 2);  // "recent" and "blocked"; no part file
}

// Two programs saving at once, each adding many entries one by one: every entry of both is kept.
TEST(StateFileUpdate, TwoProcessesSavingAtOnceLoseNothing) {
  const testing::TempDir temp;
  constexpr int kEntries = 200;
  pid_t children[2];
  for (int k = 0; k < 2; ++k) {
    children[k] = ::fork();
    if (children[k] == 0) {
      bool saved = true;
      for (int entry = 0; entry < kEntries; ++entry) {
        saved =
            saved && UpdateStateFile(temp.path(), "recent", [&](const auto& content) {
              return content.value_or("") + std::to_string(k) + "-" + std::to_string(entry) + "\n";
            });
      }
      ::_exit(saved ? 0 : 1);
    }
  }
  for (const pid_t child : children) {
    int wait = 0;
    ::waitpid(child, &wait, 0);
    EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 0);
  }
  std::istringstream lines(ReadStateFile(temp.path(), "recent").value_or(""));
  std::set<std::string> kept;
  for (std::string line; std::getline(lines, line);) {
    kept.insert(line);
  }
  for (int k = 0; k < 2; ++k) {
    for (int entry = 0; entry < kEntries; ++entry) {
      EXPECT_TRUE(kept.contains(std::to_string(k) + "-" + std::to_string(entry)))
          << k << "-" << entry << " was lost";
    }
  }
}

TEST(StateFileUpdate, SeesTheFileAndLeavesItWhenTheUpdateGivesNothing) {
  const testing::TempDir temp;
  std::optional<std::string> seen = "unset";
  const auto keep = [&](const std::optional<std::string>& content) {
    seen = content;
    return std::optional<std::string>();
  };
  EXPECT_TRUE(UpdateStateFile(temp.path(), "last-set", keep));
  EXPECT_EQ(seen, std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "last-set"));
  ASSERT_TRUE(WriteStateFile(temp.path(), "last-set", "one\n"));
  EXPECT_TRUE(UpdateStateFile(temp.path(), "last-set", keep));
  EXPECT_EQ(seen, "one\n");
  EXPECT_FALSE(UpdateStateFile({}, "x", keep));
}

}  // namespace
}  // namespace sorvela
