// What the search derives from a timetable once it is read: stations' stops, visits, changes.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "timetable/timetable.h"

namespace sorvela::timetable {

// Far more than a city's stops need (tens of thousands of stops, tens of changes each), and
// few enough that a file of stops crowded on one spot cannot make the reading run out of
// memory or time.
inline constexpr std::size_t kMaxChanges = std::size_t{1} << 22;

// Fills the derived tables of `table` from its stored ones. A stop's changes: to itself and to
// every other stop of its station (the change time), to every other stop at most kMaxWalkMetres
// away (a walk), each as transfers.txt overrides it: type 2 sets the pair's time (and makes a
// change of a pair that would have none; the last row of a pair counts), type 3 takes the
// pair's change away. False, with nothing derived, when there would be more than kMaxChanges
// changes before transfers.txt takes any away.
bool DeriveSearchTables(Timetable& table);

// The stops at most kMaxWalkMetres from each other, each pair once (lower index first), with
// their distance; nothing when there are more than `limit`.
struct NearPair {
  uint32_t a = 0;
  uint32_t b = 0;
  double metres = 0;
};
std::optional<std::vector<NearPair>> NearStopPairs(const Timetable& table, std::size_t limit);

}  // namespace sorvela::timetable
