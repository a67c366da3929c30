// The two linking passes, run once after their files have been read.
#include "core/network/cross_reference.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace sorvela {
namespace {

// A cheap stand-in for a name, from its length and its first and last bytes (up to eight of
// each): names whose keys differ are different, names whose keys agree are then compared in full.
uint64_t KeyOf(std::string_view name) {
  uint64_t head = 0;
  uint64_t tail = 0;
  const char* first = name.data();
  const std::size_t n = name.size();
  if (n >= 8) {
    std::memcpy(&head, first, 8);
    std::memcpy(&tail, first + n - 8, 8);
  } else if (n >= 4) {  // two kanji are six bytes
    uint32_t head4 = 0;
    uint32_t tail4 = 0;
    std::memcpy(&head4, first, 4);
    std::memcpy(&tail4, first + n - 4, 4);
    head = head4;
    tail = tail4;
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      head = (head << 8) | static_cast<unsigned char>(first[i]);
    }
  }
  return (head * 0x9E3779B97F4A7C15U) ^ (tail * 0xC2B2AE3D27D4EB4FU) ^ n;
}

uint64_t KeyOf(std::string_view operatorName, std::string_view lineName) {
  return KeyOf(operatorName) ^ (KeyOf(lineName) * 31);
}

// The lines and stations of a network, searchable by name. At full capacity 5000 names are
// looked up among 100000 stations; comparing every pair of names would cost more than reading
// the files, so the scans compare keys and look at the names only where the keys agree. They
// still visit every line and every station in order, as the plain loops would.
class StationFinder {
  using Keys = std::vector<uint64_t>;

 public:
  explicit StationFinder(const Network& network) : network_(network) {
    lineKeys_.reserve(network.LineCount);
    stationKeys_.resize(network.LineCount);
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      const LineRecord& line = network.Lines[l];
      lineKeys_.push_back(KeyOf(line.OperatorName, line.LineName));
      stationKeys_[l - 1].reserve(line.StationCount);
      for (int16_t s = 1; s <= line.StationCount; ++s) {
        stationKeys_[l - 1].push_back(KeyOf(line.StationName[s]));
      }
    }
  }

  // Calls `found(l, s)` for every station s of every line l, in line and then station order,
  // that has these three names.
  template <typename Found>
  void ForEach(const std::string& operatorName, const std::string& lineName,
               const std::string& stationName, Found found) const {
    const uint64_t lineKey = KeyOf(operatorName, lineName);
    const uint64_t stationKey = KeyOf(stationName);
    const auto lines = lineKeys_.end();
    for (auto lineAt = std::find(lineKeys_.begin(), lines, lineKey); lineAt != lines;
         lineAt = std::find(lineAt + 1, lines, lineKey)) {
      const auto l = static_cast<int16_t>(lineAt - lineKeys_.begin() + 1);
      const LineRecord& line = network_.Lines[l];
      if (line.OperatorName != operatorName || line.LineName != lineName) {
        continue;
      }
      const Keys& keys = stationKeys_[l - 1];
      for (auto stationAt = std::find(keys.begin(), keys.end(), stationKey);
           stationAt != keys.end(); stationAt = std::find(stationAt + 1, keys.end(), stationKey)) {
        const auto s = static_cast<int16_t>(stationAt - keys.begin() + 1);
        if (line.StationName[s] == stationName) {
          found(l, s);
        }
      }
    }
  }

 private:
  const Network& network_;
  Keys lineKeys_;                  // line l at l - 1
  std::vector<Keys> stationKeys_;  // station s of line l at [l - 1][s - 1]
};

}  // namespace

// No search stops at a first match: the indices end on the last one, the highest line and on it
// the highest station, and every matching station is marked.
void LinkTransferPoints(Network& network) {
  const StationFinder stations(network);
  const int16_t pointCount = network.XferPointCount;
  for (int16_t p = 1; p <= pointCount; ++p) {
    TransferPointRecord& point = network.XferPoints[p];
    const int16_t branchCount = point.BranchCount;
    for (int16_t b = 1; b <= branchCount; ++b) {
      stations.ForEach(point.BranchOperator[b], point.BranchLine[b], point.BranchStation[b],
                       [&](int16_t l, int16_t s) {
                         point.BranchLineIndex[b] = l;
                         point.BranchStationIndex[b] = s;
                         network.Lines[l].XferPoint[s] = p;
                         network.Lines[l].XferSlot[s] = b;
                       });
    }
  }
}

void LinkLandmarks(Network& network) {
  const StationFinder stations(network);
  const int16_t landmarkCount = network.LandmarkCount;
  for (int16_t i = 1; i <= landmarkCount; ++i) {
    LandmarkRecord& landmark = network.Landmarks[i];
    const int16_t accessCount = landmark.AccessCount;
    for (int16_t a = 1; a <= accessCount; ++a) {
      stations.ForEach(landmark.AccessOperator[a], landmark.AccessLine[a],
                       landmark.AccessStation[a], [&](int16_t l, int16_t s) {
                         landmark.AccessLineIndex[a] = l;
                         landmark.AccessStationIndex[a] = s;
                       });
    }
  }
}

}  // namespace sorvela
