// Whether a station is one of the destination's candidates, or shares a transfer point with one.
#pragma once

#include <cstdint>

#include "core/network/network_tables.h"
#include "core/pickers/endpoints.h"

namespace sorvela {

// True for a station that exists (line and station both numbered from 1): index 0 means "none"
// and reaches no station, so such a place is never entered, marked or taken for a destination.
constexpr bool IsStationIndex(int16_t line, int16_t station) {
  return line >= 1 && line <= kMaxLines && station >= 1 && station <= kMaxStations;
}

// 1 when (line, station) is a destination candidate: the one picked station, or one of the
// picked landmark's access stations. Else 0.
int16_t IsDestStation(const Network& network, const Endpoints& endpoints, int16_t line,
                      int16_t station);

// 1 when some branch of the transfer point at (line, station) is a destination candidate, the
// station's own branch included. 0 when it has no transfer point or none is.
int16_t XferReachesDest(const Network& network, const Endpoints& endpoints, int16_t line,
                        int16_t station);

}  // namespace sorvela
