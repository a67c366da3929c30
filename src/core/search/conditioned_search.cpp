// The search command under the rider's conditions.
#include "core/search/conditioned_search.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/search/destination_tests.h"
#include "core/search/fewest_transfers_search.h"
#include "core/search/ranked_routes.h"
#include "core/search/route_path.h"
#include "core/search/search_command.h"
#include "core/search/search_reset.h"
#include "core/search/shortest_search.h"
#include "core/text/number_text.h"

namespace sorvela {
namespace {

using Chain = std::vector<SearchRecord>;  // a route's records, seed first

// The station names a route passes, a change at one station (two stops of one name in a row)
// being one visit.
std::vector<std::string_view> NamesPassed(const Network& network, const Chain& chain) {
  std::vector<std::string_view> names;
  for (const SearchRecord& record : chain) {
    const std::string_view name = network.Lines[record.Line].StationName[record.Station];
    if (names.empty() || names.back() != name) {
      names.push_back(name);
    }
  }
  return names;
}

bool PassesANameTwice(std::vector<std::string_view> names) {
  std::sort(names.begin(), names.end());
  return std::adjacent_find(names.begin(), names.end()) != names.end();
}

// Drops the near-copies: a route that passes a station name twice (a lap of a loop line, a
// detour back through where it was), and one that passes the same names in the same order as a
// route kept before it (a change that changes nothing, a hop to a parallel line).
class NearCopies {
 public:
  explicit NearCopies(const Network& network) : network_(network) {}

  bool Keep(const Chain& chain) {
    std::vector<std::string_view> names = NamesPassed(network_, chain);
    if (PassesANameTwice(names) || std::find(kept_.begin(), kept_.end(), names) != kept_.end()) {
      return false;
    }
    kept_.push_back(std::move(names));
    return true;
  }

 private:
  const Network& network_;
  std::vector<std::vector<std::string_view>> kept_;
};

// The records of the chain ending at `last`, `depth` of them, seed first; walked by count as the
// route detail walks it.
Chain ChainOf(const SearchState& search, int16_t last, int16_t depth) {
  Chain chain(static_cast<std::size_t>(std::max<int16_t>(depth, 0)));
  int r = last;
  for (auto j = chain.size(); j > 0; --j) {
    if (r < 0 || r > kMaxSearchRecords) {
      return {};
    }
    chain[j - 1] = search.SearchRecords[static_cast<std::size_t>(r)];
    r = std::abs(static_cast<int>(search.SearchRecords[static_cast<std::size_t>(r)].Parent));
  }
  return chain;
}

// The search's view of the near-copies: a route's records are whole when it enters its
// destination, and its Depth is the level (shortest) or kept on the record (fewest transfers).
class NearCopyFilter : public FoundRouteFilter {
 public:
  NearCopyFilter(const Network& network, SearchKind kind) : copies_(network), kind_(kind) {}

  bool Keep(const SearchState& search, int16_t lastRecord) override {
    const int16_t depth =
        kind_ == SearchKind::Shortest ? search.SearchLevel : search.SearchRecords[lastRecord].Depth;
    return copies_.Keep(ChainOf(search, lastRecord, depth));
  }

 private:
  NearCopies copies_;
  SearchKind kind_;
};

// As the route window numbers them: a change at the origin or into the destination is none.
int16_t TransfersOf(const Chain& chain) {
  std::vector<bool> arrivals;
  arrivals.reserve(chain.size());
  for (const SearchRecord& record : chain) {
    arrivals.push_back(record.XferFlag == 1);
  }
  return static_cast<int16_t>(CountTransfers(arrivals));
}

// For the length of a search, a station where no route may change is no transfer point: it has
// no branches to take, and the branch of its point that names it leads nowhere. Set in the
// search state, and cleared after.
class BarredTransfers {
 public:
  BarredTransfers(const Network& network, SearchState& search, const StationSet& barred)
      : bars_(search.Bars) {
    bars_.Clear();
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      const LineRecord& line = network.Lines[l];
      for (int16_t s = 1; s <= line.StationCount; ++s) {
        if (!barred.Contains(l, s) || line.XferPoint[s] == 0) {
          continue;
        }
        const int16_t point = line.XferPoint[s];
        const int16_t slot = line.XferSlot[s];
        const TransferPointRecord& xfer = network.XferPoints[point];
        if (slot >= 1 && slot <= kMaxBranches && xfer.BranchLineIndex[slot] == l &&
            xfer.BranchStationIndex[slot] == s) {
          bars_.BarBranch(point, slot);
        }
        bars_.BarStation(l, s);
      }
    }
  }
  ~BarredTransfers() { bars_.Clear(); }
  BarredTransfers(const BarredTransfers&) = delete;
  BarredTransfers& operator=(const BarredTransfers&) = delete;

