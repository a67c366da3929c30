// The working state of the route searches: search tree, levels, found routes, pending transfers,
// the stations' entry counters and the transfers barred; the network itself is only read.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

#include "core/network/network_tables.h"

namespace sorvela {

inline constexpr int16_t kMaxSearchRecords = 20000;
inline constexpr int16_t kMaxLevels = 200;
inline constexpr int16_t kMaxFoundRoutes = 10;
inline constexpr int16_t kMaxXferRecords = 5000;
inline constexpr int16_t kMaxMultiplicity = 10;

// One step of a search. A negative Parent -p means parent p and marks the end of a found route.
struct SearchRecord {
  int16_t Line = 0;
  int16_t Station = 0;
  int16_t Direction = 0;  // +1 towards higher station numbers, -1 lower, 0 standing
  int16_t Parent = 0;     // 0 for a seed
  int16_t XferFlag = 0;   // 1 when reached by a transfer
  int16_t Depth = 0;      // records on the chain from the seed, both ends counted
};

struct FoundRoute {
  int16_t LastRecord = 0;
  int16_t Depth = 0;
};

// How a search was cut short.
enum SearchOverflowCode : int16_t {
  kNotCutShort = 0,
  kLevelLimit = 1,
  kSearchRecordsFull = 2,
  kXferRecordsFull = 3,
};

struct SearchState;

// The main window's two option groups, as the searches read them.
enum class SearchKind { Shortest, FewestTransfers };
enum class RouteMode { None, Single, StrongMultiple, WeakMultiple };

// Asked, when a record enters a destination candidate, whether that route is one to keep. A
// route not kept ends there like a found one but is not counted, and gives the candidate its
// entry back, so that the search goes on to the quota or its limits. Without a filter every
// route is kept.
class FoundRouteFilter {
 public:
  virtual ~FoundRouteFilter() = default;
  virtual bool Keep(const SearchState& search, int16_t lastRecord) = 0;
};

// Where no route may change lines, for the length of a search under conditions: a barred
// station has no transfer point to take, and the branch of its point that names it leads
// nowhere. The network is read as it is; the searches ask here before they take a transfer.
class TransferBars {
 public:
  bool Any() const { return any_; }
  bool StationBarred(int16_t line, int16_t station) const {
    return any_ && stations_[StationIndex(line, station)];
  }
  bool BranchBarred(int16_t point, int16_t branch) const {
    return any_ && branches_[BranchIndex(point, branch)];
  }
  void BarStation(int16_t line, int16_t station) {
    any_ = true;
    stations_[StationIndex(line, station)] = true;
  }
  void BarBranch(int16_t point, int16_t branch) {
    any_ = true;
    branches_[BranchIndex(point, branch)] = true;
  }
  void Clear() {
    if (any_) {
      stations_.reset();
      branches_.reset();
      any_ = false;
    }
  }

 private:
  static std::size_t StationIndex(int16_t line, int16_t station) {
    return static_cast<std::size_t>(line) * (kMaxStations + 1) + static_cast<std::size_t>(station);
  }
  static std::size_t BranchIndex(int16_t point, int16_t branch) {
    return static_cast<std::size_t>(point) * (kMaxBranches + 1) + static_cast<std::size_t>(branch);
  }
  bool any_ = false;
  std::bitset<(kMaxLines + 1) * (kMaxStations + 1)> stations_;
  std::bitset<(kMaxXferPoints + 1) * (kMaxBranches + 1)> branches_;
};

// Stations per line in the searches' table of marks, station 0 included.
inline constexpr std::size_t kMarkRow = kMaxStations + 1;

struct SearchState {
  Table<SearchRecord, kMaxSearchRecords> SearchRecords{};
  int16_t SearchRecordCount = 0;
  Table<int16_t, kMaxLevels> LevelStart{};
  Table<int16_t, kMaxLevels> LevelEnd{};
  int16_t SearchLevel = 0;
  Table<FoundRoute, kMaxFoundRoutes> FoundRoutes{};
  int16_t FoundCount = 0;
  int16_t SearchOverflow = kNotCutShort;
  Table<SearchRecord, kMaxXferRecords> XferRecords{};
  int16_t XferRecordCount = 0;
  // Every station's entry counter (Mark), line after line in one array: the searches read it
  // at every station they try, so the counters lie together, not among the lines' names.
  std::array<int16_t, (kMaxLines + 1) * kMarkRow> Marks{};
  TransferBars Bars;

  int16_t& Mark(int16_t line, int16_t station) {
    return Marks[static_cast<std::size_t>(line) * kMarkRow + static_cast<std::size_t>(station)];
  }
  int16_t Mark(int16_t line, int16_t station) const {
    return Marks[static_cast<std::size_t>(line) * kMarkRow + static_cast<std::size_t>(station)];
  }
};

}  // namespace sorvela
