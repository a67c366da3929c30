// The screen texts of the origin/destination window, the pickers and the place-name search.
#pragma once

#include <string_view>

namespace sorvela {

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

}  // namespace sorvela