 private:
  TransferBars& bars_;
};

std::vector<StationRef> LoadedStationsIn(const Network& network, const StationSet& set) {
  std::vector<StationRef> stations;
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    for (int16_t s = 1; s <= network.Lines[l].StationCount; ++s) {
      if (set.Contains(l, s)) {
        stations.push_back({l, s});
      }
    }
  }
  return stations;
}

// A visited station: no record may enter it any more.
void Close(SearchState& search, const std::vector<StationRef>& closed) {
  for (const StationRef& ref : closed) {
    int16_t& mark = search.Mark(ref.line, ref.station);
    mark = std::max<int16_t>(mark, 1);
  }
}

// Leaves out the closed candidates of one end (as "no station", which a search never enters or
// leaves). False when the end had stations and all of them are closed.
bool OpenCandidates(const StationSet& closed, int16_t count, Table<int16_t, kMaxCandidates>& lines,
                    Table<int16_t, kMaxCandidates>& stations) {
  bool hadStation = false;
  bool open = false;
  for (int16_t i = 1; i <= count && i <= kMaxCandidates; ++i) {
    if (!IsStationIndex(lines[i], stations[i])) {
      continue;
    }
    hadStation = true;
    if (closed.Contains(lines[i], stations[i])) {
      lines[i] = 0;
      stations[i] = 0;
    } else {
      open = true;
    }
  }
  return open || !hadStation;
}

int16_t StationCandidates(int16_t count, const Table<int16_t, kMaxCandidates>& lines,
                          const Table<int16_t, kMaxCandidates>& stations) {
  int16_t n = 0;
  for (int16_t i = 1; i <= count && i <= kMaxCandidates; ++i) {
    n = static_cast<int16_t>(n + (IsStationIndex(lines[i], stations[i]) ? 1 : 0));
  }
  return n;
}

struct SearchSettings {
  int16_t multiplicity;
  SearchKind kind;
  RouteMode mode;
};

// One search from `ends`' origin to its destination: reset and seed as the search command does,
// then close the closed stations and search to `quota` routes.
void SearchOnce(const Network& network, const Endpoints& ends, SearchState& search,
                const SearchSettings& settings, int16_t quota,
                const std::vector<StationRef>& closed, FoundRouteFilter* filter) {
  ResetSearch(search, settings.mode, settings.multiplicity);
  SeedOrigin(network, ends, search);
  if (settings.mode == RouteMode::StrongMultiple) {
    MarkDestinationLines(network, ends, search, settings.multiplicity);
  }
  Close(search, closed);
  if (settings.kind == SearchKind::Shortest) {
    SearchShortest(network, ends, search, quota, filter);
  } else {
    SearchFewestTransfers(network, ends, search, quota, filter);
  }
}

