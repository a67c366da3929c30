// Whether a station is one of the destination's candidates, or shares a transfer point with one.
#pragma once

#include <cstdint>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/search_state.h"

namespace sorvela {

// True for a station that exists (line and station both numbered from 1): index 0 means "none"
// and reaches no station, so such a place is never entered, marked or taken for a destination.
constexpr bool IsStationIndex(int16_t line, int16_t station) {
  return line >= 1 && line <= kMaxLines && station >= 1 && station <= kMaxStations;
}

// The destination tests for the length of one search, during which neither the candidates nor
// the transfer points change: the candidates that name a station are copied once, with a flag
// on each line that holds one, and whether a transfer point holds one is worked out the first
// time it is asked.
class Destinations {
 public:
  Destinations(const Network& network, const Endpoints& endpoints, const TransferBars& bars)
      : network_(network), bars_(bars) {
    const int16_t candidates = DestCandidateCount(network, endpoints);
    for (int16_t i = 1; i <= candidates; ++i) {
      const int16_t line = endpoints.DestLine[i];
      const int16_t station = endpoints.DestStation[i];
      if (IsStationIndex(line, station)) {
        ++count_;
        line_[count_] = line;
        station_[count_] = station;
        lineHoldsDest_[line] = true;
      }
    }
    pointHoldsDest_.fill(kNotYetKnown);
  }

  // Whether (line, station) is a destination candidate: the one picked station, or one of the
  // picked landmark's access stations. `line` is a line index, 0 included.
  bool IsDest(int16_t line, int16_t station) const {
    if (!lineHoldsDest_[line]) {
      return false;  // most places: no candidate on their line at all
    }
    for (int16_t i = 1; i <= count_; ++i) {
      if (line_[i] == line && station_[i] == station) {
        return true;
      }
    }
    return false;
  }

  // Whether some branch of the transfer point at (line, station) is a destination candidate, the
  // station's own branch included; false when it has no transfer point or is barred, and a
  // barred branch counts for none.
  bool XferReachesDest(int16_t line, int16_t station) {
    const int16_t point = network_.Lines[line].XferPoint[station];
    if (point == 0 || bars_.StationBarred(line, station)) {
      return false;
    }
    int8_t& known = pointHoldsDest_[point];
    if (known == kNotYetKnown) {
      const TransferPointRecord& xfer = network_.XferPoints[point];
      known = 0;
      for (int16_t b = 1; b <= xfer.BranchCount && known == 0; ++b) {
        known = !bars_.BranchBarred(point, b) &&
                        IsDest(xfer.BranchLineIndex[b], xfer.BranchStationIndex[b])
                    ? 1
                    : 0;
      }
    }
    return known == 1;
  }

 private:
  static constexpr int8_t kNotYetKnown = -1;
  const Network& network_;
  const TransferBars& bars_;
  int16_t count_ = 0;
  Table<int16_t, kMaxCandidates> line_{};
  Table<int16_t, kMaxCandidates> station_{};
  Table<bool, kMaxLines> lineHoldsDest_{};
  Table<int8_t, kMaxXferPoints> pointHoldsDest_{};
};

}  // namespace sorvela
