// The file of the set opened last, written and read back; the About window's lines; the list of
// shortcuts the help shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/help/help_texts.h"
#include "core/help/last_set.h"
#include "core/shortcuts.h"

namespace sorvela {
namespace {

// Checks the short texts around the help: the remembered path of the last set, the About lines,
// the shortcut list and the button tips. FormatLastSet and ParseLastSet are tested as a pair,
// where the second must return what the first wrote, and then each alone on input it has to turn
// down. The shortcut test takes kCommands as its source and holds the rows against it. The tests
// share no state and can run in any order.
TEST(LastSet, APathWrittenIsReadBack) {
  const std::string paths[] = {"/home/a/NUVA.EKI", "/d/with space/kansai.eki ",
                               "/d/\x8a\xd6\x90\xbc.eki",  // code page 932 bytes, not UTF-8
                               "relative.eki", "/#hash/x.eki"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const std::string content = FormatLastSet(path);
    ASSERT_FALSE(content.empty());
    EXPECT_EQ(content.front(), '#');  // says what the file is
    // The path must come back byte for byte: a trailing space is not trimmed, and the '#' in
    // /#hash/x.eki starts no comment because it is not first on its line.
    EXPECT_EQ(ParseLastSet(content), path);
  }
}

TEST(LastSet, APathThatNoLineHoldsIsNotWritten) {
  // The explicit length 8 keeps the NUL inside the last string; without it the constructor would
  // stop after "/a" and the path would be an ordinary one.
  for (const std::string& path : {std::string(), std::string("/a\nb.eki"), std::string("/a\rb.eki"),
                                  std::string("/a\0b.eki", 8)}) {
    EXPECT_EQ(FormatLastSet(path), "") << path;
  }
}

TEST(LastSet, ReadingTakesTheFirstLineThatIsNoComment) {
  struct Case {
    std::string content;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"# comment\n/a/NUVA.EKI\n", "/a/NUVA.EKI"},
      {"/a/NUVA.EKI", "/a/NUVA.EKI"},                       // no line end
      {"\r\n\n# x\r\n/a/b.eki\r\n/c/d.eki\n", "/a/b.eki"},  // CR LF written by an editor
      {"", std::nullopt},
      {"# only a comment\n", std::nullopt},
      {"\n\n", std::nullopt},
      {std::string("/a\0b\n", 5), std::nullopt},  // no text of ours
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseLastSet(c.content), c.path) << c.content;
  }
}

TEST(AboutLines, VersionLicenceOpenSetFormatAndNote) {
  const std::vector<std::string> lines =
      AboutLines({.version = "1.2.3",
                  .openSetPath = "/usr/share/sorvela/sample/NUVA.EKI",
                  .openSetIsSample = true,
                  .guidePath = "/usr/share/doc/sorvela/guide.html",
                  .note = "note"});
  const std::vector<std::string> expected = {
      "Sorvela 1.2.3  鉄道経路探索",
      "ライセンス: MIT License  Copyright (c) 2026 The Sorvela developers",
      "開いているデータ: /usr/share/sorvela/sample/NUVA.EKI（サンプル）",
      "データファイルの形式: /usr/share/doc/sorvela/guide.html の「Data files」",
      "F1: 使い方  Shift+F1: このウィンドウ",
      "note",
  };
  EXPECT_EQ(lines, expected);

  // An empty note drops its line, leaving 5 instead of 6, while an empty set path or guide path
  // keeps its line with a substitute wording.
  const std::vector<std::string> bare =
      AboutLines({.version = "1.2.3", .openSetPath = "", .guidePath = "", .note = ""});
  ASSERT_EQ(bare.size(), 5U);  // no note
  EXPECT_EQ(bare[2], "開いているデータ: なし");
  EXPECT_EQ(bare[3], "データファイルの形式: 使い方（README）の「Data files」");
}

// The note of a remembered set that is missing says so whole, and names the set by as much of
// its path as fits the About window's line, its file's name always.
TEST(RememberedSetMissingNote, SaysItIsLookedForAgainAndFitsTheLine) {
  const std::string news = "前回のデータがないためサンプルを開きました（次回また探します）: ";
  const struct {
    std::string path;
    std::string shown;
  } cases[] = {
      {"/media/kansai.eki", "/media/kansai.eki"},
      {"/media/usb/kansai.eki", "/med…usb/kansai.eki"},
      {"/media/usb/a-file-name-longer-than-the-room.eki", "…-than-the-room.eki"},
      {"/media/rider/very-long-volume-name-of-a-drive/sets/kansai.eki", "/med…ets/kansai.eki"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RememberedSetMissingNote(c.path), news + c.shown);
  }
}

TEST(ShortcutRows, EveryKeyOfTheCommandsTableOnce) {
  const std::vector<ShortcutRow> rows = ShortcutRows();
  std::size_t keyed = 0;
  for (const CommandEntry& entry : kCommands) {
    // Commands without keys get no row, so keyed counts only the others and is also the index of
    // the row expected next. The rows must therefore follow the order of kCommands.
    if (entry.keys.empty()) {
      continue;
    }
    // ASSERT rather than EXPECT, since going on would read past the end of rows.
    ASSERT_LT(keyed, rows.size());
    EXPECT_EQ(rows[keyed].keys, entry.keys);
    EXPECT_EQ(rows[keyed].place, PlaceName(entry.place));
    EXPECT_EQ(rows[keyed].purpose, entry.purpose);
    ++keyed;
  }
  // Catches extra rows after the last command that has keys.
  EXPECT_EQ(rows.size(), keyed);
  const std::string table = ShortcutTableMarkdown();
  for (const ShortcutRow& row : rows) {
    EXPECT_NE(table.find("| " + row.keys + " | " + row.place + " | "), std::string::npos)
        << row.keys;
  }
}

TEST(ButtonTip, NamesTheShortcutWhenThereIsOne) {
  EXPECT_EQ(ButtonTip("探す", ""), "探す");
  EXPECT_EQ(ButtonTip("探す", "Ctrl+F"), "探す（Ctrl+F）");
}

}  // namespace
}  // namespace sorvela