// Orders found routes 1..FoundCount by the key, a tie keeping the found order.
void OrderFoundRoutes(SearchState& search, RouteOrder order) {
  if (order == RouteOrder::kFound || search.FoundCount < 2) {
    return;
  }
  struct Keyed {
    FoundRoute route;
    int16_t transfers;
    int16_t found;  // the found order breaks a tie
  };
  std::vector<Keyed> routes;
  for (int16_t k = 1; k <= search.FoundCount && k <= kMaxFoundRoutes; ++k) {
    routes.push_back({search.FoundRoutes[k], RouteTransfers(search, k), k});
  }
  std::sort(routes.begin(), routes.end(), [order](const Keyed& a, const Keyed& b) {
    if (order == RouteOrder::kTransfersThenStops) {
      return std::tuple(a.transfers, a.route.Depth, a.found) <
             std::tuple(b.transfers, b.route.Depth, b.found);
    }
    return std::tuple(a.route.Depth, a.transfers, a.found) <
           std::tuple(b.route.Depth, b.transfers, b.found);
  });
  for (std::size_t k = 0; k < routes.size(); ++k) {
    search.FoundRoutes[k + 1] = routes[k].route;
  }
}

// What a leg leads to: the stations of a via place, or the destination itself.
struct LegTarget {
  bool isDestination = false;
  std::vector<StationRef> stations;  // of a via place, at most kMaxCandidates
};

struct Joined {
  Chain stops;
  int16_t transfers = 0;
};

bool Better(SearchKind kind, const Joined& a, const Joined& b) {
  const auto stopsA = static_cast<int>(a.stops.size());
  const auto stopsB = static_cast<int>(b.stops.size());
  if (kind == SearchKind::FewestTransfers) {
    return std::pair(static_cast<int>(a.transfers), stopsA) <
           std::pair(static_cast<int>(b.transfers), stopsB);
  }
  return stopsA < stopsB;
}

// A leg's end at one station, with nothing left of the query's end it replaces: no landmark, no
// group, no candidates beyond the one.
void SetOriginStation(Endpoints& ends, StationRef station) {
  ends.OriginLandmark = 0;
  ends.OriginGroup = 0;
  ends.OriginGroupStations.clear();
  ends.OriginCandidateCount = 0;
  ends.OriginLine = {};
  ends.OriginStation = {};
  ends.OriginLine[1] = station.line;
  ends.OriginStation[1] = station.station;
}
void SetDestStation(Endpoints& ends, StationRef station) {
  ends.DestLandmark = 0;
  ends.DestGroup = 0;
  ends.DestGroupStations.clear();
  ends.DestCandidateCount = 0;
  ends.DestLine = {};
  ends.DestStation = {};
  ends.DestLine[1] = station.line;
  ends.DestStation[1] = station.station;
}

// The same stops as a rider sees them: the stations in order and where the route changes.
bool SameStops(const Joined& a, const Joined& b) {
  return std::equal(a.stops.begin(), a.stops.end(), b.stops.begin(), b.stops.end(),
                    [](const SearchRecord& x, const SearchRecord& y) {
                      return x.Line == y.Line && x.Station == y.Station && x.XferFlag == y.XferFlag;
                    });
}

std::pair<int16_t, int16_t> EndOf(const Chain& chain) {
  return {chain.back().Line, chain.back().Station};
}

class ViaSearch {
 public:
  ViaSearch(const Network& network, const Endpoints& ends, SearchState& search,
            const SearchSettings& settings, const SearchConditions& conditions,
            const std::vector<StationRef>& closed)
      : network_(network),
        ends_(ends),
        search_(search),
        settings_(settings),
        conditions_(conditions),
        closed_(closed) {}

  void Run(const std::vector<LegTarget>& legs) {
    std::vector<Joined> partials;
    for (std::size_t leg = 0; leg < legs.size(); ++leg) {
      std::vector<Joined> next;
      if (leg == 0) {
        Extend(ends_, legs[leg], {Joined{}}, next);
      } else {
        // Every partial route that ends at one station goes on by the same leg search.
        std::map<std::pair<int16_t, int16_t>, std::vector<Joined>> byEnd;
        std::vector<std::pair<int16_t, int16_t>> order;
        for (Joined& partial : partials) {
          auto [it, added] = byEnd.try_emplace(EndOf(partial.stops));
          if (added) {
            order.push_back(it->first);
          }
          it->second.push_back(std::move(partial));
        }
        for (const auto& end : order) {
          Endpoints from = ends_;
          SetOriginStation(from, StationRef{end.first, end.second});
          Extend(from, legs[leg], byEnd[end], next);
        }
      }
      partials = Best(std::move(next));
    }
    Write(partials);
  }

