// Fuzz target: a whole query as a user makes it. Over a loaded set (the sample set, or one read
// from the rest of the input) the input's first part picks endpoints through the pickers
// (line and station rows, landmark rows, place-name hits, the command line's place syntax) and
// asks for searches in any route mode and count; each runs as both searches, and every found
// route is rebuilt and listed. Each route must run from an origin candidate to a destination
// candidate by moves to a neighbour on a line or transfers between branches of one point, and
// list as many rows and stations as the listing rules give.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/place_syntax.h"
#include "core/display/route_detail.h"
#include "core/network/network_tables.h"
#include "core/pickers/endpoint_picking.h"
#include "core/pickers/picker_rows.h"
#include "core/pickers/place_resolver.h"
#include "core/pickers/place_search.h"
#include "core/program.h"
#include "core/search/found_routes_view.h"
#include "core/search/ranked_routes.h"
#include "core/search/search_command.h"
#include "fuzz_support.h"

namespace {

using sorvela::fuzz::Require;

using sorvela::fuzz::Choices;

struct Candidate {
  int16_t line;
  int16_t station;
  friend bool operator==(const Candidate&, const Candidate&) = default;
};

// A landmark's access stations, a group's stations (as many as the candidates hold), or the one.
std::vector<Candidate> Candidates(
    const sorvela::Network& network, int16_t landmark, int16_t group,
    const sorvela::Table<int16_t, sorvela::kMaxCandidates>& lines,
    const sorvela::Table<int16_t, sorvela::kMaxCandidates>& stations) {
  const int16_t count = landmark != 0
                            ? network.Landmarks[static_cast<std::size_t>(landmark)].AccessCount
                        : group > 0 ? group
                                    : int16_t{1};
  std::vector<Candidate> candidates;
  for (int16_t i = 1; i <= count; ++i) {
    candidates.push_back(
        {lines[static_cast<std::size_t>(i)], stations[static_cast<std::size_t>(i)]});
  }
  return candidates;
}

bool IsCandidate(const std::vector<Candidate>& candidates, const sorvela::RouteStop& stop) {
  return std::find(candidates.begin(), candidates.end(), Candidate{stop.Line, stop.Station}) !=
         candidates.end();
}

const sorvela::LineRecord& LineOf(const sorvela::Network& network, int16_t line) {
  return network.Lines[static_cast<std::size_t>(line)];
}

int16_t XferPointOf(const sorvela::Network& network, const sorvela::RouteStop& stop) {
  return LineOf(network, stop.Line).XferPoint[static_cast<std::size_t>(stop.Station)];
}

// The station a move in `direction` from `station` reaches, with the wrap of a loop line; 0 at
// the end of a line that is no loop.
int16_t NextOnLine(const sorvela::LineRecord& line, int16_t station, int16_t direction) {
  const int16_t next = static_cast<int16_t>(station + direction);
  if (next >= 1 && next <= line.StationCount) {
    return next;
  }
  if (line.IsLoop == 1) {
    return direction > 0 ? int16_t{1} : line.StationCount;
  }
  return 0;
}

// A transfer from `from` may reach any branch of its transfer point but its own.
bool IsTransfer(const sorvela::Network& network, const sorvela::RouteStop& from,
                const sorvela::RouteStop& to) {
  const sorvela::LineRecord& line = LineOf(network, from.Line);
  const int16_t point = line.XferPoint[static_cast<std::size_t>(from.Station)];
  if (point == 0) {
    return false;
  }
  const sorvela::TransferPointRecord& record = network.XferPoints[static_cast<std::size_t>(point)];
  const int16_t own = line.XferSlot[static_cast<std::size_t>(from.Station)];
  for (int16_t b = 1; b <= record.BranchCount; ++b) {
    const auto i = static_cast<std::size_t>(b);
    if (b != own && record.BranchLineIndex[i] == to.Line &&
        record.BranchStationIndex[i] == to.Station) {
      return true;
    }
  }
  return false;
}

void CheckRoute(const sorvela::Program& program, int16_t route,
                const sorvela::RouteDetailView& view) {
  const sorvela::Network& network = program.network;
  const sorvela::SearchState& search = program.search;
  const sorvela::Endpoints& endpoints = program.endpoints;
  const sorvela::FoundRoute& found = search.FoundRoutes[static_cast<std::size_t>(route)];
  const int16_t n = found.Depth;
  Require(n >= 2 && n <= sorvela::kMaxRouteStops, "a route has 2 to 200 stops");

  // The chain, end first, against the rebuilt stops.
  std::vector<const sorvela::SearchRecord*> chain(static_cast<std::size_t>(n) + 1);
  int record = found.LastRecord;
  for (int16_t i = n; i >= 1; --i) {
    Require(record >= 1 && record <= search.SearchRecordCount, "a chain stays in the records");
    const sorvela::SearchRecord& r = search.SearchRecords[static_cast<std::size_t>(record)];
    chain[static_cast<std::size_t>(i)] = &r;
    const sorvela::RouteStop& stop = program.RoutePath[static_cast<std::size_t>(i)];
    Require(stop.Line == r.Line && stop.Station == r.Station, "the stops are the chain's");
    Require(stop.Line >= 1 && stop.Line <= network.LineCount && stop.Station >= 1 &&
                stop.Station <= LineOf(network, stop.Line).StationCount,
            "every stop is a loaded station");
    record = std::abs(r.Parent);
  }
  Require(chain[1]->Parent == 0 && chain[1]->Direction == 0 && chain[1]->XferFlag == 0,
          "a chain begins with a seed");

  const sorvela::RoutePathTable& path = program.RoutePath;
  Require(IsCandidate(Candidates(network, endpoints.OriginLandmark, endpoints.OriginGroup,
                                 endpoints.OriginLine, endpoints.OriginStation),
                      path[1]),
          "a route starts at an origin candidate");
  Require(IsCandidate(Candidates(network, endpoints.DestLandmark, endpoints.DestGroup,
                                 endpoints.DestLine, endpoints.DestStation),
                      path[static_cast<std::size_t>(n)]),
          "a route ends at a destination candidate");

  for (int16_t i = 2; i <= n; ++i) {
    const sorvela::SearchRecord& r = *chain[static_cast<std::size_t>(i)];
    const sorvela::RouteStop& from = path[static_cast<std::size_t>(i - 1)];
    const sorvela::RouteStop& to = path[static_cast<std::size_t>(i)];
    if (r.XferFlag == 1) {
      Require(r.Direction == 0 && chain[static_cast<std::size_t>(i - 1)]->XferFlag == 0,
              "a transfer arrival stands, and was not reached by a transfer");
      Require(IsTransfer(network, from, to), "a transfer reaches a branch of the point");
    } else {
      Require(r.Direction == 1 || r.Direction == -1, "a line move travels");
      Require(to.Line == from.Line &&
                  to.Station == NextOnLine(LineOf(network, from.Line), from.Station, r.Direction),
              "a line move reaches the neighbour on its line");
    }
  }

  // The change marks, the rows and the counts of the listing.
  const auto sharesPoint = [&](int16_t a, int16_t b) {
    const int16_t point = XferPointOf(network, path[static_cast<std::size_t>(a)]);
    return point != 0 && point == XferPointOf(network, path[static_cast<std::size_t>(b)]);
  };
  const bool firstMarked = sharesPoint(1, 2);
  const bool lastMarked = sharesPoint(n, static_cast<int16_t>(n - 1));
  int unmarked = 0;
  for (int16_t i = 1; i <= n; ++i) {
    const bool marked = (i == 1 && firstMarked) || (i == n && lastMarked);
    Require(path[static_cast<std::size_t>(i)].ChangeHere == (marked ? 1 : 0),
            "only an end stop sharing a point with its neighbour is marked");
    unmarked += marked ? 0 : 1;
  }
  const int stations = unmarked + (n == 2 && firstMarked && lastMarked ? 1 : 0);
  const std::size_t rows = static_cast<std::size_t>(n) + (endpoints.OriginLandmark > 0 ? 1 : 0) +
                           (endpoints.DestLandmark > 0 ? 1 : 0);
  Require(view.rows.size() == rows, "one row per stop and per landmark endpoint");
  Require(view.stationCount == stations, "the station count counts the unmarked stops");
  Require(view.operatorCount >= 1 && view.operatorCount <= view.lineCount &&
              view.lineCount <= view.stationCount,
          "operators <= lines <= stations");
  Require(!view.summary.empty(), "a listed route has its summary");
}

// The ranked search between the same candidates: every route a loopless ride by the moves of
// the network from an origin to a destination, in the order asked, no two passing the same
// names.
void CheckRanked(const sorvela::Program& program, sorvela::SearchKind kind, int16_t count) {
  const sorvela::Network& network = program.network;
  const sorvela::Endpoints& endpoints = program.endpoints;
  sorvela::RankedQuery query;
  for (const Candidate& c : Candidates(network, endpoints.OriginLandmark, endpoints.OriginGroup,
                                       endpoints.OriginLine, endpoints.OriginStation)) {
    query.origins.push_back({c.line, c.station});
  }
  for (const Candidate& c : Candidates(network, endpoints.DestLandmark, endpoints.DestGroup,
                                       endpoints.DestLine, endpoints.DestStation)) {
    query.destinations.push_back({c.line, c.station});
  }
  query.kind = kind;
  query.count = count;
  const std::vector<sorvela::RankedRoute> routes = sorvela::FindRankedRoutes(network, query);
  Require(routes.size() <= static_cast<std::size_t>(std::max<int16_t>(count, 0)),
          "no more ranked routes than asked");
  std::vector<std::vector<std::string_view>> seen;
  std::pair<int, int> last{0, 0};
  for (const sorvela::RankedRoute& route : routes) {
    Require(route.stops.size() >= 2, "a ranked route has two stops at least");
    const auto at = [](const sorvela::RankedStop& stop) {
      return sorvela::StationRef{stop.line, stop.station};
    };
    const auto in = [](const std::vector<sorvela::StationRef>& set, sorvela::StationRef ref) {
      return std::find(set.begin(), set.end(), ref) != set.end();
    };
    Require(in(query.origins, at(route.stops.front())), "a ranked route starts at an origin");
    Require(in(query.destinations, at(route.stops.back())), "a ranked route ends at a destination");
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < route.stops.size(); ++i) {
      const sorvela::RankedStop& stop = route.stops[i];
      Require(stop.line >= 1 && stop.line <= network.LineCount && stop.station >= 1 &&
                  stop.station <= LineOf(network, stop.line).StationCount,
              "every ranked stop is a loaded station");
      for (std::size_t j = 0; j < i; ++j) {
        Require(at(route.stops[j]) != at(stop), "a ranked route repeats no station");
      }
      const std::string_view name =
          LineOf(network, stop.line).StationName[static_cast<std::size_t>(stop.station)].view();
      if (names.empty() || names.back() != name) {
        Require(std::find(names.begin(), names.end(), name) == names.end(),
                "a ranked route passes no name twice");
        names.push_back(name);
      }
      if (i == 0) {
        continue;
      }
      const sorvela::RankedStop& prev = route.stops[i - 1];
      const sorvela::RouteStop from{prev.line, prev.station, 0};
      const sorvela::RouteStop to{stop.line, stop.station, 0};
      if (stop.transfer) {
        Require(!prev.transfer && IsTransfer(network, from, to), "a ranked change is a transfer");
      } else {
        Require(stop.line == prev.line && stop.station == NextOnLine(LineOf(network, prev.line),
                                                                     prev.station, stop.direction),
                "a ranked line move reaches the neighbour");
      }
    }
    Require(std::find(seen.begin(), seen.end(), names) == seen.end(), "no ranked near-copies");
    seen.push_back(names);
    Require(route.transfers == sorvela::CountTransfers(route.stops), "transfers counted once");
    const int stops = static_cast<int>(route.stops.size());
    const std::pair<int, int> key = kind == sorvela::SearchKind::FewestTransfers
                                        ? std::pair(route.transfers, stops)
                                        : std::pair(stops, route.transfers);
    Require(last <= key, "ranked routes come in the order asked");
    last = key;
  }
}

