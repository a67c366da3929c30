// Small networks for the picker tests, written straight into the tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/network/network_tables.h"

namespace sorvela::testing {

// The network is several megabytes: keep it on the heap.
inline std::unique_ptr<Network> EmptyNetwork() {
  return std::make_unique<Network>();
}

// Appends a line and returns its index.
inline int16_t AddLine(Network& network, std::string operatorName, std::string lineName,
                       const std::vector<std::string>& stations) {
  const auto index = static_cast<int16_t>(network.LineCount + 1);
  LineRecord& line = network.Lines[static_cast<std::size_t>(index)];
  line.OperatorName = std::move(operatorName);
  line.LineName = std::move(lineName);
  int16_t count = 0;
  for (const std::string& name : stations) {
    ++count;
    line.StationName[static_cast<std::size_t>(count)] = name;
  }
  line.StationCount = count;
  network.LineCount = index;
  return index;
}

// Appends a landmark whose access stations are already resolved to (line, station) pairs, as
// linking would leave them; returns its index.
inline int16_t AddLandmark(Network& network, std::string name,
                           const std::vector<std::pair<int16_t, int16_t>>& access) {
  const auto index = static_cast<int16_t>(network.LandmarkCount + 1);
  LandmarkRecord& landmark = network.Landmarks[static_cast<std::size_t>(index)];
  landmark.LandmarkName = std::move(name);
  int16_t count = 0;
  for (const auto& [line, station] : access) {
    ++count;
    landmark.AccessLineIndex[static_cast<std::size_t>(count)] = line;
    landmark.AccessStationIndex[static_cast<std::size_t>(count)] = station;
  }
  landmark.AccessCount = count;
  network.LandmarkCount = index;
  return index;
}

}  // namespace sorvela::testing