 private:
  // Searches the leg from `from`'s origin to `target`, and joins each found leg to each partial.
  //
  // A via place's stations are searched one at a time: with all of them as the destination a
  // standing record at a transfer point that holds one makes no line move, so the first found
  // would hide the way to the others, and the best join may pass another one.
  void Extend(Endpoints from, const LegTarget& target, const std::vector<Joined>& partials,
              std::vector<Joined>& joined) {
    // The names each partial route has passed, for the near-copy rule: built once, each new leg
    // checked against them.
    std::vector<std::unordered_set<std::string_view>> passed;
    if (conditions_.distinct) {
      for (const Joined& partial : partials) {
        const std::vector<std::string_view> names = NamesPassed(network_, partial.stops);
        passed.emplace_back(names.begin(), names.end());
      }
    }
    if (target.isDestination) {
      PassedAlready(from, partials, joined);
      SearchLeg(
          from,
          StationCandidates(DestCandidateCount(network_, from), from.DestLine, from.DestStation),
          partials, passed, joined);
      return;
    }
    for (const StationRef& station : target.stations) {
      SetDestStation(from, station);
      PassedAlready(from, partials, joined);
      SearchLeg(from, 1, partials, passed, joined);
    }
  }

  // Whether a partial route that passed `passed` (each name once) and goes on by `leg` (its
  // names, each once, the first where the partial ends) passes a name twice: a name of the leg
  // past its first that the partial passed already.
  static bool PassesANameAgain(const std::unordered_set<std::string_view>& passed,
                               const std::vector<std::string_view>& leg) {
    return std::any_of(leg.begin() + (leg.empty() ? 0 : 1), leg.end(),
                       [&](std::string_view name) { return passed.contains(name); });
  }

  void SearchLeg(const Endpoints& from, int16_t candidates, const std::vector<Joined>& partials,
                 const std::vector<std::unordered_set<std::string_view>>& passed,
                 std::vector<Joined>& joined) {
    // Enough routes for the best join: one per candidate in the single mode, which enters each
    // station once, and the route count's entries of each in the multiple modes.
    const int16_t perCandidate =
        settings_.mode == RouteMode::Single ? int16_t{1} : settings_.multiplicity;
    const auto quota = static_cast<int16_t>(std::min(candidates * perCandidate, 10));
    if (quota <= 0) {
      return;
    }
    std::optional<NearCopyFilter> filter;
    if (conditions_.distinct) {
      filter.emplace(network_, settings_.kind);
    }
    SearchOnce(network_, from, search_, settings_, quota, closed_, filter ? &*filter : nullptr);
    NoteCutShort();
    for (int16_t k = 1; k <= search_.FoundCount && k <= kMaxFoundRoutes; ++k) {
      const FoundRoute& found = search_.FoundRoutes[k];
      const Chain leg = ChainOf(search_, found.LastRecord, found.Depth);
      if (leg.size() < 2) {
        continue;
      }
      // The leg search's filter has dropped a leg that passes a name twice.
      const std::vector<std::string_view> legNames =
          conditions_.distinct ? NamesPassed(network_, leg) : std::vector<std::string_view>{};
      for (std::size_t p = 0; p < partials.size(); ++p) {
        const Joined& partial = partials[p];
        // The via station once: the leg's seed stands where the partial route ended.
        const std::size_t skipped = partial.stops.empty() ? 0 : 1;
        if (partial.stops.size() + leg.size() - skipped >
            static_cast<std::size_t>(kMaxRouteStops)) {
          tooLong_ = true;
          continue;
        }
        if (conditions_.distinct && skipped == 1 && PassesANameAgain(passed[p], legNames)) {
          continue;
        }
        Joined whole = partial;
        whole.stops.insert(whole.stops.end(), leg.begin() + static_cast<std::ptrdiff_t>(skipped),
                           leg.end());
        // Counted over the whole route: a change at a via place is a change of the route, where
        // each leg alone counts none at its ends.
        whole.transfers = TransfersOf(whole.stops);
        joined.push_back(std::move(whole));
      }
    }
  }

