// The help's texts.
#include "core/help/help_texts.h"

#include "core/display_limit.h"
#include "core/shortcuts.h"
#include "core/text/utf8.h"

namespace sorvela {
namespace {

constexpr std::string_view kMissingSetNews =
    "前回のデータがないためサンプルを開きました（次回また探します）: ";

// The columns a character takes in the window's fixed-pitch font: one for ASCII and half-width
// katakana, two for any other.
std::size_t ColumnsOf(std::string_view character) {
  const char32_t code = Utf8CodePoint(character);
  return code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F) ? 1 : 2;
}

std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  for (std::size_t at = 0; at < text.size(); at += Utf8CharacterLength(text, at)) {
    columns += ColumnsOf(text.substr(at, Utf8CharacterLength(text, at)));
  }
  return columns;
}

// `text` itself when it fits `columns`, else its head and tail around kCutMark within them.
std::string CutToColumns(std::string_view text, std::size_t columns) {
  if (Columns(text) <= columns) {
    return std::string(text);
  }
  std::vector<std::string_view> characters;
  for (std::size_t at = 0; at < text.size(); at += Utf8CharacterLength(text, at)) {
    characters.push_back(text.substr(at, Utf8CharacterLength(text, at)));
  }
  const std::size_t room = columns - Columns(kCutMark);
  std::size_t head = 0;
  std::size_t tail = characters.size();
  std::size_t used = 0;
  const auto take = [&](bool fromTail) {
    const std::string_view next = fromTail ? characters[tail - 1] : characters[head];
    if (head + 1 >= tail || used + ColumnsOf(next) > room) {
      return false;
    }
    used += ColumnsOf(next);
    fromTail ? --tail : ++head;
    return true;
  };
  // The file's name first, then the head and the rest of the tail in turn.
  while (characters[tail - 1] != "/" && take(true)) {
  }
  for (bool fromTail = false; take(fromTail) || take(!fromTail); fromTail = !fromTail) {
  }
  std::string cut;
  for (std::size_t k = 0; k < head; ++k) {
    cut += characters[k];
  }
  cut += kCutMark;
  for (std::size_t k = tail; k < characters.size(); ++k) {
    cut += characters[k];
  }
  return cut;
}

}  // namespace

// The lines are built from top to bottom. An empty openSetPath or guidePath still gets its line,
// with a fallback text, so the result has five lines, or six when there is a note.
std::vector<std::string> AboutLines(const AboutFacts& facts) {
  std::vector<std::string> lines;
  lines.push_back("Sorvela " + std::string(facts.version) + "  鉄道経路探索");
  lines.push_back("ライセンス: " + std::string(kLicenceName) + "  Copyright (c) 2026 " +
                  std::string(kCopyrightHolder));
  if (facts.openSetPath.empty()) {
    lines.emplace_back("開いているデータ: なし");
  } else {
    lines.push_back("開いているデータ: " + std::string(facts.openSetPath) +
                    (facts.openSetIsSample ? "（サンプル）" : ""));
  }
  if (facts.guidePath.empty()) {
    lines.emplace_back("データファイルの形式: 使い方（README）の「Data files」");
  } else {
    lines.push_back("データファイルの形式: " + std::string(facts.guidePath) + " の「Data files」");
  }
  lines.emplace_back("F1: 使い方  Shift+F1: このウィンドウ");
  // An empty note adds nothing, so the list does not end in a blank line.
  if (!facts.note.empty()) {
    lines.emplace_back(facts.note);
  }
  return lines;
}

std::string RememberedSetMissingNote(std::string_view missingLineFilePath) {
  return std::string(kMissingSetNews) +
         CutToColumns(missingLineFilePath, kAboutLineColumns - Columns(kMissingSetNews));
}

std::string ButtonTip(std::string_view purpose, std::string_view keys) {
  // Without a shortcut the purpose stands alone, as it would otherwise be followed by empty
  // brackets.
  return keys.empty() ? std::string(purpose)
                      : std::string(purpose) + "（" + std::string(keys) + "）";
}

std::vector<ShortcutRow> ShortcutRows() {
  std::vector<ShortcutRow> rows;
  // Rows follow the order of kCommands, so reordering that table also reorders the Markdown table.
  for (const CommandEntry& entry : kCommands) {
    if (!entry.keys.empty()) {
      rows.push_back({std::string(entry.keys), std::string(PlaceName(entry.place)),
                      std::string(entry.purpose)});
    }
  }
  return rows;
}

std::string ShortcutTableMarkdown() {
  std::string table = "| キー | どこで | 何をするか |\n|---|---|---|\n";
  for (const ShortcutRow& row : ShortcutRows()) {
    // Cells go in unescaped, so a '|' or a line break in a command's texts would split the row.
    table += "| " + row.keys + " | " + row.place + " | " + row.purpose + " |\n";
  }
  return table;
}

}  // namespace sorvela
