// Timed journeys asked by name and written out as text, for the command line and the windows alike.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "timetable/departures.h"
#include "timetable/journey_search.h"
#include "timetable/station_lookup.h"
#include "timetable/timetable.h"

namespace sorvela::timetable {

// The windows' texts for timed journeys.
inline constexpr std::string_view kJourneyListCaption = "時刻経路";
inline constexpr std::string_view kTimeCaption = "時刻";
inline constexpr std::string_view kTimeModeCaption = "出発・到着";
inline constexpr std::string_view kDepartAtText = "出発";
inline constexpr std::string_view kArriveByText = "到着";
inline constexpr std::string_view kFastestMark = "  最速";
inline constexpr std::string_view kNoJourneyText = "該当する経路はありません";
inline constexpr std::string_view kSameStationText = "出発と同じ駅です";
inline constexpr std::string_view kTimeTip = "時刻 (Alt+T): ↑↓ 1分, PgUp/PgDn 1時間";
inline constexpr std::string_view kJourneyDetailCaption = "経路詳細";
inline constexpr std::string_view kDepartureBoardCaption = "発車時刻表";
inline constexpr std::string_view kLastJourneyText = "終電";
inline constexpr std::string_view kNoDepartureText = "この後の発車はありません";

// How far after the first journey a departure search also lists those leaving.
inline constexpr int32_t kDepartRangeSeconds = 3600;

// "2027-01-04T08:15:00": `seconds` after `date`'s midnight.
std::string IsoTime(std::chrono::sys_days date, int32_t seconds);
// "08:15", or "08:15:30" when the seconds are not 0; with the date after it ("00:40
// 2027-01-05") when it is not `date`'s.
std::string ClockTime(std::chrono::sys_days date, int32_t seconds);

// "NAME (stop:ID)" of a stop.
std::string StopText(const Timetable& table, uint32_t stop);
// A walk leg between two stops of one station is a change within it.
bool IsChangeWithinStation(const Timetable& table, const Leg& leg);

// The candidates a window offers for a name that names no one station.
inline constexpr std::size_t kOfferedCandidates = 3;
// What a window says of a name `typed` that named no one station: 「typed」で決まる時刻表の駅は
// ありません, and the candidates of `lookup`, when it has any.
std::string LookupProblemText(std::string_view typed, const StationLookup& lookup);

// Leave at the time or later, arrive by it, or the last journey of the date (the time unread).
enum class TimeMode : uint8_t { kDepartAt, kArriveBy, kLastOfDay };

// The journeys of a timed search, by departure, at most `count`: leaving at the query's time or
// later (with those leaving within kDepartRangeSeconds of the first), arriving by it, or the
// last of the query's date (LastJourneys).
std::vector<Journey> AskJourneys(const Timetable& table, const JourneyQuery& query, TimeMode mode,
                                 std::size_t count);

struct JourneyAnswer {
  const Timetable& table;
  std::chrono::sys_days date;
  std::vector<Journey> journeys;
};

// Every journey with its rides and walks, as `sorvela-cli journey` prints them.
std::string JourneysText(const JourneyAnswer& answer);
// Journey `k` (from 0) stop by stop.
std::string JourneyDetailText(const JourneyAnswer& answer, std::size_t k);
// One line of a journey list: "08:15 発 → 08:52 着  37分  乗換1回".
std::string JourneyRowText(std::chrono::sys_days date, const Journey& journey);
// The departures from a station, one line each: time, route, headsign and stop, with tabs
// between, as `sorvela-cli departures` prints them.
std::string DeparturesText(const Timetable& table, std::chrono::sys_days date,
                           const std::vector<Departure>& departures);

// The quickest journey (least time from leaving to arriving; of those, the fewest transfers);
// journeys.size() for none.
std::size_t FastestJourney(const std::vector<Journey>& journeys);

}  // namespace sorvela::timetable
