// What sorvela-cli prints reaches a terminal safely: control characters from a set's names are
// shown as \xNN in text, while JSON keeps them as its own escapes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/reporting.h"
#include "cli_fixture.h"

namespace sorvela {
namespace {

using testing::RunCliWith;
using testing::TempDir;

TEST(TerminalSafe, ShowsControlCharactersAndStrayBytesAsHex) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain 新宿\tcolumn\n", "plain 新宿\tcolumn\n"},
      {"ctl\x01\x07\x1b[31mred", "ctl\\x01\\x07\\x1B[31mred"},
      {"cr\rnul" + std::string(1, '\0') + "del\x7f", "cr\\x0Dnul\\x00del\\x7F"},
      {"csi\xc2\x9b"
       "2J nbsp\xc2\xa0",
       "csi\\x9B2J nbsp\xc2\xa0"},  // C1 as its code point
      {"lone\x9b cut\xe6\x96 over\xc0\xaf end\xe6",
       "lone\\x9B cut\\xE6\\x96 over\\xC0\\xAF end\\xE6"},
      {"surrogate\xed\xa0\x80 astral\xf0\x9f\x9a\x83",
       "surrogate\\xED\\xA0\\x80 astral\xf0\x9f\x9a\x83"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalSafe(c.text), c.shown) << c.shown;
  }
}

// A set whose names hold an escape sequence, a bell and a C1 control (code page 932's 0x80).
class HostileNames : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.WriteBytes("NUVA.EKI",
                   "Op,L\x1b[31mred,a\x07"
                   "b,c\x80"
                   "d,e,/\r\n");
    dir.WriteBytes("NUVA.CHG", "");
    dir.WriteBytes("NUVA.LND", "");
  }
  std::vector<std::string> Args(std::vector<std::string> command) const {
    command.insert(command.begin(), {"--dir", dir.path().string()});
    return command;
  }
  TempDir dir;
};

bool HasControlBytes(const std::string& text) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F ||
        (byte == 0xC2 && k + 1 < text.size() && static_cast<unsigned char>(text[k + 1]) < 0xA0)) {
      return true;
    }
  }
  return false;
}

TEST_F(HostileNames, AreShownEscapedInText) {
  const struct {
    std::vector<std::string> command;
    const char* shown;  // in standard output, or in standard error when the command fails
  } cases[] = {
      {{"lines"}, "L\\x1B[31mred"},
      {{"stations", "1"}, "a\\x07b"},
      {{"stations", "1"}, "c\\x80d"},
      {{"find", "a"}, "a\\x07b"},
      {{"route", "1:1", "1:3"}, "a\\x07b"},
      {{"stations", "Op/L\x1b[31mred\x07"}, "Op/L\\x1B[31mred\\x07"},
  };
  for (const auto& c : cases) {
    const testing::CliRun run = RunCliWith(Args(c.command));
    SCOPED_TRACE(c.command.front() + ": " + run.out + run.err);
    EXPECT_NE((run.out + run.err).find(c.shown), std::string::npos);
    EXPECT_FALSE(HasControlBytes(run.out));
    EXPECT_FALSE(HasControlBytes(run.err));
  }
}

TEST_F(HostileNames, StayValidJsonWithItsOwnEscapes) {
  const testing::CliRun run = RunCliWith(Args({"--json", "stations", "1"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("a\\u0007b"), std::string::npos) << run.out;
  const nlohmann::json document = nlohmann::json::parse(run.out);
  EXPECT_EQ(document["stations"][0]["name"],
            "a\x07"
            "b");
  EXPECT_EQ(document["stations"][1]["name"],
            "c\xc2\x80"
            "d");
}

}  // namespace
}  // namespace sorvela
