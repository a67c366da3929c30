// The table of commands: no two commands a window binds share their keys, and each has its words.
#include "core/shortcuts.h"

#include <gtest/gtest.h>

namespace sorvela {
namespace {

// Every window has the commands of every window besides those of its own place.
bool MeetInOneWindow(CommandPlace a, CommandPlace b) {
  return a == b || a == CommandPlace::kEveryWindow || b == CommandPlace::kEveryWindow;
}

TEST(Commands, NoTwoCommandsOfOneWindowShareTheirKeys) {
  for (const CommandEntry& a : kCommands) {
    for (const CommandEntry& b : kCommands) {
      if (&a == &b || a.keys.empty() || !MeetInOneWindow(a.place, b.place)) {
        continue;
      }
      EXPECT_NE(a.keys, b.keys) << a.purpose << " / " << b.purpose;
    }
  }
}

TEST(Commands, EachIsReachableAndSaysWhatItDoes) {
  for (const CommandEntry& entry : kCommands) {
    EXPECT_FALSE(entry.keys.empty() && entry.menuText.empty()) << entry.purpose;
    EXPECT_FALSE(entry.purpose.empty());
    EXPECT_FALSE(PlaceName(entry.place).empty());
  }
}

}  // namespace
}  // namespace sorvela
