// Test helper: networks, endpoints and searches written compactly, and found routes as text.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/search/found_routes_view.h"
#include "core/search/search_state.h"

namespace sorvela::testing {

// A station as (line, station); (0, 0) is "none", as an unmatched branch or unpicked endpoint.
struct At {
  int16_t line = 0;
  int16_t station = 0;
};

struct LineLayout {
  int16_t stationCount = 0;
  bool isLoop = false;
};

// Lines are numbered from 1 in the order given, transfer points and landmarks likewise; the
// branches of a transfer point and the access stations of a landmark in the order given.
struct NetworkLayout {
  std::vector<LineLayout> lines;
  std::vector<std::vector<At>> xferPoints;
  std::vector<std::vector<At>> landmarks;
};

// Fills the tables as loading and linking would: counts, loop flags, every station's transfer
// point and branch slot (the last branch naming a station wins), branch and access indices.
// Station names are "L<line>S<station>".
std::unique_ptr<Network> BuildNetwork(const NetworkLayout& layout);

// The same from a description such as "lines 3 3o 2; xfer 1.3 2.1; xfer 1.2 3.1; landmark 1.1
// 2.2": station counts, "o" marking a loop line; each "xfer" one transfer point with its
// branches as line.station; each "landmark" one landmark with its access stations.
std::unique_ptr<Network> BuildNetwork(std::string_view description);
NetworkLayout ParseNetworkLayout(std::string_view description);

// `lines` lines of `stations` stations each. At every station position 1..`groups`, the lines
// are split into transfer points of `branches` lines each, consecutive line numbers shifted by 7
// from one position to the next so that the points tie all lines together.
NetworkLayout GridLayout(int16_t lines, int16_t stations, int16_t groups, int16_t branches);

// A random network: 1..`maxLines` lines of up to nine stations, about three in ten of them loops,
// and 0..`maxPoints` - 1 transfer points that join at most one station of each line, a station
// belonging to at most one point.
NetworkLayout RandomLinesAndPoints(std::mt19937& rng, int maxLines, int maxPoints);

// Station endpoints, as two station picks leave them.
Endpoints StationEndpoints(At origin, At dest);
// A landmark endpoint, as a landmark pick leaves it: the index and the access stations copied.
void SetOriginLandmark(Endpoints& endpoints, const Network& network, int16_t landmark);
void SetDestLandmark(Endpoints& endpoints, const Network& network, int16_t landmark);

// A network with its endpoints and a search state, all on the heap (they are large).
struct World {
  std::unique_ptr<Network> network;
  Endpoints endpoints;
  std::unique_ptr<SearchState> search = std::make_unique<SearchState>();

  FoundRoutesView Run(SearchKind kind, RouteMode mode, int16_t multiplicity);
};

// The chain of found route k, seed first, as record indices (following |Parent|); stops after
// kMaxLevels + 1 steps so that a broken chain cannot loop.
std::vector<int16_t> RouteChain(const SearchState& search, int16_t route);

// Route k as its stops: "1.1 1.2 1.3 ~2.1 2.2", "~" marking a stop reached by a transfer.
std::string RouteText(const SearchState& search, int16_t route);
// Every found route, in order.
std::vector<std::string> RouteTexts(const SearchState& search);

// The records 1..SearchRecordCount (at most the table's capacity).
std::vector<SearchRecord> UsedRecords(const SearchState& search);

}  // namespace sorvela::testing

// Comparison and printing for the test tables; beside the records so that lookup finds them.
namespace sorvela {
bool operator==(const SearchRecord& a, const SearchRecord& b);
bool operator==(const FoundRoute& a, const FoundRoute& b);
void PrintTo(const SearchRecord& record, std::ostream* os);
void PrintTo(const FoundRoute& route, std::ostream* os);
}  // namespace sorvela