  // A route that stands at the leg's target already has passed it: a via place where the
  // origin (or the last via place) is, a destination where the last via place is.
  void PassedAlready(const Endpoints& from, const std::vector<Joined>& partials,
                     std::vector<Joined>& joined) const {
    const int16_t count = DestCandidateCount(network_, from);
    const auto isTarget = [&](int16_t line, int16_t station) {
      for (int16_t i = 1; i <= count && i <= kMaxCandidates; ++i) {
        if (IsStationIndex(line, station) && from.DestLine[i] == line &&
            from.DestStation[i] == station) {
          return true;
        }
      }
      return false;
    };
    for (const Joined& partial : partials) {
      if (!partial.stops.empty()) {
        if (isTarget(partial.stops.back().Line, partial.stops.back().Station)) {
          joined.push_back(partial);
        }
        continue;
      }
      const int16_t origins = OriginCandidateCount(network_, from);
      for (int16_t i = 1; i <= origins && i <= kMaxCandidates; ++i) {
        if (isTarget(from.OriginLine[i], from.OriginStation[i])) {
          joined.push_back(
              Joined{{SearchRecord{from.OriginLine[i], from.OriginStation[i], 0, 0, 0, 1}}, 0});
        }
      }
    }
  }

  // The best joined routes by the chosen kind, the found order among equals; at most a full
  // list of them for each station they end at.
  std::vector<Joined> Best(std::vector<Joined> joined) const {
    // Ordered by index, the found order breaking a tie.
    std::vector<std::size_t> order(joined.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
      order[k] = k;
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      if (Better(settings_.kind, joined[a], joined[b])) {
        return true;
      }
      return !Better(settings_.kind, joined[b], joined[a]) && a < b;
    });
    // A via place of several stations joins one route twice where it changes between them:
    // ended at the first and changed on the next leg, or changed and ended at the second. The
    // copies are equals by the order, so each route is compared with those kept since the last
    // one that was better.
    std::map<std::pair<int16_t, int16_t>, int> perEnd;
    std::vector<Joined> best;
    std::size_t equalsFrom = 0;
    for (std::size_t k : order) {
      Joined& route = joined[k];
      if (!best.empty() && Better(settings_.kind, best.back(), route)) {
        equalsFrom = best.size();
      }
      const bool copy =
          std::any_of(best.begin() + static_cast<std::ptrdiff_t>(equalsFrom), best.end(),
                      [&](const Joined& kept) { return SameStops(kept, route); });
      if (!copy && perEnd[EndOf(route.stops)] < kMaxFoundRoutes) {
        ++perEnd[EndOf(route.stops)];
        best.push_back(std::move(route));
      }
    }
    return best;
  }

  // A leg that one of the limits cut short, the network not exhausted.
  void NoteCutShort() {
    if (!CutShortByLimit(search_)) {
      return;
    }
    if (search_.SearchOverflow == kLevelLimit) {
      levelLimit_ = true;
    } else {
      fullTable_ = std::max(fullTable_, search_.SearchOverflow);
    }
  }

  // The joined routes as the search state holds found routes: one chain of records each.
  void Write(const std::vector<Joined>& routes) {
    const int16_t wanted = settings_.multiplicity == 0 || settings_.multiplicity > kMaxFoundRoutes
                               ? kMaxFoundRoutes
                               : settings_.multiplicity;
    ResetSearch(search_, settings_.mode, settings_.multiplicity);
    search_.SearchLevel = 1;
    std::optional<NearCopies> copies;
    if (conditions_.distinct) {
      copies.emplace(network_);
    }
    for (const Joined& route : routes) {
      if (search_.FoundCount >= wanted) {
        break;
      }
      if (route.stops.size() < 2 || (copies && !copies->Keep(route.stops))) {
        continue;
      }
      int16_t parent = 0;
      for (std::size_t j = 0; j < route.stops.size(); ++j) {
        ++search_.SearchRecordCount;
        SearchRecord record = route.stops[j];
        record.Parent = parent;
        record.XferFlag = j == 0 ? int16_t{0} : record.XferFlag;
        record.Depth = static_cast<int16_t>(j + 1);
        search_.SearchRecords[search_.SearchRecordCount] = record;
        parent = search_.SearchRecordCount;
      }
      SearchRecord& last = search_.SearchRecords[search_.SearchRecordCount];
      last.Parent = static_cast<int16_t>(-last.Parent);
      ++search_.FoundCount;
      search_.FoundRoutes[search_.FoundCount] =
          FoundRoute{search_.SearchRecordCount, static_cast<int16_t>(route.stops.size())};
    }
    search_.LevelStart[1] = 1;
    search_.LevelEnd[1] = search_.SearchRecordCount;
    if (fullTable_ != kNotCutShort) {
      search_.SearchOverflow = fullTable_;
    } else if ((levelLimit_ || tooLong_) && search_.FoundCount < wanted) {
      // Told as a search the level limit stopped with more to explore: one standing record, at
      // no station, left in the last level.
      search_.SearchOverflow = kLevelLimit;
      ++search_.SearchRecordCount;
      search_.SearchRecords[search_.SearchRecordCount] = SearchRecord{0, 0, 0, 0, 0, 1};
      search_.LevelStart[kMaxLevels] = search_.SearchRecordCount;
      search_.LevelEnd[kMaxLevels] = search_.SearchRecordCount;
    }
  }

  const Network& network_;
  const Endpoints& ends_;
  SearchState& search_;
  const SearchSettings settings_;
  const SearchConditions& conditions_;
  const std::vector<StationRef>& closed_;
  bool levelLimit_ = false;
  bool tooLong_ = false;  // a joined route longer than a route can be
  int16_t fullTable_ = kNotCutShort;
};

