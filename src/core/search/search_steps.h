// The moves both searches make from one record: along its line, and to its transfer point.
#pragma once

#include <cstdint>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/destination_tests.h"
#include "core/search/search_state.h"

namespace sorvela::search_steps {

// The line step of `record`: calls enter(line, station, direction) for each move, forwards
// before backwards. Returns false as soon as enter does, which means the search has ended.
// Every move names a station: a record stands at one (a seed at no station stands on the empty
// line 0 and has no move), and a move goes one station along its line or wraps to an end of it.
template <typename Enter>
bool LineStep(const Network& network, Destinations& destinations, const SearchRecord& record,
              Enter&& enter) {
  const LineRecord& line = network.Lines[record.Line];
  const int16_t n = line.StationCount;
  const bool loop = line.IsLoop == 1;
  const int16_t s = record.Station;

  if (record.Direction != 0) {
    const bool wrap = loop && (s == n || s == 1);
    if (!wrap && !(1 < s && s < n)) {
      return true;  // at the end of a line that is no loop
    }
    int16_t next = static_cast<int16_t>(s + record.Direction);
    if (wrap && record.Direction == 1 && s == n) {
      next = 1;
    } else if (wrap && record.Direction == -1 && s == 1) {
      next = n;
    }
    return enter(record.Line, next, record.Direction);
  }

  // A standing record next to a destination leaves it to the transfer step.
  if (destinations.XferReachesDest(record.Line, s)) {
    return true;
  }
  const bool wrapForwards = loop && s == n;
  if (wrapForwards || s < n) {
    if (!enter(record.Line, wrapForwards ? int16_t{1} : static_cast<int16_t>(s + 1), int16_t{1})) {
      return false;
    }
  }
  const bool wrapBackwards = loop && s == 1;
  if (wrapBackwards || s > 1) {
    if (!enter(record.Line, wrapBackwards ? n : static_cast<int16_t>(s - 1), int16_t{-1})) {
      return false;
    }
  }
  return true;
}

// The other branches of the transfer point at `record`'s station, in branch order, unless the
// record itself arrived by a transfer: calls branch(line, station) for each, but not for a
// branch that names no station or a barred one, which leads nowhere; a barred station has no
// transfers at all. Returns false as soon as branch does.
template <typename Branch>
bool ForEachTransfer(const Network& network, const TransferBars& bars, const SearchRecord& record,
                     Branch&& branch) {
  if (record.XferFlag == 1) {
    return true;
  }
  const LineRecord& line = network.Lines[record.Line];
  const int16_t point = line.XferPoint[record.Station];
  if (point == 0 || bars.StationBarred(record.Line, record.Station)) {
    return true;
  }
  const int16_t ownSlot = line.XferSlot[record.Station];
  const TransferPointRecord& xfer = network.XferPoints[point];
  for (int16_t b = 1; b <= xfer.BranchCount; ++b) {
    const int16_t toLine = xfer.BranchLineIndex[b];
    const int16_t toStation = xfer.BranchStationIndex[b];
    if (b != ownSlot && IsStationIndex(toLine, toStation) && !bars.BranchBarred(point, b) &&
        !branch(toLine, toStation)) {
      return false;
    }
  }
  return true;
}

// What a search holds while it runs, and the steps both searches take the same way.
class SearchRun {
 public:
  SearchRun(const Network& network, const Endpoints& endpoints, SearchState& search,
            int16_t multiplicity, FoundRouteFilter* filter)
      : network_(network),
        destinations_(network, endpoints, search.Bars),
        search_(search),
        multiplicity_(multiplicity),
        filter_(filter) {}

 protected:
  // Calls process(i, record) for each record i of the level before the current one, in order,
  // but for those that end a found route, which are never expanded. Returns false as soon as
  // process does, which means the search has ended.
  template <typename Process>
  bool ForEachOfLastLevel(Process&& process) {
    const int16_t first = search_.LevelStart[search_.SearchLevel - 1];
    const int16_t last = search_.LevelEnd[search_.SearchLevel - 1];
    for (int16_t i = first; i <= last; ++i) {
      const SearchRecord record = search_.SearchRecords[i];
      if (record.Parent >= 0 && !process(i, record)) {
        return false;
      }
    }
    return true;
  }

  // Adds `record` at its place unless the place's entry allowance is used up; at a destination
  // it ends a found route of `routeDepth` stops. False when the search must end.
  bool Enter(const SearchRecord& record, int16_t routeDepth);

  // Records the route ending at record `last`, which has just used up an entry of its
  // destination `mark`, unless the filter drops it. False when the search must end.
  bool FoundRouteAt(int16_t last, int16_t depth, int16_t& mark);

  const Network& network_;
  Destinations destinations_;
  SearchState& search_;
  const int16_t multiplicity_;
  FoundRouteFilter* const filter_;
};

// Adds a found route ending at record `last`. Returns false when the search must end: the quota
// is met (the record keeps its positive parent). Otherwise the record's parent turns negative so
// that it is never expanded.
inline bool RecordFoundRoute(SearchState& search, int16_t multiplicity, int16_t last,
                             int16_t depth) {
  // The entry allowances of the three route modes never let an 11th route arise; this only
  // keeps the table safe from marks left over when no route mode was chosen.
  if (search.FoundCount >= kMaxFoundRoutes) {
    return false;
  }
  ++search.FoundCount;
  search.FoundRoutes[search.FoundCount] = FoundRoute{last, depth};
  if (search.FoundCount == multiplicity) {
    return false;
  }
  SearchRecord& record = search.SearchRecords[last];
  record.Parent = static_cast<int16_t>(-record.Parent);
  return true;
}

// Claims one more record index, or ends the search with code 2 when the table is full.
inline bool ClaimRecord(SearchState& search) {
  ++search.SearchRecordCount;
  if (search.SearchRecordCount > kMaxSearchRecords) {
    search.SearchOverflow = kSearchRecordsFull;
    return false;
  }
  return true;
}

// Starts the next level; false (code 1) when it would be past the level limit.
inline bool NextLevel(SearchState& search) {
  ++search.SearchLevel;
  if (search.SearchLevel > kMaxLevels) {
    search.SearchOverflow = kLevelLimit;
    return false;
  }
  return true;
}

// Closes the level just created: it holds the records appended after the previous level.
inline void CloseLevel(SearchState& search) {
  const int16_t level = search.SearchLevel;
  search.LevelStart[level] = static_cast<int16_t>(search.LevelEnd[level - 1] + 1);
  search.LevelEnd[level] = search.SearchRecordCount;
}

inline bool SearchRun::Enter(const SearchRecord& record, int16_t routeDepth) {
  int16_t& mark = search_.Mark(record.Line, record.Station);
  if (mark >= 1) {
    return true;
  }
  if (!ClaimRecord(search_)) {
    return false;
  }
  const int16_t index = search_.SearchRecordCount;
  search_.SearchRecords[index] = record;
  ++mark;
  if (destinations_.IsDest(record.Line, record.Station)) {
    return FoundRouteAt(index, routeDepth, mark);
  }
  return true;
}

inline bool SearchRun::FoundRouteAt(int16_t last, int16_t depth, int16_t& mark) {
  if (filter_ != nullptr && !filter_->Keep(search_, last)) {
    --mark;
    SearchRecord& record = search_.SearchRecords[last];
    record.Parent = static_cast<int16_t>(-record.Parent);
    return true;
  }
  return RecordFoundRoute(search_, multiplicity_, last, depth);
}

}  // namespace sorvela::search_steps
