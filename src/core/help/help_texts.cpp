// The help's texts.
#include "core/help/help_texts.h"

#include "core/shortcuts.h"

namespace sorvela {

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
  if (!facts.note.empty()) {
    lines.emplace_back(facts.note);
  }
  return lines;
}

std::string RememberedSetMissingNote(std::string_view missingLineFilePath) {
  return "前回のデータ " + std::string(missingLineFilePath) +
         " が見つからないため、今回はサンプルを開きました。次回の起動でまた探します。";
}

std::string ButtonTip(std::string_view purpose, std::string_view keys) {
  return keys.empty() ? std::string(purpose)
                      : std::string(purpose) + "（" + std::string(keys) + "）";
}

std::vector<ShortcutRow> ShortcutRows() {
  std::vector<ShortcutRow> rows;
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
    table += "| " + row.keys + " | " + row.place + " | " + row.purpose + " |\n";
  }
  return table;
}

}  // namespace sorvela
