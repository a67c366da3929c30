// The one question a route search answers: its ends, kind, mode, count, conditions and time.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/network/place.h"
#include "core/search/search_conditions.h"
#include "core/search/search_state.h"

namespace sorvela {

// The settings a start gives, before the user touches the main window: 最短路, 単一路, route
// count 1. The windows open with them and a command-line query starts from them.
struct StartSettings {
  SearchKind kind = SearchKind::Shortest;
  RouteMode mode = RouteMode::Single;
  int16_t routeCount = 1;  // Multiplicity
};
inline constexpr StartSettings kStartSettings{};

// Whether a timed journey's time is when it leaves (出発) or when it arrives (到着).
enum class TimeMode : int8_t { kDepartAt, kArriveBy };

// The time of a timed journey: "now" is the moment the journey is asked, whenever that is; a
// fixed time is a date and the seconds after its midnight.
struct QueryTime {
  TimeMode mode = TimeMode::kDepartAt;
  bool now = true;
  std::chrono::sys_days date{};  // when not now
  int32_t seconds = 0;           // when not now
  friend bool operator==(const QueryTime&, const QueryTime&) = default;
};

struct RouteQuery {
  // The ends as places (the main window's 探索 searches between the picked ends, and sets them
  // here as it does); none before one is given.
  std::optional<Place> origin;
  std::optional<Place> destination;
  SearchKind kind = kStartSettings.kind;
  RouteMode mode = kStartSettings.mode;
  int16_t Multiplicity = kStartSettings.routeCount;  // the route count 0..10
  SearchConditions conditions;
  // A timed journey's time; none for a search over the lines.
  std::optional<QueryTime> time;
  friend bool operator==(const RouteQuery&, const RouteQuery&) = default;
};

// Every station a place stands for: its one, a group's all however many, a landmark's linked
// ones in order.
std::vector<StationRef> StationsOf(const Network& network, const Place& place);

// Puts a via place typed for one search before the via places set already: it is typed between
// the ends, where the route leaves the origin, and the others keep their order after it. A
// place set already stays where it is. Empty when merged; else the line saying why not
// ("経由: 経由地は3か所までです"), and the conditions are left as they were.
std::string MergeTypedVia(SearchConditions& conditions, const ConditionPlace& typed);

}  // namespace sorvela
