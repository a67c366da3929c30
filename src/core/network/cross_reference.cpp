// The two linking passes, run once after their files have been read.
#include "core/network/cross_reference.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvela {
namespace {

uint64_t Mix(uint64_t hash) {
  return hash * 0x9E3779B97F4A7C15U;
}

uint64_t HashOf(std::string_view operatorName, std::string_view lineName) {
  const std::hash<std::string_view> hash;
  return Mix(hash(operatorName)) ^ hash(lineName);
}

uint64_t HashOf(int16_t line, std::string_view stationName) {
  return Mix(std::hash<std::string_view>()(stationName) ^ static_cast<uint64_t>(line));
}

// The lines and stations of a network, indexed by name once per link. At full capacity 5000
// names are looked up among 100 000 stations: scanning for each would cost more than reading
// the files. A lookup gives every station with the three names in line and then station order,
// as the plain loops over all lines and stations would meet them.
class StationIndex {
 public:
  explicit StationIndex(const Network& network)
      : network_(network), lineSlots_(SlotCount(network.LineCount)) {
    const int16_t lineCount = network.LineCount;
    nextLine_.assign(static_cast<std::size_t>(lineCount) + 1, 0);
    firstStation_.assign(static_cast<std::size_t>(lineCount) + 1, 0);
    std::size_t stations = 0;
    for (int16_t l = 1; l <= lineCount; ++l) {
      firstStation_[l] = stations;
      stations += static_cast<std::size_t>(std::max<int16_t>(network.Lines[l].StationCount, 0));
    }
    nextStation_.assign(stations + 1, 0);
    stationSlots_.assign(SlotCount(stations), Slot{});

    for (int16_t l = 1; l <= lineCount; ++l) {
      const LineRecord& line = network.Lines[l];
      Insert(lineSlots_, nextLine_, 0, HashOf(line.OperatorName, line.LineName), 0, l,
             [&](const Slot& slot) {
               const LineRecord& other = network.Lines[slot.first];
               return other.OperatorName == line.OperatorName && other.LineName == line.LineName;
             });
      for (int16_t s = 1; s <= line.StationCount; ++s) {
        const std::string_view name = line.StationName[s];
        Insert(stationSlots_, nextStation_, firstStation_[l], HashOf(l, name), l, s,
               [&](const Slot& slot) { return line.StationName[slot.first] == name; });
      }
    }
  }

  // Calls `found(l, s)` for every station s of every line l, in line and then station order,
  // that has these three names.
  template <typename Found>
  void ForEach(const std::string& operatorName, const std::string& lineName,
               const std::string& stationName, Found found) const {
    const Slot* lines = Find(lineSlots_, HashOf(operatorName, lineName), 0, [&](const Slot& slot) {
      const LineRecord& line = network_.Lines[slot.first];
      return line.OperatorName == operatorName && line.LineName == lineName;
    });
    for (int16_t l = lines != nullptr ? lines->first : 0; l != 0; l = nextLine_[l]) {
      const LineRecord& line = network_.Lines[l];
      const Slot* stations = Find(stationSlots_, HashOf(l, stationName), l, [&](const Slot& slot) {
        return line.StationName[slot.first] == stationName;
      });
      for (int16_t s = stations != nullptr ? stations->first : 0; s != 0;
           s = nextStation_[firstStation_[l] + s]) {
        found(l, s);
      }
    }
  }

 private:
  // One name in an open-addressed table: the first line (or, on `line`, the first station)
  // that has it; the others follow in order through the `next` lists. `first` 0 is a free slot.
  struct Slot {
    uint32_t hash = 0;
    int16_t line = 0;
    int16_t first = 0;
  };

  // A power of two at least a quarter above `count`: short probes, little room.
  static std::size_t SlotCount(std::size_t count) {
    std::size_t slots = 16;
    while (slots < count + count / 4) {
      slots *= 2;
    }
    return slots;
  }

  template <typename Same>
  static const Slot* Find(const std::vector<Slot>& slots, uint64_t hash, int16_t line, Same same) {
    const std::size_t mask = slots.size() - 1;
    const auto key = static_cast<uint32_t>(hash >> 32);
    for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots[at];
      if (slot.first == 0) {
        return nullptr;
      }
      if (slot.hash == key && slot.line == line && same(slot)) {
        return &slot;
      }
    }
  }

  // Adds item `item` (numbered from 1, its next entry at next[base + item]) under its name:
  // a new slot, or the end of the list of the items that have the name already.
  template <typename Same>
  static void Insert(std::vector<Slot>& slots, std::vector<int16_t>& next, std::size_t base,
                     uint64_t hash, int16_t line, int16_t item, Same same) {
    const std::size_t mask = slots.size() - 1;
    const auto key = static_cast<uint32_t>(hash >> 32);
    for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
      Slot& slot = slots[at];
      if (slot.first == 0) {
        slot = Slot{key, line, item};
        return;
      }
      if (slot.hash == key && slot.line == line && same(slot)) {
        int16_t last = slot.first;
        while (next[base + last] != 0) {
          last = next[base + last];
        }
        next[base + last] = item;
        return;
      }
    }
  }

  const Network& network_;
  std::vector<Slot> lineSlots_;
  std::vector<int16_t> nextLine_;          // the next line with the same two names, 0 = none
  std::vector<std::size_t> firstStation_;  // where line l's stations begin in nextStation_
  std::vector<int16_t> nextStation_;       // the next station of its line with the same name
  std::vector<Slot> stationSlots_;
};

}  // namespace

// No search stops at a first match: the indices end on the last one, the highest line and on it
// the highest station, and every matching station is marked.
void LinkTransferPoints(Network& network) {
  const StationIndex stations(network);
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
  const StationIndex stations(network);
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