void SearchAndCheck(sorvela::Program& program, sorvela::SearchKind kind, sorvela::RouteMode mode,
                    int16_t multiplicity) {
  CheckRanked(program, kind, multiplicity);
  program.query.Multiplicity = multiplicity;
  const sorvela::FoundRoutesView view = sorvela::RunSearchCommand(
      program.network, program.endpoints, program.search, multiplicity, kind, mode);
  const sorvela::SearchState& search = program.search;
  Require(search.FoundCount >= 0 && search.FoundCount <= sorvela::kMaxFoundRoutes,
          "at most ten routes");
  Require(multiplicity == 0 || search.FoundCount <= multiplicity, "the quota stops a search");
  Require(search.SearchOverflow >= sorvela::kNotCutShort &&
              search.SearchOverflow <= sorvela::kXferRecordsFull &&
              (kind == sorvela::SearchKind::FewestTransfers ||
               search.SearchOverflow != sorvela::kXferRecordsFull),
          "an overflow code of the search");
  Require(view.rows.size() == static_cast<std::size_t>(search.FoundCount),
          "one row per found route");
  Require(search.FoundCount == 0 || !view.countText.empty(), "found routes are counted");
  if (mode == sorvela::RouteMode::Single && search.FoundCount > 0) {
    std::vector<Candidate> destinations =
        Candidates(program.network, program.endpoints.DestLandmark, program.endpoints.DestGroup,
                   program.endpoints.DestLine, program.endpoints.DestStation);
    std::sort(destinations.begin(), destinations.end(), [](const Candidate& a, const Candidate& b) {
      return a.line != b.line ? a.line < b.line : a.station < b.station;
    });
    destinations.erase(std::unique(destinations.begin(), destinations.end()), destinations.end());
    Require(static_cast<std::size_t>(search.FoundCount) <= destinations.size(),
            "a single route per destination station");
  }

  for (int16_t k = 1; k <= search.FoundCount; ++k) {
    if (kind == sorvela::SearchKind::Shortest && k > 1) {
      Require(search.FoundRoutes[static_cast<std::size_t>(k)].Depth >=
                  search.FoundRoutes[static_cast<std::size_t>(k - 1)].Depth,
              "the shortest search finds routes in order of length");
    }
    const std::optional<sorvela::RouteDetailView> detail =
        sorvela::SelectFoundRoute(program.network, program.endpoints, search, k - 1,
                                  program.RoutePath, sorvela::TextLength::kShown);
    Require(detail.has_value(), "every found route can be shown");
    CheckRoute(program, k, *detail);
  }
  Require(!sorvela::SelectFoundRoute(program.network, program.endpoints, search, search.FoundCount,
                                     program.RoutePath, sorvela::TextLength::kShown),
          "the row past the routes shows nothing");
}

