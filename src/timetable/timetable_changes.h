// What the search derives from a timetable once it is read: stations' stops, visits, changes.
#pragma once

#include "timetable/timetable.h"

namespace sorvela::timetable {

// Fills the derived tables of `table` from its stored ones. A stop's changes: to itself and to
// every other stop of its station (the change time), to every other stop at most kMaxWalkMetres
// away (a walk), each as transfers.txt overrides it: type 2 sets the pair's time (and makes a
// change of a pair that would have none), type 3 takes the pair's change away.
void DeriveSearchTables(Timetable& table);

// The stops at most kMaxWalkMetres from each other, each pair once (lower index first), with
// their distance.
struct NearPair {
  uint32_t a = 0;
  uint32_t b = 0;
  double metres = 0;
};
std::vector<NearPair> NearStopPairs(const Timetable& table);

}  // namespace sorvela::timetable
