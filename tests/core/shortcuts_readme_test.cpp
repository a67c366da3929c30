// The README's table of shortcuts lists every command of the table the windows bind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/shortcuts.h"

namespace sorvela {
namespace {

std::vector<std::string> ReadmeLines() {
  const char* source = std::getenv("SORVELA_SOURCE_DIR");
  std::ifstream readme(std::string(source != nullptr ? source : ".") + "/README.md");
  std::vector<std::string> lines;
  for (std::string line; std::getline(readme, line);) {
    lines.push_back(line);
  }
  return lines;
}

// A row "| keys | where | menu item | purpose ... |" with the command's keys, item and purpose.
bool Listed(const std::vector<std::string>& lines, const CommandEntry& entry) {
  const std::string keys = "| " + std::string(entry.keys) + " |";
  const std::string item =
      entry.menuText.empty() ? std::string("| |") : "| " + std::string(entry.menuText) + " |";
  for (const std::string& line : lines) {
    if (line.rfind(entry.keys.empty() ? "| |" : keys, 0) == 0 &&
        line.find(item) != std::string::npos && line.find(entry.purpose) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(CommandsInTheReadme, EveryCommandHasItsRow) {
  const std::vector<std::string> lines = ReadmeLines();
  ASSERT_FALSE(lines.empty()) << "README.md not found";
  for (const CommandEntry& entry : kCommands) {
    EXPECT_TRUE(Listed(lines, entry))
        << entry.keys << " " << entry.menuText << " " << entry.purpose;
  }
}

}  // namespace
}  // namespace sorvela
