// The rider's conditions on a search: via places, stations and lines to keep out, operators to
// keep to, stations not to change at, and how the found routes are ordered and thinned.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/network/place.h"
#include "core/search/route_path.h"

namespace sorvela {

inline constexpr std::size_t kMaxViaPlaces = 3;
// The via limit: whether a search may have `count` via places.
inline constexpr bool ViaPlacesFit(std::size_t count) {
  return count <= kMaxViaPlaces;
}

// A place a condition names: one line's station, every station of one name, or a landmark's
// access stations.
struct ConditionPlace {
  enum class Kind : int8_t { kStation, kStationName, kLandmark };
  Kind kind = Kind::kStation;
  int16_t line = 0;     // kStation
  int16_t station = 0;  // kStation
  std::string name;     // kStationName
  int16_t landmark = 0;

  static ConditionPlace Station(int16_t line, int16_t station) {
    return {Kind::kStation, line, station, {}, 0};
  }
  static ConditionPlace StationName(std::string name) {
    return {Kind::kStationName, 0, 0, std::move(name), 0};
  }
  static ConditionPlace Landmark(int16_t landmark) { return {Kind::kLandmark, 0, 0, {}, landmark}; }
  friend bool operator==(const ConditionPlace&, const ConditionPlace&) = default;
};

// The order of the found routes: as the search found them, or by a key with the other as the
// tie-break (a tie keeping the found order).
enum class RouteOrder : int8_t { kFound, kTransfersThenStops, kStopsThenTransfers };

struct SearchConditions {
  std::vector<ConditionPlace> via;  // in order, at most kMaxViaPlaces
  std::vector<ConditionPlace> avoid;
  std::vector<int16_t> avoidLines;
  std::vector<std::string> onlyOperators;  // none: every operator
  std::vector<ConditionPlace> noChangeAt;
  RouteOrder order = RouteOrder::kFound;
  // Drop a route that passes a station name twice, and one whose stations are those of a
  // route listed before it.
  bool distinct = false;

  // Whether any condition is set: without one a search is exactly the plain one.
  bool Any() const {
    return !via.empty() || !avoid.empty() || !avoidLines.empty() || !onlyOperators.empty() ||
           !noChangeAt.empty() || order != RouteOrder::kFound || distinct;
  }
  friend bool operator==(const SearchConditions&, const SearchConditions&) = default;
};

// A set of stations, one bit per (line, station) of the tables' capacity.
class StationSet {
 public:
  StationSet() : bits_(kSize, false) {}
  void Add(int16_t line, int16_t station) { bits_[Index(line, station)] = true; }
  bool Contains(int16_t line, int16_t station) const {
    return line >= 1 && line <= kMaxLines && station >= 1 && station <= kMaxStations &&
           bits_[Index(line, station)];
  }

 private:
  static constexpr std::size_t kSize = (kMaxLines + 1) * (kMaxStations + 1);
  static std::size_t Index(int16_t line, int16_t station) {
    return static_cast<std::size_t>(line) * (kMaxStations + 1) + static_cast<std::size_t>(station);
  }
  std::vector<bool> bits_;
};

// The stations of a place in the loaded network, in table order; those a landmark names that
// were not linked to a station are left out.
std::vector<StationRef> StationsOf(const Network& network, const ConditionPlace& place);

// The stations no route may enter: the avoided places, every station of an avoided line, and
// every station of a line whose operator is not among the only ones.
StationSet ClosedStations(const Network& network, const SearchConditions& conditions);

// The stations where no route changes lines.
StationSet BarredStations(const Network& network, const SearchConditions& conditions);

// Screen texts of the conditions, each named for what it says.
inline constexpr std::string_view kConditionsCaption = "探索条件";
inline constexpr std::string_view kViaLabel = "経由";
inline constexpr std::string_view kAvoidLabel = "通らない駅";
inline constexpr std::string_view kAvoidLineLabel = "使わない路線";
inline constexpr std::string_view kOnlyOperatorLabel = "この事業者だけ";
inline constexpr std::string_view kNoChangeAtLabel = "乗り換えない駅";
inline constexpr std::string_view kOrderTransfersText = "乗換の少ない順";
inline constexpr std::string_view kOrderStopsText = "駅数の少ない順";
inline constexpr std::string_view kOrderFoundText = "見つかった順";
inline constexpr std::string_view kDistinctText = "似た経路を除く";
inline constexpr std::string_view kNoConditionsText = "条件なし";
inline constexpr std::string_view kTransfersLabel = "乗換";
inline constexpr std::string_view kTimesSuffix = "回";

// A place as a condition names it: the station text of one line's station, a name alone for
// every station of it, a landmark's name.
std::string ConditionPlaceText(const Network& network, const ConditionPlace& place);

// The conditions a row's context menu sets, each about the place the row shows.
enum class RowCondition : int8_t { kVia, kAvoid, kNoChangeAt, kAvoidLine, kOnlyOperator };

// The place a row of the station, landmark, place-name or route window shows: one line's
// station, or a landmark (line and station 0); never a group.
using RowPlace = Place;

// Sets the condition on the row's place: a station stands for every station of its name (the
// rider means the station, whichever line it is on), a landmark for its stations. The line
// conditions take the station's line and its operator. False, and nothing set, when the row
// names no such place (a line condition on a landmark), the condition is set already, or there
// are kMaxViaPlaces via places.
bool AddRowCondition(SearchConditions& conditions, const Network& network, RowCondition condition,
                     const RowPlace& place);

// The route window's row `row` (0-based) of a route of `stopCount` stops: the origin landmark's
// row, a stop's, the destination landmark's. Nothing beyond the rows.
std::optional<RowPlace> RouteRowPlace(const Endpoints& endpoints, const RoutePathTable& routePath,
                                      int16_t stopCount, int row);

// One line per place, line and operator condition, as ConditionLines has them first; and
// removing item k of them (the only-operator line holds them all, and removes them all).
std::vector<std::string> ConditionItemLines(const Network& network,
                                            const SearchConditions& conditions);
bool RemoveConditionItem(SearchConditions& conditions, std::size_t item);

// One line per condition set, "経由  渋谷", "使わない路線  北辰旅客鉄道  空港線", the via places
// first and in order, then the order and the thinning when chosen. Empty without conditions.
std::vector<std::string> ConditionLines(const Network& network, const SearchConditions& conditions);

// The conditions in one line, joined by " / ", after the caption: what the found-routes window's
// tooltip says. Empty without conditions.
std::string ConditionsSummary(const Network& network, const SearchConditions& conditions);

}  // namespace sorvela
