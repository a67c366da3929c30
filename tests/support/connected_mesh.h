// A generated network of any size that is one connected mesh, for the map's tests and benchmarks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/network/network_tables.h"

namespace sorvela::testing {

// `lineCount` lines of `stationCount` stations: each line meets the next at a transfer point of
// two branches, so that the graph is one connected mesh, and more points of two branches spread
// over the lines, up to 300 in all.
inline std::unique_ptr<Network> ConnectedMesh(int16_t lineCount, int16_t stationCount) {
  auto network = std::make_unique<Network>();
  for (int16_t l = 1; l <= lineCount; ++l) {
    LineRecord& line = network->Lines[l];
    line.OperatorName = "事業者" + std::to_string((l - 1) / 10 + 1);
    line.LineName = "路線" + std::to_string(l);
    line.StationCount = stationCount;
    line.IsLoop = l % 7 == 0 ? 1 : 0;
    for (int16_t s = 1; s <= stationCount; ++s) {
      line.StationName[s] = "駅" + std::to_string(l) + "の" + std::to_string(s);
    }
  }
  network->LineCount = lineCount;
  int16_t p = 0;
  const auto join = [&](int16_t a, int16_t sa, int16_t b, int16_t sb) {
    if (p == kMaxXferPoints || a == b || network->Lines[a].XferPoint[sa] != 0 ||
        network->Lines[b].XferPoint[sb] != 0) {
      return;
    }
    TransferPointRecord& point = network->XferPoints[++p];
    point.BranchCount = 2;
    const std::pair<int16_t, int16_t> branches[] = {{a, sa}, {b, sb}};
    for (int16_t k = 1; k <= 2; ++k) {
      const auto [l, s] = branches[k - 1];
      point.BranchLineIndex[k] = l;
      point.BranchStationIndex[k] = s;
      network->Lines[l].XferPoint[s] = p;
      network->Lines[l].XferSlot[s] = k;
    }
  };
  // Line l meets line l + 1 near its middle, each line at a station of its own for each.
  for (int16_t l = 1; l < lineCount; ++l) {
    const auto middle = static_cast<int16_t>(stationCount / 2);
    join(l, static_cast<int16_t>(middle + 1), static_cast<int16_t>(l + 1), middle);
  }
  for (int t = 0; t < 4000 && p < kMaxXferPoints; ++t) {
    join(static_cast<int16_t>(t % lineCount + 1), static_cast<int16_t>((t * 37) % stationCount + 1),
         static_cast<int16_t>((t * 7 + 3) % lineCount + 1),
         static_cast<int16_t>((t * 53 + 11) % stationCount + 1));
  }
  network->XferPointCount = p;
  return network;
}

}  // namespace sorvela::testing
