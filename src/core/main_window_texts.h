// The main window's screen texts and the route count as it is shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The place-name search command bears its window's caption, kPlaceNameSearchCaption.
#include "core/pickers/picker_texts.h"

namespace sorvela {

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

// The route count in the main window's text box: plain decimal digits, no sign, no spaces.
std::string RouteCountText(int16_t multiplicity);

}  // namespace sorvela
