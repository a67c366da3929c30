// Every command of the windows beyond their designed controls, by shortcut and context menu, in
// one table: the windows bind their keys and menu items from it, and the help lists it.
#pragma once

#include <cstdint>
#include <string_view>

namespace sorvela {

enum class Command : int8_t {
  kCopy,  // the rows or texts a window shows, as plain text
  // Route search by typed names
  kOpenRouteSearch,
  kSwapEnds,
  kShowRecentSearches,
  kFocusTime,
  // Conditions of a search
  kOpenConditions,
  kViaHere,
  kAvoidStation,
  kNoChangeAt,
  kAvoidLine,
  kOnlyOperator,
  kOpenReach,
  // Pictures
  kOpenRouteDiagram,
  kOpenNetworkMap,
  kSaveImage,
  kCopyImage,
  kMapByOperator,
  kMapLayoutStyle,
  // Help
  kOpenHelp,
  kOpenAbout,
};

// Where a command is given.
enum class CommandPlace : int8_t {
  kEveryWindow,
  kMainWindow,
  kEndpoints,    // the origin/destination window
  kRouteDetail,  // the route window
  kRouteSearch,  // the route search window
  kPickedRows,   // a row of the station, landmark, place-name or route window
  kRouteDiagram,
  kNetworkMap,
};

struct CommandEntry {
  Command command;
  CommandPlace place;
  std::string_view keys;      // in Qt's portable key text ("Ctrl+L"); empty for none
  std::string_view menuText;  // the item of the place's context menu; empty for none
  std::string_view purpose;   // what it does, for the help
};

// A command given in several places has a row for each. Rows are grouped as the enum is. A menu
// item without keys of its own shows, and answers to, the keys its command has in every window.
inline constexpr CommandEntry kCommands[] = {
    {Command::kCopy, CommandPlace::kEveryWindow, "Ctrl+C", "",
     "ウィンドウの一覧・表示をテキストでコピー"},
    // Route search by typed names
    {Command::kOpenRouteSearch, CommandPlace::kEveryWindow, "Ctrl+L", "",
     "経路検索ウィンドウを開く（出発・到着を名前で入力）"},
    {Command::kOpenRouteSearch, CommandPlace::kMainWindow, "", "経路検索...",
     "経路検索ウィンドウを開く"},
    {Command::kSwapEnds, CommandPlace::kRouteSearch, "Ctrl+R", "", "出発と到着を入れ替える"},
    {Command::kSwapEnds, CommandPlace::kEndpoints, "Ctrl+R", "出発点と目的地を入れ替え",
     "出発点と目的地を入れ替える（ランドマーク・駅グループも）"},
    {Command::kShowRecentSearches, CommandPlace::kEveryWindow, "Ctrl+H", "",
     "最近の検索の一覧を開く（Enter でもう一度探索）"},
    {Command::kShowRecentSearches, CommandPlace::kMainWindow, "", "最近の検索...",
     "最近の検索の一覧を開く"},
    {Command::kFocusTime, CommandPlace::kRouteSearch, "Alt+T", "",
     "時刻の欄へ (時刻表のあるデータのとき)"},

    // Conditions of a search
    {Command::kOpenConditions, CommandPlace::kEveryWindow, "Ctrl+J", "",
     "探索条件ウィンドウを開く (条件の一覧と削除、並べ方、似た経路を除く)"},
    {Command::kViaHere, CommandPlace::kPickedRows, "", "経由地に指定",
     "この行の駅 (その名の駅すべて) かランドマークを経由地にする、3か所まで順に"},
    {Command::kAvoidStation, CommandPlace::kPickedRows, "", "この駅を通らない",
     "この駅名の駅、ランドマークならその駅を通らない"},
    {Command::kNoChangeAt, CommandPlace::kPickedRows, "", "この駅で乗り換えない",
     "この駅名の駅、ランドマークならその駅で乗り換えない"},
    {Command::kAvoidLine, CommandPlace::kPickedRows, "", "この路線を使わない",
     "この行の駅の路線を使わない"},
    {Command::kOnlyOperator, CommandPlace::kPickedRows, "", "この事業者だけ",
     "この行の駅の事業者の路線だけを使う (重ねると、そのどれか)"},
    {Command::kOpenConditions, CommandPlace::kMainWindow, "", "探索条件...",
     "探索条件ウィンドウを開く"},
    {Command::kOpenConditions, CommandPlace::kPickedRows, "", "探索条件...",
     "探索条件ウィンドウを開く"},
    {Command::kOpenReach, CommandPlace::kEndpoints, "", "到達範囲",
     "出発点から乗換0〜3回で行ける駅の数と、それぞれの最も遠い駅"},

    // Pictures
    {Command::kOpenRouteDiagram, CommandPlace::kRouteDetail, "Ctrl+D", "経路図",
     "表示中の経路を経路図で表示"},
    {Command::kOpenNetworkMap, CommandPlace::kMainWindow, "Ctrl+M", "路線図",
     "読み込んだ路線網の路線図を表示"},
    {Command::kSaveImage, CommandPlace::kNetworkMap, "Ctrl+S", "画像を保存...",
     "路線図を PNG または SVG で保存"},
    {Command::kMapByOperator, CommandPlace::kNetworkMap, "Ctrl+O", "事業者ごとに表示...",
     "路線図を一つの事業者の路線だけで表示（大きな路線網を速く）"},
    {Command::kMapLayoutStyle, CommandPlace::kNetworkMap, "", "配置を切り替え",
     "路線図を模式図と力学配置（全駅を Graphviz の力学モデルで配置）とで切り替え"},
    {Command::kSaveImage, CommandPlace::kRouteDiagram, "Ctrl+S", "画像を保存...",
     "経路図を PNG または SVG で保存"},
    {Command::kCopyImage, CommandPlace::kRouteDiagram, "", "画像をコピー",
     "経路図を画像としてコピー（Ctrl+C でも）"},

    // Help
    {Command::kOpenHelp, CommandPlace::kEveryWindow, "F1", "", "使い方（ヘルプ）を開く"},
    {Command::kOpenHelp, CommandPlace::kMainWindow, "", "使い方", "使い方（ヘルプ）を開く"},
    {Command::kOpenAbout, CommandPlace::kEveryWindow, "Shift+F1", "",
     "Sorvela について: 版、ライセンス、開いているデータ"},
    {Command::kOpenAbout, CommandPlace::kMainWindow, "", "Sorvela について",
     "Sorvela について: 版、ライセンス、開いているデータ"},
};

// A row's menu item names what it acts on: `what` (a station's or landmark's name, a line, an
// operator) followed by this; e.g. "新宿" and " を経由にする". Empty for an item that names
// nothing of the row.
constexpr std::string_view RowMenuSuffix(Command command) {
  switch (command) {
    case Command::kViaHere:
      return " を経由にする";
    case Command::kAvoidStation:
      return " を通らない";
    case Command::kNoChangeAt:
      return " で乗り換えない";
    case Command::kAvoidLine:
      return " を使わない";
    case Command::kOnlyOperator:
      return " だけを使う";
    default:
      return {};
  }
}

// Whether a row's item acts on the row's line (so not on a landmark's row).
constexpr bool ActsOnTheLine(Command command) {
  return command == Command::kAvoidLine || command == Command::kOnlyOperator;
}

// The keys `command` has in every window; empty for none.
constexpr std::string_view EveryWindowKeys(Command command) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.command == command && entry.place == CommandPlace::kEveryWindow) {
      return entry.keys;
    }
  }
  return {};
}

// The name of a place as the help shows it.
constexpr std::string_view PlaceName(CommandPlace place) {
  switch (place) {
    case CommandPlace::kEveryWindow:
      return "どのウィンドウでも";
    case CommandPlace::kMainWindow:
      return "メインウィンドウ";
    case CommandPlace::kEndpoints:
      return "出発・到着ウィンドウ";
    case CommandPlace::kRouteDetail:
      return "経路ウィンドウ";
    case CommandPlace::kRouteSearch:
      return "経路検索ウィンドウ";
    case CommandPlace::kPickedRows:
      return "駅・ランドマーク・地名・経路の行";
    case CommandPlace::kRouteDiagram:
      return "経路図ウィンドウ";
    case CommandPlace::kNetworkMap:
      return "路線図ウィンドウ";
  }
  return {};
}

}  // namespace sorvela
