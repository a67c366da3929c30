// The two linking passes, run once after their files have been read.
#include "network/cross_reference.h"

namespace sorvela {

// No loop stops at a first match: the indices end on the last one, and every matching station
// is marked.
void LinkTransferPoints(Network& network) {
  const int16_t pointCount = network.XferPointCount;
  for (int16_t p = 1; p <= pointCount; ++p) {
    TransferPointRecord& point = network.XferPoints[p];
    const int16_t branchCount = point.BranchCount;
    for (int16_t b = 1; b <= branchCount; ++b) {
      const int16_t lineCount = network.LineCount;
      for (int16_t l = 1; l <= lineCount; ++l) {
        LineRecord& line = network.Lines[l];
        // Operator and line name must both match, as two operators may use the same line name.
        if (line.OperatorName != point.BranchOperator[b] || line.LineName != point.BranchLine[b]) {
          continue;
        }
        const int16_t stationCount = line.StationCount;
        for (int16_t s = 1; s <= stationCount; ++s) {
          if (line.StationName[s] == point.BranchStation[b]) {
            // The link is stored both ways: the branch learns its line and station, the station
            // its point and slot. If stations 2 and 7 of the line both bear the branch's name, the
            // branch ends on 7 while both stations carry p.
            point.BranchLineIndex[b] = l;
            point.BranchStationIndex[b] = s;
            line.XferPoint[s] = p;
            line.XferSlot[s] = b;
          }
        }
      }
    }
  }
}

// Matches as LinkTransferPoints does, but writes only to the landmark; the lines stay unchanged.
void LinkLandmarks(Network& network) {
  const int16_t landmarkCount = network.LandmarkCount;
  for (int16_t i = 1; i <= landmarkCount; ++i) {
    LandmarkRecord& landmark = network.Landmarks[i];
    const int16_t accessCount = landmark.AccessCount;
    for (int16_t a = 1; a <= accessCount; ++a) {
      const int16_t lineCount = network.LineCount;
      for (int16_t l = 1; l <= lineCount; ++l) {
        const LineRecord& line = network.Lines[l];
        if (landmark.AccessOperator[a] != line.OperatorName ||
            landmark.AccessLine[a] != line.LineName) {
          continue;
        }
        const int16_t stationCount = line.StationCount;
        for (int16_t s = 1; s <= stationCount; ++s) {
          if (landmark.AccessStation[a] == line.StationName[s]) {
            // A later match overwrites an earlier one. An access without a match keeps the indices
            // it had, so readers have to check their range, as BuildNetworkGraph does.
            landmark.AccessLineIndex[a] = l;
            landmark.AccessStationIndex[a] = s;
          }
        }
      }
    }
  }
}

}  // namespace sorvela
