// The screen texts of the windows: the main window, the data-file window, the origin/destination
// window, the pickers and the place-name search, with the rules their rows are made by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sorvela {

// Main window.
inline constexpr std::string_view kProgramTitle = "Sorvela";
inline constexpr std::string_view kLinesAndStationsCaption = "路線・駅";
inline constexpr std::string_view kLandmarkCaption = "ﾗﾝﾄﾞﾏｰｸ";
inline constexpr std::string_view kSearchCaption = "探索";
inline constexpr std::string_view kFileCaption = "ﾌｧｲﾙ";
inline constexpr std::string_view kExitCaption = "終了";
inline constexpr std::string_view kShortestRouteCaption = "最短路";
inline constexpr std::string_view kFewestTransfersCaption = "最少乗換";
inline constexpr std::string_view kSingleRouteCaption = "単一路";
inline constexpr std::string_view kMultipleRoutesStrongCaption = "複数路強";
inline constexpr std::string_view kMultipleRoutesWeakCaption = "複数路弱";
// The place-name search command bears its window's caption, kPlaceNameSearchCaption.

// The route count in the main window's text box: plain decimal digits, no sign, no spaces.
std::string RouteCountText(int16_t multiplicity);

// A timed journey's time in a row of the recent searches: "出発 今", "到着 2027-01-04 09:00".
inline constexpr std::string_view kDepartTimeText = "出発";
inline constexpr std::string_view kArriveTimeText = "到着";
inline constexpr std::string_view kNowText = "今";

// Why a search takes no more via places: "経由地は3か所までです".
std::string ViaLimitText(std::size_t most);

// Data-file window.
inline constexpr std::string_view kDataFileCaption = "データファイル";
inline constexpr std::string_view kLoadCaption = "ﾛｰﾄﾞ";

// The file list offers line files only; the other two files of a set follow from its name.
inline constexpr std::string_view kLineFilePattern = "*.eki";

// The message box for a drive (on this platform: a volume) whose root cannot be listed.
inline constexpr std::string_view kDriveNotReadyMessage = "ﾄﾞﾗｲﾌﾞが用意されていません";
inline constexpr std::string_view kErrorCaption = "エラー";

// Origin/destination window.
inline constexpr std::string_view kMessageCaption = "メッセージ";
inline constexpr std::string_view kOriginCaption = "出発点";
inline constexpr std::string_view kDestinationCaption = "目的地";

// Line and station pickers.
inline constexpr std::string_view kLinesCaption = "路線";
inline constexpr std::string_view kOperatorAndLineNameHeads = "   鉄道名   路線名   ";
inline constexpr std::string_view kStationCaption = "駅";

// Landmark picker.
inline constexpr std::string_view kLandmarkFullWidthCaption = "ランドマーク";

// Place-name search.
inline constexpr std::string_view kPlaceNameSearchCaption = "地名検索";
inline constexpr std::string_view kPlaceNameCaption = "地名";
inline constexpr std::string_view kLookUpCaption = "検索";
inline constexpr std::string_view kNoPlaceHitsRow = " ありません ";

// Joins operator, line and station name in a station's text, and operator and line in a line row.
inline constexpr std::string_view kNameSeparator = "  ";

// Searched for instead of an empty text, so an empty box lists only names with a space.
inline constexpr std::string_view kEmptyPlaceText = " ";

// A landmark row starts with this before the name; the picked caption is the name alone.
inline constexpr std::string_view kLandmarkRowPrefix = " ";

// What screen readers hear for controls that show no text of their own, or whose text alone
// does not say what they are; never painted.
inline constexpr std::string_view kRouteCountName = "経路数";
inline constexpr std::string_view kSearchKindGroupName = "探索の基準";
inline constexpr std::string_view kRouteModeGroupName = "経路の探し方";
inline constexpr std::string_view kNotPickedYet = "未選択";
inline constexpr std::string_view kDriveListName = "ドライブ";
inline constexpr std::string_view kLineFileNameBoxName = "路線ファイル名";
inline constexpr std::string_view kFolderListName = "フォルダ";
inline constexpr std::string_view kLineFileListName = "路線ファイル";

// A found route's row as a reader hears it: "1本目 9駅".
std::string FoundRouteReading(int route, int stops);
// A shown summary of numbers under their heads, read as pairs: "鉄道 1 路線 1 駅 16". Where the
// two do not pair up, the heads and then the numbers.
std::string SummaryReading(std::string_view heads, std::string_view numbers);
// The count of place-name hits as a reader hears it: "3 件".
std::string PlaceHitsReading(int hits);

}  // namespace sorvela
