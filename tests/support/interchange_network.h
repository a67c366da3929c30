// A generated network shaped like a big city's: 140 lines of 15 stations, hubs whose name lies on
// more lines than a transfer point's ten branches, and small interchanges tying the lines
// together; in memory, and as the text of its line and transfer files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/network/network_tables.h"

namespace sorvela::testing::interchanges {

inline constexpr int16_t kLines = 140;
inline constexpr int16_t kStations = 15;
inline constexpr int16_t kHubStation = 1;

// A hub: its name on `lines` consecutive lines from `firstLine`, where they start, as lines start
// at a big station; the first ten (or all, when fewer) in one transfer point, the rest standing
// outside it.
struct Hub {
  const char* name;
  int16_t firstLine;
  int16_t lines;
};
inline constexpr Hub kHubs[] = {
    {"新宿", 1, 13}, {"東京", 14, 11}, {"横浜", 25, 11}, {"浅草", 36, 4}};

inline void AddBranch(Network& network, int16_t point, int16_t line, int16_t station) {
  TransferPointRecord& xfer = network.XferPoints[static_cast<std::size_t>(point)];
  const auto b = static_cast<std::size_t>(++xfer.BranchCount);
  const LineRecord& record = network.Lines[static_cast<std::size_t>(line)];
  xfer.BranchOperator[b] = record.OperatorName;
  xfer.BranchLine[b] = record.LineName;
  xfer.BranchStation[b] = record.StationName[static_cast<std::size_t>(station)];
  xfer.BranchLineIndex[b] = line;
  xfer.BranchStationIndex[b] = station;
  network.Lines[static_cast<std::size_t>(line)].XferPoint[static_cast<std::size_t>(station)] =
      point;
  network.Lines[static_cast<std::size_t>(line)].XferSlot[static_cast<std::size_t>(station)] =
      static_cast<int16_t>(b);
}

inline std::unique_ptr<Network> Build() {
  auto network = std::make_unique<Network>();
  network->LineCount = kLines;
  for (int16_t l = 1; l <= kLines; ++l) {
    LineRecord& line = network->Lines[static_cast<std::size_t>(l)];
    line.OperatorName = "鉄道" + std::to_string((l - 1) / 14 + 1);
    line.LineName = "線" + std::to_string(l);
    line.StationCount = kStations;
    line.IsLoop = l % 9 == 0 ? 1 : 0;
    for (int16_t s = 1; s <= kStations; ++s) {
      line.StationName[static_cast<std::size_t>(s)] =
          "駅" + std::to_string(l) + "の" + std::to_string(s);
    }
  }
  for (const Hub& hub : kHubs) {
    for (int16_t k = 0; k < hub.lines; ++k) {
      network->Lines[static_cast<std::size_t>(hub.firstLine + k)]
          .StationName[static_cast<std::size_t>(kHubStation)] = hub.name;
    }
  }
  int16_t p = 0;
  for (const Hub& hub : kHubs) {
    ++p;
    for (int16_t k = 0; k < hub.lines && k < kMaxBranches; ++k) {
      AddBranch(*network, p, static_cast<int16_t>(hub.firstLine + k), kHubStation);
    }
  }
  // At stations 4, 8 and 12 the lines meet in threes, shifted by 7 lines from one to the next
  // so that the points tie every line to the rest; a point's stations share one name.
  for (const int16_t position : {int16_t{4}, int16_t{8}, int16_t{12}}) {
    const int shift = 7 * (position / 4 - 1);
    for (int j = 0; j + 3 <= kLines; j += 3) {
      ++p;
      for (int b = 0; b < 3; ++b) {
        const auto l = static_cast<int16_t>((j + b + shift) % kLines + 1);
        network->Lines[static_cast<std::size_t>(l)]
            .StationName[static_cast<std::size_t>(position)] = "乗換" + std::to_string(p);
        AddBranch(*network, p, l, position);
      }
    }
  }
  network->XferPointCount = p;
  return network;
}

// The line file and the transfer file of the network, as UTF-8 text.
inline std::pair<std::string, std::string> FileTexts(const Network& network) {
  std::string lines;
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
    lines += line.OperatorName + "," + line.LineName;
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      lines += "," + std::string(line.StationName[static_cast<std::size_t>(s)].view());
    }
    lines += line.IsLoop == 1 ? ",//\r\n" : ",/\r\n";
  }
  std::string transfers;
  for (int16_t p = 1; p <= network.XferPointCount; ++p) {
    const TransferPointRecord& xfer = network.XferPoints[static_cast<std::size_t>(p)];
    for (int16_t b = 1; b <= xfer.BranchCount; ++b) {
      transfers += std::string(b == 1 ? "" : ",+,") +
                   std::string(xfer.BranchOperator[static_cast<std::size_t>(b)].view()) + "," +
                   std::string(xfer.BranchLine[static_cast<std::size_t>(b)].view()) + "," +
                   std::string(xfer.BranchStation[static_cast<std::size_t>(b)].view());
    }
    transfers += ",/\r\n";
  }
  return {lines, transfers};
}

}  // namespace sorvela::testing::interchanges