void RunQuery(sorvela::Program& program, Choices& choices) {
  const sorvela::Network& network = program.network;
  // Three search commands at most: each runs both searches and lists every route, and more
  // in one input would only slow the run down.
  int searches = 0;
  std::vector<std::string> stationRows;
  int hitRows = 0;
  for (int action = 0; action < 16 && !choices.AtEnd(); ++action) {
    switch (choices.Byte() % 8) {
      case 0:
        sorvela::AdvancePickState(program.endpoints);
        break;
      case 1:
        sorvela::ClickEndpointLabel(program.endpoints, sorvela::Endpoint::kOrigin);
        break;
      case 2:
        sorvela::ClickEndpointLabel(program.endpoints, sorvela::Endpoint::kDestination);
        break;
      case 3: {
        // The station list shows the rows of the line clicked last, which may be an earlier one.
        if (const std::optional<int> lineRow = choices.Row(network.LineCount)) {
          stationRows = sorvela::ClickLineRow(program.endpoints, network, *lineRow)
                            .value_or(std::vector<std::string>{});
        }
        if (const std::optional<int> row = choices.Row(static_cast<int>(stationRows.size()))) {
          sorvela::ClickStationRow(program.endpoints, network, *row);
        }
        break;
      }
      case 4:
        if (const std::optional<int> row = choices.Row(network.LandmarkCount)) {
          sorvela::ClickLandmarkRow(program.endpoints, network, *row);
        }
        break;
      case 5: {
        // The hit list always has a row: " ありません " when there are no hits.
        const std::string_view text = choices.Text();
        const sorvela::PlaceSearchOutcome outcome = sorvela::SearchPlaceNames(
            program.places, network, text, {}, sorvela::TextLength::kShown);
        if (!outcome.overflowed) {
          hitRows = static_cast<int>(outcome.rows.size());
        }
        if (const std::optional<int> row = choices.Row(hitRows)) {
          sorvela::ClickPlaceHitRow(program.endpoints, network, program.places, *row);
        }
        break;
      }
      case 6: {
        const sorvela::PlaceLookup lookup = sorvela::ResolvePlace(network, choices.Text());
        if (lookup.place) {
          // As the command line picks one, through the pick state the window has.
          sorvela::PickPlace(program.endpoints, network, *lookup.place);
        }
        break;
      }
      case 7: {
        const auto mode = static_cast<sorvela::RouteMode>(choices.Byte() % 4);
        const auto multiplicity = static_cast<int16_t>(choices.Byte() % 11);
        if (++searches > 3) {
          break;
        }
        SearchAndCheck(program, sorvela::SearchKind::Shortest, mode, multiplicity);
        SearchAndCheck(program, sorvela::SearchKind::FewestTransfers, mode, multiplicity);
        // The search command closes the pickers; their lists are empty until opened again.
        stationRows.clear();
        hitRows = 0;
        break;
      }
    }
  }
  if (searches == 0) {
    SearchAndCheck(program, sorvela::SearchKind::Shortest, sorvela::RouteMode::Single, 1);
    SearchAndCheck(program, sorvela::SearchKind::FewestTransfers, sorvela::RouteMode::Single, 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The sample's program state is kept for the whole run, as the program keeps its own, and what
  // the input does not choose is brought back to a start first; a set of the input gets a
  // program of its own, started on it.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> parts = sorvela::fuzz::SplitParts(bytes, 4);
  Choices choices(parts.front());
  std::unique_ptr<sorvela::Program> loaded;
  sorvela::Program* program = &sorvela::fuzz::QueryProgram(parts, loaded);
  program->endpoints = {};
  program->places.PlaceHitCount = 0;
  RunQuery(*program, choices);
  return 0;
}