// The stations an end stands for, each once, in index order.
std::vector<StationRef> EndStations(int16_t count, const Table<int16_t, kMaxCandidates>& lines,
                                    const Table<int16_t, kMaxCandidates>& stations) {
  std::vector<StationRef> ends;
  for (int16_t i = 1; i <= count && i <= kMaxCandidates; ++i) {
    if (IsStationIndex(lines[i], stations[i])) {
      ends.push_back({lines[i], stations[i]});
    }
  }
  const auto before = [](const StationRef& a, const StationRef& b) {
    return std::pair(a.line, a.station) < std::pair(b.line, b.station);
  };
  std::sort(ends.begin(), ends.end(), before);
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  return ends;
}

// Both ends are one place (a station, a group, a landmark, or two of them with the same
// stations): there is no route from a place to itself, whatever the mode and conditions. A
// search would find one only by changing between the place's own stations, or by a round trip
// through a via place.
bool FromAPlaceToItself(const Network& network, const Endpoints& ends) {
  const std::vector<StationRef> origin =
      EndStations(OriginCandidateCount(network, ends), ends.OriginLine, ends.OriginStation);
  return !origin.empty() &&
         origin == EndStations(DestCandidateCount(network, ends), ends.DestLine, ends.DestStation);
}

ConditionedSearchResult Refused(SearchState& search, const SearchSettings& settings,
                                ConditionRefusal refusal, std::size_t via = 0) {
  ResetSearch(search, settings.mode, settings.multiplicity);
  ConditionedSearchResult result;
  result.view = MakeFoundRoutesView(search);
  result.view.statusText = RefusalText(refusal);
  result.refusal = refusal;
  result.refusedVia = via;
  return result;
}

