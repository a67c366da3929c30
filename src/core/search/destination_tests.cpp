// The two destination tests shared by both searches.
#include "core/search/destination_tests.h"

namespace sorvela {

// Compares the pair against the picked candidates one by one and reads them afresh at each call,
// so it keeps no state.
int16_t IsDestStation(const Network& network, const Endpoints& endpoints, int16_t line,
                      int16_t station) {
  // A candidate slot holding 0 would otherwise match a place numbered 0.
  if (!IsStationIndex(line, station)) {
    return 0;
  }
  // With no landmark picked only slot 1 counts, whatever the later slots hold.
  const int16_t count = endpoints.DestLandmark == 0
                            ? int16_t{1}
                            : network.Landmarks[endpoints.DestLandmark].AccessCount;
  for (int16_t i = 1; i <= count; ++i) {
    if (endpoints.DestLine[i] == line && endpoints.DestStation[i] == station) {
      return 1;
    }
  }
  return 0;
}

// Indexes the tables before any range check, so line and station must already be in range; the
// branches are checked by IsDestStation.
int16_t XferReachesDest(const Network& network, const Endpoints& endpoints, int16_t line,
                        int16_t station) {
  const int16_t point = network.Lines[line].XferPoint[station];
  if (point == 0) {
    return 0;
  }
  const TransferPointRecord& xfer = network.XferPoints[point];
  for (int16_t b = 1; b <= xfer.BranchCount; ++b) {
    if (IsDestStation(network, endpoints, xfer.BranchLineIndex[b], xfer.BranchStationIndex[b]) ==
        1) {
      return 1;
    }
  }
  return 0;
}

}  // namespace sorvela
