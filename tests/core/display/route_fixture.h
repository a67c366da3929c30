// Small networks and search states built directly, for the route detail tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/network/network_tables.h"
#include "core/search/search_state.h"

namespace sorvela::testing {

struct LineLayout {
  std::string OperatorName;
  std::string LineName;
  std::vector<std::string> Stations;
};

// One stop: a line index and a station index on it.
struct Place {
  int16_t Line = 0;
  int16_t Station = 0;
};

// Lines 1..n as given; each transfer point lists its branches as stations, and the stations
// get XferPoint and XferSlot as linking would give them; landmarks get only their names.
std::unique_ptr<Network> MakeNetwork(const std::vector<LineLayout>& lines,
                                     const std::vector<std::vector<Place>>& xferPoints = {},
                                     const std::vector<std::string>& landmarks = {});

// The network of the three sample files: 本線, 環状線 and 港線 of two operators, transfer points
// at さくら and みどり, landmarks みなと公園 and さくら会館.
std::unique_ptr<Network> SampleNetwork();

// A finished search whose found routes run through these stops, origin first. The chain records
// lie apart among unrelated sibling records; every end record but the last route's carries a
// negative Parent, as after a search stopped by its quota.
std::unique_ptr<SearchState> MakeSearch(const std::vector<std::vector<Place>>& routes);

// A long line of `count` stations named 駅1, 駅2, ...
LineLayout LongLine(const std::string& lineName, int count);

}  // namespace sorvela::testing