ConditionedSearchResult NoRoute(SearchState& search, const SearchSettings& settings) {
  ResetSearch(search, settings.mode, settings.multiplicity);
  return {MakeFoundRoutesView(search), ConditionRefusal::kNone, 0};
}

}  // namespace

ConditionedSearchResult RunSearchWithConditions(const Network& network, const Endpoints& endpoints,
                                                SearchState& search, int16_t multiplicity,
                                                SearchKind kind, RouteMode mode,
                                                const SearchConditions& conditions) {
  const SearchSettings settings{multiplicity, kind, mode};
  if (!conditions.Any()) {
    if (FromAPlaceToItself(network, endpoints)) {
      return NoRoute(search, settings);
    }
    return {RunSearchCommand(network, endpoints, search, multiplicity, kind, mode),
            ConditionRefusal::kNone, 0};
  }
  if (!ViaPlacesFit(conditions.via.size())) {
    return Refused(search, settings, ConditionRefusal::kTooManyVia);
  }
  const StationSet closedSet = ClosedStations(network, conditions);
  Endpoints ends = endpoints;
  if (!OpenCandidates(closedSet, OriginCandidateCount(network, ends), ends.OriginLine,
                      ends.OriginStation)) {
    return Refused(search, settings, ConditionRefusal::kOriginClosed);
  }
  if (!OpenCandidates(closedSet, DestCandidateCount(network, ends), ends.DestLine,
                      ends.DestStation)) {
    return Refused(search, settings, ConditionRefusal::kDestinationClosed);
  }
  std::vector<LegTarget> legs;
  for (std::size_t v = 0; v < conditions.via.size(); ++v) {
    LegTarget target;
    for (const StationRef& ref : StationsOf(network, conditions.via[v])) {
      // A place of more stations than an end can hold is searched by its first ones.
      if (!closedSet.Contains(ref.line, ref.station) &&
          target.stations.size() < static_cast<std::size_t>(kMaxCandidates)) {
        target.stations.push_back(ref);
      }
    }
    if (target.stations.empty()) {
      return Refused(search, settings, ConditionRefusal::kViaClosed, v + 1);
    }
    legs.push_back(std::move(target));
  }
  legs.push_back(LegTarget{true, {}});
  // The open stations of the ends, as the search would start and end.
  if (FromAPlaceToItself(network, ends)) {
    return NoRoute(search, settings);
  }

  const std::vector<StationRef> closed = LoadedStationsIn(network, closedSet);
  const BarredTransfers bars(network, search, BarredStations(network, conditions));
  if (legs.size() == 1) {
    std::optional<NearCopyFilter> filter;
    if (conditions.distinct) {
      filter.emplace(network, kind);
    }
    SearchOnce(network, ends, search, settings, multiplicity, closed, filter ? &*filter : nullptr);
  } else {
    ViaSearch(network, ends, search, settings, conditions, closed).Run(legs);
  }
  OrderFoundRoutes(search, conditions.order);
  return {MakeFoundRoutesView(search), ConditionRefusal::kNone, 0};
}

std::string_view RefusalText(ConditionRefusal refusal) {
  switch (refusal) {
    case ConditionRefusal::kOriginClosed:
      return kOriginClosedText;
    case ConditionRefusal::kDestinationClosed:
      return kDestinationClosedText;
    case ConditionRefusal::kViaClosed:
      return kViaClosedText;
    case ConditionRefusal::kTooManyVia:
      return kTooManyViaText;
    case ConditionRefusal::kNone:
      break;
  }
  return {};
}

int16_t RouteTransfers(const SearchState& search, int16_t route) {
  if (route < 1 || route > search.FoundCount || route > kMaxFoundRoutes) {
    return 0;
  }
  const FoundRoute& found = search.FoundRoutes[route];
  return TransfersOf(ChainOf(search, found.LastRecord, found.Depth));
}

std::string RouteTransfersText(const SearchState& search, int16_t route) {
  return std::string(kTransfersLabel) + NumberText(RouteTransfers(search, route)) +
         std::string(kTimesSuffix);
}

}  // namespace sorvela
