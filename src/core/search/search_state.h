// The working state of the route searches: search tree, levels, found routes, pending transfers.
#pragma once

#include <array>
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
};

}  // namespace sorvela
