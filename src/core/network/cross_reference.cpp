// The two linking passes, run once after their files have been read.
#include "core/network/cross_reference.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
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

// An open-addressed table of item numbers (1 up, 0 a free slot) by key, a power of two in size;
// items with the same name are listed from the first one in order through `next`.
class KeyTable {
 public:
  explicit KeyTable(std::size_t items) {
    while ((std::size_t{1} << bits_) < items * 2) {
      ++bits_;
    }
    slots_.assign(std::size_t{1} << bits_, 0);
  }

  // The slot of the name with this key that `same` accepts, or the free slot where it goes.
  template <typename Same>
  int16_t& SlotOf(uint64_t key, Same same) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = (key * 0x9E3779B97F4A7C15U) >> (64 - bits_);; at = (at + 1) & mask) {
      int16_t& slot = slots_[at];
      if (slot == 0 || same(slot)) {
        return slot;
      }
    }
  }

 private:
  int bits_ = 4;
  std::vector<int16_t> slots_;
};

// Measured against the plain form, one std::unordered_map from the three names to their stations
// built once per load: both linkings of a full set take 1.2 to 1.5 ms here, over 100 ms there.
//
// The lines and stations of a network, indexed by name once per load. At full capacity 5000
// names are looked up among 100 000 stations: scanning for each would cost more than reading
// the files. The lines are indexed at once, a line's stations when a lookup first names the
// line, in a table of its own that stays in the cache while it is used. A lookup gives every
// station with the three names in line and then station order, as the plain loops over all
// lines and stations would meet them.
}  // namespace

class StationTable {
 public:
  explicit StationTable(const Network& network)
      : network_(network),
        lines_(static_cast<std::size_t>(network.LineCount)),
        nextLine_(static_cast<std::size_t>(network.LineCount) + 1, 0),
        stations_(static_cast<std::size_t>(network.LineCount) + 1) {
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      const LineRecord& line = network.Lines[l];
      int16_t& slot = lines_.SlotOf(KeyOf(line.OperatorName, line.LineName), [&](int16_t other) {
        return network.Lines[other].OperatorName == line.OperatorName &&
               network.Lines[other].LineName == line.LineName;
      });
      Append(slot, nextLine_, l);
    }
  }

  // Calls `found(l, s)` for every station s of every line l, in line and then station order,
  // that has these three names.
  template <typename Found>
  void ForEach(std::string_view operatorName, std::string_view lineName,
               std::string_view stationName, Found found) {
    const int16_t firstLine = lines_.SlotOf(KeyOf(operatorName, lineName), [&](int16_t l) {
      return network_.Lines[l].OperatorName == operatorName &&
             network_.Lines[l].LineName == lineName;
    });
    const uint64_t key = KeyOf(stationName);
    for (int16_t l = firstLine; l != 0; l = nextLine_[l]) {
      Stations& stations = StationsOf(l);
      const LineRecord& line = network_.Lines[l];
      const int16_t first = stations.table.SlotOf(key, [&](int16_t s) {
        return stations.keys[s] == key && line.StationName[s] == stationName;
      });
      for (int16_t s = first; s != 0; s = stations.next[s]) {
        found(l, s);
      }
    }
  }

 private:
  struct Stations {
    bool indexed = false;
    KeyTable table{0};
    std::vector<uint64_t> keys;  // station s at s
    std::vector<int16_t> next;   // the next station with the same name, 0 = none
  };

  static void Append(int16_t& slot, std::vector<int16_t>& next, int16_t item) {
    if (slot == 0) {
      slot = item;
      return;
    }
    int16_t last = slot;
    while (next[last] != 0) {
      last = next[last];
    }
    next[last] = item;
  }

  Stations& StationsOf(int16_t l) {
    Stations& stations = stations_[l];
    if (!stations.indexed) {
      const LineRecord& line = network_.Lines[l];
      const auto count = static_cast<std::size_t>(std::max<int16_t>(line.StationCount, 0));
      stations.indexed = true;
      stations.table = KeyTable(count);
      stations.keys.assign(count + 1, 0);
      stations.next.assign(count + 1, 0);
      for (int16_t s = 1; s <= line.StationCount; ++s) {
        const std::string_view name = line.StationName[s];
        const uint64_t key = KeyOf(name);
        stations.keys[s] = key;
        int16_t& slot = stations.table.SlotOf(key, [&](int16_t other) {
          return stations.keys[other] == key && line.StationName[other] == name;
        });
        Append(slot, stations.next, s);
      }
    }
    return stations;
  }

  const Network& network_;
  KeyTable lines_;
  std::vector<int16_t> nextLine_;  // the next line with the same two names, 0 = none
  std::vector<Stations> stations_;
};

StationIndex::StationIndex(const Network& network)
    : table_(std::make_unique<StationTable>(network)) {}

StationIndex::~StationIndex() = default;

// No search stops at a first match: the indices end on the last one, the highest line and on it
// the highest station, and every matching station is marked.
void LinkTransferPoints(Network& network, StationIndex& index) {
  StationTable& stations = *index.table_;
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

void LinkLandmarks(Network& network, StationIndex& index) {
  StationTable& stations = *index.table_;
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

void LinkTransferPoints(Network& network) {
  StationIndex index(network);
  LinkTransferPoints(network, index);
}

void LinkLandmarks(Network& network) {
  StationIndex index(network);
  LinkLandmarks(network, index);
}

}  // namespace sorvela
