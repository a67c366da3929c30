// The train network held in memory: lines with their stations, transfer points and landmarks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/network/name.h"
#include "core/network/name_readings.h"

namespace sorvela {

// Capacities. Every table and per-item array has one slot more than its capacity:
// slot 0 is never filled, so an index 0 always means "none" and reaches an empty entry.
inline constexpr int16_t kMaxLines = 200;
inline constexpr int16_t kMaxStations = 500;
inline constexpr int16_t kMaxXferPoints = 300;
inline constexpr int16_t kMaxBranches = 10;
inline constexpr int16_t kMaxLandmarks = 200;
inline constexpr int16_t kMaxAccess = 10;

template <typename T, int16_t Capacity>
using Table = std::array<T, static_cast<std::size_t>(Capacity) + 1>;

// One line of one operator; stations k and k + 1 are neighbours on it.
struct LineRecord {
  std::string OperatorName;
  std::string LineName;
  Table<Name, kMaxStations> StationName{};   // kept compactly: there are 100 000 of them
  Table<int16_t, kMaxStations> XferPoint{};  // transfer point holding the station, 0 = none
  Table<int16_t, kMaxStations> XferSlot{};   // its branch number in that point, 0 = none
  int16_t IsLoop = 0;
  int16_t StationCount = 0;
};

// A place where lines meet; every branch is one (operator, line, station) triple. The names of
// branches and accesses are Names too: eight bytes in the tables rather than a string's 32 take
// 0.4 MB off the steady memory of the windows.
struct TransferPointRecord {
  Table<Name, kMaxBranches> BranchOperator{};
  Table<Name, kMaxBranches> BranchLine{};
  Table<Name, kMaxBranches> BranchStation{};
  Table<int16_t, kMaxBranches> BranchLineIndex{};
  Table<int16_t, kMaxBranches> BranchStationIndex{};
  int16_t BranchCount = 0;
};

// A named place and the stations that serve it.
struct LandmarkRecord {
  Name LandmarkName;
  Table<Name, kMaxAccess> AccessOperator{};
  Table<Name, kMaxAccess> AccessLine{};
  Table<Name, kMaxAccess> AccessStation{};
  Table<int16_t, kMaxAccess> AccessLineIndex{};
  Table<int16_t, kMaxAccess> AccessStationIndex{};
  int16_t AccessCount = 0;
};

// The three tables and their counts. Only entries 1..count are meaningful; entries above a
// count may hold leftovers of an earlier or partly read file.
struct Network {
  Table<LineRecord, kMaxLines> Lines{};
  Table<TransferPointRecord, kMaxXferPoints> XferPoints{};
  Table<LandmarkRecord, kMaxLandmarks> Landmarks{};
  int16_t LineCount = 0;
  int16_t XferPointCount = 0;
  int16_t LandmarkCount = 0;
  // A number no other load of this run gave (0 for tables filled by hand), so that what is made
  // from a set once, as the completer's names, can tell when another set has taken its place.
  uint64_t loadStamp = 0;
  // How riders may type its names, when the set comes with a reading file; else none (and why,
  // when its file was refused).
  LoadedNameReadings nameReadings;
};

}  // namespace sorvela
