// What an import will write: lines, transfer points and landmarks over the feed's stations.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/network/network_tables.h"

namespace sorvela {

// A table filled to its capacity loads whole, but the program shows its capacity message at
// every load; an import leaves each one record short of full.
inline constexpr int16_t kWrittenLines = kMaxLines - 1;
inline constexpr int16_t kWrittenXferPoints = kMaxXferPoints - 1;
inline constexpr int16_t kWrittenLandmarks = kMaxLandmarks - 1;

// Which lines a cut over the line capacity keeps.
enum class LineKeeping {
  kCoverage,  // those that reach the lines kept and add the most stations, then the most trips
  kTrips,     // those with the most trips
};

using Stations = std::vector<int32_t>;  // station ids: the stop index of each station

// One way the trips of a route run; a loop's stations do not repeat the first at the end.
struct Pattern {
  Stations stations;
  bool loop = false;
  int32_t trips = 0;
  int32_t order = 0;    // of first appearance, to keep the feed's order among equals
  bool oneWay = false;  // a loop whose trips all run round the same way
};

// A line to be written.
struct PlannedLine {
  int32_t route = 0;
  Pattern pattern;
  std::string operatorName;  // written text
  std::string lineName;      // written text
  bool split = false;
};

// A transfer point to be written: its branches as (line, station position).
struct PlannedPoint {
  std::vector<std::pair<int32_t, int32_t>> branches;
  int32_t order = 0;
};

// A landmark to be written: its name as given and its stations as (line, station position).
struct PlannedLandmark {
  std::string name;
  std::vector<std::pair<int32_t, int32_t>> access;
};

struct ImportPlan {
  std::vector<int32_t> stationOf;  // per stop: its station
  std::vector<PlannedLine> lines;
  std::vector<PlannedPoint> points;
  std::vector<PlannedLandmark> landmarks;
};

}  // namespace sorvela
