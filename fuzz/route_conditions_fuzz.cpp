// Fuzz target: route queries under conditions, as the route command asks them. Over a loaded set
// (the sample set, or one read from the rest of the input) the input's first part names up to
// two queries: both ends as the command line names places (stations, groups, landmarks), the
// search's kind, mode and count, and conditions (via places, avoided places and lines, only
// operators, no change at, the order and the thinning). Each found route must start at an
// origin candidate and end at a destination candidate, move by neighbours and transfers, enter
// no closed station, change at no barred one, pass the via places in order, and be listed once;
// from a place to itself there is none; the answer prints as text and as JSON.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cli/place_syntax.h"
#include "cli/route_conditions.h"
#include "cli/route_query.h"
#include "core/network/network_tables.h"
#include "core/program.h"
#include "core/search/conditioned_search.h"
#include "core/search/destination_tests.h"
#include "core/search/search_conditions.h"
#include "fuzz_support.h"

namespace {

using sorvela::fuzz::Require;

using sorvela::fuzz::Choices;

using Stations = std::vector<sorvela::StationRef>;

bool Holds(const Stations& stations, int16_t line, int16_t station) {
  return std::find(stations.begin(), stations.end(), sorvela::StationRef{line, station}) !=
         stations.end();
}

// An end's candidates as the pick left them, those that name a station.
Stations Candidates(int16_t count, const sorvela::Table<int16_t, sorvela::kMaxCandidates>& lines,
                    const sorvela::Table<int16_t, sorvela::kMaxCandidates>& stations) {
  Stations candidates;
  for (int16_t i = 1; i <= count && i <= sorvela::kMaxCandidates; ++i) {
    if (sorvela::IsStationIndex(lines[i], stations[i])) {
      candidates.push_back({lines[i], stations[i]});
    }
  }
  return candidates;
}

Stations Open(Stations stations, const sorvela::StationSet& closed) {
  std::erase_if(stations,
                [&](const sorvela::StationRef& s) { return closed.Contains(s.line, s.station); });
  std::sort(stations.begin(), stations.end(), [](const auto& a, const auto& b) {
    return std::pair(a.line, a.station) < std::pair(b.line, b.station);
  });
  stations.erase(std::unique(stations.begin(), stations.end()), stations.end());
  return stations;
}

// Whether a transfer from `from` reaches `to`: a branch of from's point other than its own.
bool IsTransfer(const sorvela::Network& network, const sorvela::SearchRecord& from,
                const sorvela::SearchRecord& to) {
  const sorvela::LineRecord& line = network.Lines[from.Line];
  const int16_t point = line.XferPoint[from.Station];
  if (point == 0) {
    return false;
  }
  const sorvela::TransferPointRecord& xfer = network.XferPoints[point];
  for (int16_t b = 1; b <= xfer.BranchCount; ++b) {
    if (b != line.XferSlot[from.Station] && xfer.BranchLineIndex[b] == to.Line &&
        xfer.BranchStationIndex[b] == to.Station) {
      return true;
    }
  }
  return false;
}

bool IsLineMove(const sorvela::Network& network, const sorvela::SearchRecord& from,
                const sorvela::SearchRecord& to) {
  const sorvela::LineRecord& line = network.Lines[from.Line];
  if (to.Line != from.Line || (to.Direction != 1 && to.Direction != -1)) {
    return false;
  }
  int next = from.Station + to.Direction;
  if (next < 1 || next > line.StationCount) {
    if (line.IsLoop != 1) {
      return false;
    }
    next = to.Direction > 0 ? 1 : line.StationCount;
  }
  return to.Station == next;
}

std::vector<sorvela::SearchRecord> ChainOf(const sorvela::SearchState& search, int16_t route) {
  const sorvela::FoundRoute& found = search.FoundRoutes[route];
  Require(found.Depth >= 2 && found.Depth <= sorvela::kMaxRouteStops, "a route has 2 to 200 stops");
  std::vector<sorvela::SearchRecord> chain(static_cast<std::size_t>(found.Depth));
  int record = found.LastRecord;
  for (auto i = chain.size(); i > 0; --i) {
    Require(record >= 1 && record <= search.SearchRecordCount, "a chain stays in the records");
    chain[i - 1] = search.SearchRecords[static_cast<std::size_t>(record)];
    record = std::abs(chain[i - 1].Parent);
  }
  Require(record == 0, "a chain begins with a seed");
  return chain;
}

void CheckRoute(const sorvela::Network& network, const std::vector<sorvela::SearchRecord>& chain,
                const Stations& origins, const Stations& dests,
                const sorvela::SearchConditions& conditions, const sorvela::StationSet& closed,
                const sorvela::StationSet& barred) {
  Require(Holds(origins, chain.front().Line, chain.front().Station),
          "a route starts at an open origin candidate");
  Require(Holds(dests, chain.back().Line, chain.back().Station),
          "a route ends at an open destination candidate");
  std::size_t via = 0;
  std::vector<Stations> viaStations;
  for (const sorvela::ConditionPlace& place : conditions.via) {
    viaStations.push_back(sorvela::StationsOf(network, place));
  }
  for (std::size_t k = 0; k < chain.size(); ++k) {
    const sorvela::SearchRecord& to = chain[k];
    Require(!closed.Contains(to.Line, to.Station), "a route enters no closed station");
    while (via < viaStations.size() && Holds(viaStations[via], to.Line, to.Station)) {
      ++via;
    }
    if (k == 0) {
      continue;
    }
    const sorvela::SearchRecord& from = chain[k - 1];
    if (to.XferFlag == 1) {
      Require(IsTransfer(network, from, to), "a transfer reaches a branch of the point");
      Require(!barred.Contains(from.Line, from.Station), "no change at a barred station");
    } else {
      Require(IsLineMove(network, from, to), "a line move reaches the neighbour on its line");
    }
  }
  Require(via == viaStations.size(), "a route passes the via places in order");
  if (conditions.distinct) {
    std::vector<std::string_view> names;
    for (const sorvela::SearchRecord& stop : chain) {
      const std::string_view name = network.Lines[stop.Line].StationName[stop.Station];
      if (names.empty() || names.back() != name) {
        names.push_back(name);
      }
    }
    std::sort(names.begin(), names.end());
    Require(std::adjacent_find(names.begin(), names.end()) == names.end(),
            "a distinct route passes no name twice");
  }
}

std::vector<sorvela::ConditionPlace> Places(Choices& choices, const sorvela::Network& network,
                                            const std::string& option, int most) {
  std::vector<sorvela::ConditionPlace> places;
  std::ostringstream ignored;
  for (int n = choices.Byte() % (most + 1); n > 0; --n) {
    if (const auto place =
            sorvela::ResolveConditionPlace(ignored, network, option, std::string(choices.Text()))) {
      places.push_back(*place);
    }
  }
  return places;
}

sorvela::SearchConditions ReadConditions(Choices& choices, const sorvela::Network& network) {
  sorvela::SearchConditions conditions;
  // One more via place than a search takes, for the refusal.
  conditions.via = Places(choices, network, "--via", static_cast<int>(sorvela::kMaxViaPlaces) + 1);
  conditions.avoid = Places(choices, network, "--avoid", 2);
  for (int n = choices.Byte() % 3; n > 0 && network.LineCount > 0; --n) {
    conditions.avoidLines.push_back(static_cast<int16_t>(1 + choices.Byte() % network.LineCount));
  }
  for (int n = choices.Byte() % 3; n > 0 && network.LineCount > 0; --n) {
    conditions.onlyOperators.push_back(
        network.Lines[1 + choices.Byte() % network.LineCount].OperatorName);
  }
  conditions.noChangeAt = Places(choices, network, "--no-change-at", 2);
  const uint8_t order = choices.Byte();
  conditions.order = static_cast<sorvela::RouteOrder>(order % 3);
  conditions.distinct = (order & 4) != 0;
  return conditions;
}

void AskAndCheck(sorvela::Program& program, Choices& choices) {
  const sorvela::Network& network = program.network;
  const uint8_t settings = choices.Byte();
  sorvela::RouteQuery query;
  query.kind =
      (settings & 1) != 0 ? sorvela::SearchKind::FewestTransfers : sorvela::SearchKind::Shortest;
  query.mode = static_cast<sorvela::RouteMode>((settings >> 1) % 4);
  query.Multiplicity = static_cast<int16_t>(choices.Byte() % 11);
  const sorvela::PlaceLookup from = sorvela::ResolvePlace(network, choices.Text());
  const sorvela::PlaceLookup to = sorvela::ResolvePlace(network, choices.Text());
  const sorvela::SearchConditions conditions = ReadConditions(choices, network);
  if (!from.place || !to.place) {
    return;
  }

  program.endpoints = {};
  query.origin = *from.place;
  query.destination = *to.place;
  query.conditions = conditions;
  const sorvela::RouteAnswer answer = sorvela::AnswerRoute(program, query);
  Require(!sorvela::RenderText(answer).empty(), "an answer prints as text");
  Require(!sorvela::RenderJson(answer).dump().empty(), "an answer prints as JSON");

  const sorvela::SearchState& search = program.search;
  Require(search.FoundCount >= 0 && search.FoundCount <= sorvela::kMaxFoundRoutes,
          "at most ten routes");
  if (answer.refusal != sorvela::ConditionRefusal::kNone) {
    Require(search.FoundCount == 0, "a refused search finds nothing");
    return;
  }
  if (query.mode != sorvela::RouteMode::None && query.Multiplicity > 0) {
    Require(search.FoundCount <= query.Multiplicity, "no more routes than asked for");
  }
  const sorvela::Endpoints& ends = program.endpoints;
  const sorvela::StationSet closed = sorvela::ClosedStations(network, conditions);
  const sorvela::StationSet barred = sorvela::BarredStations(network, conditions);
  const Stations origins = Open(
      Candidates(sorvela::OriginCandidateCount(network, ends), ends.OriginLine, ends.OriginStation),
      closed);
  const Stations dests =
      Open(Candidates(sorvela::DestCandidateCount(network, ends), ends.DestLine, ends.DestStation),
           closed);
  if (!origins.empty() && origins == dests) {
    Require(search.FoundCount == 0, "no route from a place to itself");
  }
  std::vector<std::vector<std::tuple<int16_t, int16_t, int16_t>>> listed;
  for (int16_t k = 1; k <= search.FoundCount; ++k) {
    const std::vector<sorvela::SearchRecord> chain = ChainOf(search, k);
    CheckRoute(network, chain, origins, dests, conditions, closed, barred);
    std::vector<std::tuple<int16_t, int16_t, int16_t>> stops;
    for (const sorvela::SearchRecord& stop : chain) {
      stops.emplace_back(stop.Line, stop.Station, stop.XferFlag);
    }
    // Joined legs: a plain search may list one route twice from a landmark that names a
    // station twice (each is seeded), a search with via places never.
    Require(
        conditions.via.empty() || std::find(listed.begin(), listed.end(), stops) == listed.end(),
        "a route joined from legs is listed once");
    listed.push_back(std::move(stops));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> parts = sorvela::fuzz::SplitParts(bytes, 4);
  Choices choices(parts.front());
  std::unique_ptr<sorvela::Program> loaded;
  sorvela::Program* program = &sorvela::fuzz::QueryProgram(parts, loaded);
  for (int query = 0; query < 2 && !choices.AtEnd(); ++query) {
    AskAndCheck(*program, choices);
  }
  return 0;
}
