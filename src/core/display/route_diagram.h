// The route diagram's model: the shown route as a strip of line segments, stations and changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/colours.h"
#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/route_path.h"

namespace sorvela {

// Screen texts of the route diagram window.
inline constexpr std::string_view kRouteDiagramCaption = "経路図";
inline constexpr std::string_view kChangeWalkText = "乗換";
inline constexpr std::string_view kNoRouteText = "経路がありません";
// Told in a message box, with the file's name after it, when a picture cannot be written.
inline constexpr std::string_view kPictureNotSavedText = "画像を保存できませんでした: ";

// Screen texts of the network map window.
inline constexpr std::string_view kNetworkMapCaption = "路線図";
inline constexpr std::string_view kMapLayingOutText = "配置を計算しています…";
inline constexpr std::string_view kMapCancelText = "中止";
inline constexpr std::string_view kMapCancelledText = "中止しました（Ctrl+M で再開）";
inline constexpr std::string_view kMapFailedText = "配置を計算できませんでした";
// The layout's child process could not be started, or died or answered nonsense.
inline constexpr std::string_view kMapLayoutNotStartedText = "配置の計算を始められませんでした";
inline constexpr std::string_view kMapLayoutBrokenText =
    "配置の計算が異常終了しました（Ctrl+M で再試行）";
// The schematic layout failed or its child broke: the force layout is drawn in its place.
inline constexpr std::string_view kMapSchematicFallbackText =
    "模式図を配置できなかったため、力学配置で表示しています";
inline constexpr std::string_view kMapEmptyText = "路線がありません";
inline constexpr std::string_view kMapFindPlaceholder = "駅を探す";
inline constexpr std::string_view kMapNotFoundText = "見つかりません";
inline constexpr std::string_view kMapSetOriginText = "出発点にする";
inline constexpr std::string_view kMapSetDestinationText = "目的地にする";
inline constexpr std::string_view kMapWholeNetworkText = "全体";

// A segment folds its middle stations when it has more than this many of them.
inline constexpr int kMostUnfoldedMiddleStations = 4;

// One stop of the route, a dot in the picture.
struct DiagramStation {
  std::string name;
  int16_t line = 0;
  int16_t station = 0;
  // The first and last stop of the route and both ends of each change are drawn larger.
  bool large = false;

  friend bool operator==(const DiagramStation&, const DiagramStation&) = default;
};

// One line ridden: the consecutive stops on it. A segment of one stop is where the route walks
// on at once (a route that starts or ends with a change).
// How a line's bar is marked beyond its colour, for routes of more lines than the palette has
// colours: plain, then with gaps of two lengths.
enum class LinePattern : int8_t { kSolid, kDashed, kDotted };
inline constexpr int kLinePatternCount = 3;

struct DiagramSegment {
  std::string operatorName;
  std::string lineName;
  Rgb colour;
  LinePattern pattern = LinePattern::kSolid;
  std::vector<DiagramStation> stations;
  // Stations 1..size-2 are hidden behind one "… n 駅" row while folded.
  bool folded = false;

  // The stops ridden: the moves from the first station to the last.
  int StopCount() const { return static_cast<int>(stations.size()) - 1; }
  // How many middle stations the fold hides; 0 when it hides none.
  int HiddenCount() const { return folded ? static_cast<int>(stations.size()) - 2 : 0; }

  friend bool operator==(const DiagramSegment&, const DiagramSegment&) = default;
};

// The whole picture's content: names are copied when it is built, so it shows what the route
// window showed even after another set is loaded.
struct RouteDiagram {
  std::vector<DiagramSegment> segments;
  // Between segment k and k + 1 there is always a change walk; these name its ends.
  std::string originLandmark;
  std::string destLandmark;

  bool Empty() const { return segments.empty(); }
  int StationDotCount() const;

  friend bool operator==(const RouteDiagram&, const RouteDiagram&) = default;
};

// The colour of a line, from its operator and line name alone, so that a line keeps its colour
// in every picture and at every start. In a route diagram the lines of the route take distinct
// colours: a line whose colour an earlier line of the route has takes the palette's next free
// one; once all are taken, the colour and pattern next free after its own.
Rgb LineColour(std::string_view operatorName, std::string_view lineName);

// The diagram of stops 1..stopCount of routePath (as the route window lists them), with the
// names looked up in network now. Empty unless 2 <= stopCount <= 200. Long segments start
// folded.
RouteDiagram BuildRouteDiagram(const Network& network, const Endpoints& endpoints,
                               const RoutePathTable& routePath, int16_t stopCount);

// Opens (or closes) the fold of segment `index`; nothing for a segment that cannot fold.
void SetFolded(RouteDiagram& diagram, std::size_t index, bool folded);

// "… 5 駅": the row a fold shows in place of its hidden stations.
std::string FoldText(int hiddenCount);
// "こもれび交通 本線": the name written beside a segment.
std::string SegmentLineText(const DiagramSegment& segment);
// "3 駅": the stops ridden on a segment.
std::string SegmentStopsText(const DiagramSegment& segment);

}  // namespace sorvela
