// The texts of the help: the About window's lines, the note of a start that fell back to the
// sample, and the list of every shortcut from the commands table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sorvela {

inline constexpr std::string_view kAboutCaption = "Sorvela について";
inline constexpr std::string_view kHelpCaption = "Sorvela ヘルプ";
inline constexpr std::string_view kLicenceName = "MIT License";
inline constexpr std::string_view kCopyrightHolder = "The Sorvela developers";

// What the About window shows, one text a line.
struct AboutFacts {
  std::string_view version;
  std::string_view openSetPath;  // the open set's line file; empty when none was opened
  bool openSetIsSample = false;
  std::string_view guidePath;  // the installed user guide; empty when it was not found
  std::string_view note;       // what the start has to say once (StartNote); may be empty
};
std::vector<std::string> AboutLines(const AboutFacts& facts);

// The columns of the fixed-pitch font that one line of the About window shows whole.
inline constexpr std::size_t kAboutLineColumns = 84;

// Said when the set remembered from the last start is missing and the sample was opened in its
// place: the set stays remembered and opens again at the next start that finds it. The path
// comes last, cut in its middle so that the line fits kAboutLineColumns.
std::string RememberedSetMissingNote(std::string_view missingLineFilePath);

// The tooltips of the main window's buttons: what each one does.
inline constexpr std::string_view kLinesAndStationsTip = "路線と駅の一覧から出発点・目的地を選ぶ";
inline constexpr std::string_view kLandmarkTip = "ランドマークの一覧から出発点・目的地を選ぶ";
inline constexpr std::string_view kSearchTip = "選んだ条件で経路を探す";
inline constexpr std::string_view kPlaceNameSearchTip = "駅名・ランドマーク名の一部で探して選ぶ";
inline constexpr std::string_view kFileTip = "別のデータファイルを開く";
inline constexpr std::string_view kExitTip = "Sorvela を終わる";
// A tooltip naming the button's shortcut, when it has one: "探す（Ctrl+F）".
std::string ButtonTip(std::string_view purpose, std::string_view keys);

// One row per command of the commands table that has a key: the key, where it works, what it
// does.
struct ShortcutRow {
  std::string keys;
  std::string place;
  std::string purpose;
};
std::vector<ShortcutRow> ShortcutRows();

// The rows as a Markdown table, for the user guide made at build time.
std::string ShortcutTableMarkdown();

}  // namespace sorvela
