// How far one gets from a place: for each number of transfers, the stations reached and the
// farthest of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/network_tables.h"
#include "core/search/search_conditions.h"

namespace sorvela {

inline constexpr int16_t kMaxReachTransfers = 10;
inline constexpr int16_t kDefaultReachTransfers = 3;

// What one number of transfers reaches: the station names reached with at most that many (the
// origin's own names not counted), and the one farthest by stops (a route's count of stops:
// origin and station included, a transfer counting both its branches), the first in table
// order among equals. No farthest name when nothing is reached.
struct ReachRow {
  int16_t transfers = 0;
  int stationCount = 0;
  std::string farthestName;
  int farthestStops = 0;
  friend bool operator==(const ReachRow&, const ReachRow&) = default;
};

// Rows for 0..maxTransfers transfers, from every one of `origins` at once, moving as the
// searches move: to a neighbour along a line (across the ends of a loop line) or to another
// branch of the station's transfer point.
std::vector<ReachRow> ReachTable(const Network& network, const std::vector<StationRef>& origins,
                                 int16_t maxTransfers);

inline constexpr std::string_view kReachCaption = "到達範囲";
inline constexpr std::string_view kReachHeads = " 乗換   駅数   最も遠い駅";

// A row as the 到達範囲 window lists it, under kReachHeads.
std::string ReachRowText(const ReachRow& row);

}  // namespace sorvela
