// Ranked routes: a best-first search over partial routes, guided by a lower bound to the end.
#include "core/search/ranked_routes.h"

#include <algorithm>
#include <limits>
#include <queue>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace sorvela {
namespace {

// A cost is a pair (first key, second key) packed into one number that orders as the pair does;
// a route has far fewer stops than the second key's room.
using Cost = int64_t;
constexpr Cost kSecondKeyRoom = Cost{1} << 24;
constexpr Cost kUnreachable = std::numeric_limits<Cost>::max();

Cost StepCost(SearchKind kind, bool countsAsTransfer) {
  const Cost transfers = countsAsTransfer ? 1 : 0;
  return kind == SearchKind::FewestTransfers ? transfers * kSecondKeyRoom + 1
                                             : kSecondKeyRoom + transfers;
}

constexpr std::size_t kStationSlots = kMaxStations + 1;

std::size_t NodeOf(int16_t line, int16_t station) {
  return static_cast<std::size_t>(line) * kStationSlots + static_cast<std::size_t>(station);
}

// The network as the search walks it: name numbers, the branches each station changes to, and
// who changes into each station.
class Walk {
 public:
  Walk(const Network& network, const RankedQuery& query) : network_(network), query_(query) {
    const auto nodes = static_cast<std::size_t>(network.LineCount + 1) * kStationSlots;
    nameOf_.assign(nodes, -1);
    std::unordered_map<std::string_view, int32_t> numbers;
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
      for (int16_t s = 1; s <= line.StationCount; ++s) {
        const std::string_view name = line.StationName[static_cast<std::size_t>(s)].view();
        const auto [it, added] = numbers.try_emplace(name, static_cast<int32_t>(numbers.size()));
        nameOf_[NodeOf(l, s)] = it->second;
      }
    }
    nameCount_ = numbers.size();
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      stationCount_ +=
          static_cast<std::size_t>(network.Lines[static_cast<std::size_t>(l)].StationCount);
    }
  }

  bool IsStation(int16_t line, int16_t station) const {
    return line >= 1 && line <= network_.LineCount && station >= 1 &&
           station <= network_.Lines[static_cast<std::size_t>(line)].StationCount;
  }
  bool Closed(int16_t line, int16_t station) const {
    return query_.closed != nullptr && query_.closed->Contains(line, station);
  }
  bool Barred(int16_t line, int16_t station) const {
    return query_.barred != nullptr && query_.barred->Contains(line, station);
  }
  int32_t NameOf(int16_t line, int16_t station) const { return nameOf_[NodeOf(line, station)]; }
  std::size_t NameCount() const { return nameCount_; }
  std::size_t StationCount() const { return stationCount_; }

  // The next station one step along the line in `direction`, or 0 at the end of a line that is
  // no loop.
  int16_t Along(int16_t line, int16_t station, int16_t direction) const {
    const LineRecord& record = network_.Lines[static_cast<std::size_t>(line)];
    const int16_t next = static_cast<int16_t>(station + direction);
    if (next >= 1 && next <= record.StationCount) {
      return next;
    }
    if (record.IsLoop != 1) {
      return 0;
    }
    return direction > 0 ? int16_t{1} : record.StationCount;
  }

  // The stations a change at (line, station) leads to, in branch order.
  template <typename Visit>
  void ForEachChange(int16_t line, int16_t station, Visit&& visit) const {
    if (Barred(line, station)) {
      return;
    }
    const LineRecord& record = network_.Lines[static_cast<std::size_t>(line)];
    const int16_t point = record.XferPoint[static_cast<std::size_t>(station)];
    if (point < 1 || point > network_.XferPointCount) {
      return;
    }
    const int16_t slot = record.XferSlot[static_cast<std::size_t>(station)];
    const TransferPointRecord& xfer = network_.XferPoints[static_cast<std::size_t>(point)];
    for (int16_t b = 1; b <= xfer.BranchCount && b <= kMaxBranches; ++b) {
      const int16_t toLine = xfer.BranchLineIndex[static_cast<std::size_t>(b)];
      const int16_t toStation = xfer.BranchStationIndex[static_cast<std::size_t>(b)];
      if (b == slot || !IsStation(toLine, toStation) || Barred(toLine, toStation) ||
          (toLine == line && toStation == station)) {
        continue;
      }
      visit(toLine, toStation);
    }
  }

  const Network& network() const { return network_; }
  std::size_t NodeCount() const { return nameOf_.size(); }

 private:
  const Network& network_;
  const RankedQuery& query_;
  std::vector<int32_t> nameOf_;
  std::size_t nameCount_ = 0;
  std::size_t stationCount_ = 0;
};

class StationFlags {
 public:
  StationFlags(std::size_t nodes, const std::vector<StationRef>& stations) : flags_(nodes, false) {
    for (const StationRef& ref : stations) {
      const std::size_t node = NodeOf(ref.line, ref.station);
      if (node < flags_.size()) {
        flags_[node] = true;
      }
    }
  }
  bool Has(int16_t line, int16_t station) const { return flags_[NodeOf(line, station)]; }

 private:
  std::vector<bool> flags_;
};

// The least cost from each station to a destination, every rule but looplessness and the via
// places kept: no route from there costs less, so it can guide the search without losing one.
struct CostsToEnd {
  std::vector<Cost> least;
  std::vector<StationRef> next;  // the station after it on a least-cost way to the end
};

// The least cost from each station to one of `seeds` plus the seed's own cost: from a via place,
// its seeds are that place's stations at their least cost onward, so that the bound of a
// partial route counts the via places it has still to pass.
CostsToEnd LeastCostsToEnd(const Walk& walk, const StationFlags& destinations,
                           const std::vector<std::pair<StationRef, Cost>>& seeds, SearchKind kind) {
  const Network& network = walk.network();
  CostsToEnd costs{std::vector<Cost>(walk.NodeCount(), kUnreachable),
                   std::vector<StationRef>(walk.NodeCount())};
  std::vector<Cost>& least = costs.least;
  // Who changes into each station: the changes read backwards.
  std::vector<std::pair<std::size_t, StationRef>> changesInto;
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    for (int16_t s = 1; s <= network.Lines[static_cast<std::size_t>(l)].StationCount; ++s) {
      walk.ForEachChange(l, s, [&](int16_t toLine, int16_t toStation) {
        changesInto.emplace_back(NodeOf(toLine, toStation), StationRef{l, s});
      });
    }
  }
  std::sort(changesInto.begin(), changesInto.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });

  using Item = std::pair<Cost, StationRef>;
  const auto later = [](const Item& a, const Item& b) { return a.first > b.first; };
  std::priority_queue<Item, std::vector<Item>, decltype(later)> open(later);
  for (const auto& [end, seedCost] : seeds) {
    if (walk.IsStation(end.line, end.station) && !walk.Closed(end.line, end.station) &&
        seedCost < least[NodeOf(end.line, end.station)]) {
      least[NodeOf(end.line, end.station)] = seedCost;
      open.push({seedCost, end});
    }
  }
  const auto relax = [&](int16_t line, int16_t station, Cost cost, StationRef toward) {
    if (walk.Closed(line, station)) {
      return;
    }
    Cost& known = least[NodeOf(line, station)];
    if (cost < known) {
      known = cost;
      costs.next[NodeOf(line, station)] = toward;
      open.push({cost, StationRef{line, station}});
    }
  };
  while (!open.empty()) {
    const auto [cost, at] = open.top();
    open.pop();
    if (cost != least[NodeOf(at.line, at.station)]) {
      continue;
    }
    for (const int16_t direction : {int16_t{1}, int16_t{-1}}) {
      const int16_t from = walk.Along(at.line, at.station, direction);
      if (from != 0) {
        relax(at.line, from, cost + StepCost(kind, false), at);
      }
    }
    const bool intoEnd = destinations.Has(at.line, at.station);
    const std::size_t node = NodeOf(at.line, at.station);
    auto it = std::lower_bound(changesInto.begin(), changesInto.end(), node,
                               [](const auto& entry, std::size_t n) { return entry.first < n; });
    for (; it != changesInto.end() && it->first == node; ++it) {
      relax(it->second.line, it->second.station, cost + StepCost(kind, !intoEnd), at);
    }
  }
  return costs;
}

// One partial route: its last stop and the one before it (an index into the search's entries).
struct Entry {
  int32_t parent = -1;  // -1 for an origin
  int16_t line = 0;
  int16_t station = 0;
  int16_t direction = 0;
  bool transfer = false;
  uint8_t viaPassed = 0;
  int32_t name = 0;
  Cost cost = 0;
  uint64_t namesHash = 0;  // of the station names passed, in order
};

uint64_t Mix(uint64_t hash, int32_t name) {
  uint64_t x = hash ^ (static_cast<uint64_t>(static_cast<uint32_t>(name)) + 0x9e3779b97f4a7c15ULL +
                       (hash << 6) + (hash >> 2));
  x ^= x >> 31;
  x *= 0xbf58476d1ce4e5b9ULL;
  return x ^ (x >> 29);
}

class RankedSearch {
 public:
  RankedSearch(const Network& network, const RankedQuery& query)
      : query_(query),
        walk_(network, query),
        origins_(walk_.NodeCount(), query.origins),
        destinations_(walk_.NodeCount(), query.destinations) {
    for (const std::vector<StationRef>& place : query.via) {
      via_.emplace_back(walk_.NodeCount(), place);
    }
  }

  std::vector<RankedRoute> Run() {
    std::vector<RankedRoute> found;
    if (query_.count <= 0) {
      return found;
    }
    std::vector<std::pair<StationRef, Cost>> seeds;
    for (const StationRef& end : query_.destinations) {
      seeds.emplace_back(end, 0);
    }
    CostsToEnd costs = LeastCostsToEnd(walk_, destinations_, seeds, query_.kind);
    next_ = std::move(costs.next);
    // With via places the bound of a partial route is the least cost through those it has still
    // to pass: without them a via far from the way to the end leaves the search nothing to go by.
    leastAfter_.assign(via_.size() + 1, {});
    leastAfter_[via_.size()] = std::move(costs.least);
    for (std::size_t v = via_.size(); v-- > 0;) {
      seeds.clear();
      for (const StationRef& station : query_.via[v]) {
        if (walk_.IsStation(station.line, station.station)) {
          const Cost onward = leastAfter_[v + 1][NodeOf(station.line, station.station)];
          if (onward != kUnreachable) {
            seeds.emplace_back(station, onward);
          }
        }
      }
      leastAfter_[v] = LeastCostsToEnd(walk_, destinations_, seeds, query_.kind).least;
    }
    nameStamp_.assign(walk_.NameCount(), 0);
    nodeStamp_.assign(walk_.NodeCount(), 0);
    SeedOrigins();
    while (!open_.empty() && found.size() < static_cast<std::size_t>(query_.count)) {
      const int32_t at = std::get<2>(open_.top());
      open_.pop();
      if (SeenAlready(at)) {
        continue;
      }
      if (IsEnd(entries_[static_cast<std::size_t>(at)])) {
        if (NewNames(at)) {
          found.push_back(RouteOf(at));
        }
        continue;
      }
      if (CanStillEnd(at)) {
        Expand(at);
      }
    }
    if (query_.work != nullptr) {
      query_.work->partialRoutes = entries_.size();
      query_.work->bytes = HeldBytes();
    }
    return found;
  }

 private:
  std::size_t HeldBytes() const {
    std::size_t bytes = entries_.capacity() * sizeof(Entry) +
                        leastAfter_.size() * walk_.NodeCount() * sizeof(Cost) +
                        open_.size() * sizeof(Open) + walk_.NodeCount() * sizeof(int32_t) +
                        taken_.size() * (sizeof(uint64_t) + sizeof(std::vector<int32_t>) + 16);
    for (const auto& [key, same] : taken_) {
      bytes += same.capacity() * sizeof(int32_t);
    }
    return bytes;
  }

  // Whether some way may lead on from the partial route to a destination through no name it has
  // passed and no origin: without one, nothing it leads to is a route, and on a network where
  // few routes are left to find, following such partial routes would never end. The way may
  // break the rules of direction and changes (it only has to show there is none).
  bool CanStillEnd(int32_t at) {
    ++stamp_;
    const Entry& end = entries_[static_cast<std::size_t>(at)];
    for (int32_t i = end.parent; i >= 0; i = entries_[static_cast<std::size_t>(i)].parent) {
      const int32_t name = entries_[static_cast<std::size_t>(i)].name;
      if (name != end.name) {
        nameStamp_[static_cast<std::size_t>(name)] = stamp_;
      }
    }
    const auto open = [&](StationRef to) {
      return nameStamp_[static_cast<std::size_t>(walk_.NameOf(to.line, to.station))] != stamp_ &&
             !walk_.Closed(to.line, to.station) && !origins_.Has(to.line, to.station);
    };
    // Most often the least-cost way is free.
    StationRef step{end.line, end.station};
    for (std::size_t n = 0; n < walk_.NodeCount(); ++n) {
      if (destinations_.Has(step.line, step.station)) {
        return true;
      }
      step = next_[NodeOf(step.line, step.station)];
      if (!walk_.IsStation(step.line, step.station) || !open(step)) {
        break;
      }
    }
    // Looking the whole network through costs as much as the network: worth it only once the
    // search has taken out more partial routes than there are stations.
    if (taken_.size() <= walk_.StationCount()) {
      return true;
    }
    std::vector<StationRef>& queue = wayOut_;
    queue.assign(1, StationRef{end.line, end.station});
    nodeStamp_[NodeOf(end.line, end.station)] = stamp_;
    const auto reach = [&](int16_t line, int16_t station) {
      const StationRef to{line, station};
      uint32_t& seen = nodeStamp_[NodeOf(line, station)];
      if (seen != stamp_ && open(to)) {
        seen = stamp_;
        queue.push_back(to);
      }
    };
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const StationRef here = queue[head];
      if (destinations_.Has(here.line, here.station)) {
        return true;
      }
      for (const int16_t direction : {int16_t{1}, int16_t{-1}}) {
        if (const int16_t next = walk_.Along(here.line, here.station, direction); next != 0) {
          reach(here.line, next);
        }
      }
      walk_.ForEachChange(here.line, here.station, reach);
    }
    return false;
  }

  bool IsEnd(const Entry& entry) const {
    return entry.parent >= 0 && entry.viaPassed == via_.size() &&
           destinations_.Has(entry.line, entry.station);
  }

  uint8_t ViaAfter(uint8_t passed, int16_t line, int16_t station) const {
    while (passed < via_.size() && via_[passed].Has(line, station)) {
      ++passed;
    }
    return passed;
  }

  void SeedOrigins() {
    std::vector<StationRef> seeded;
    for (const StationRef& origin : query_.origins) {
      if (!walk_.IsStation(origin.line, origin.station) ||
          walk_.Closed(origin.line, origin.station) ||
          std::find(seeded.begin(), seeded.end(), origin) != seeded.end()) {
        continue;
      }
      seeded.push_back(origin);
      Entry seed;
      seed.line = origin.line;
      seed.station = origin.station;
      seed.viaPassed = ViaAfter(0, origin.line, origin.station);
      seed.name = walk_.NameOf(origin.line, origin.station);
      seed.cost = StepCost(query_.kind, false);
      seed.namesHash = Mix(0, seed.name);
      // A first change costs no transfer, so the bound is not taken at an origin.
      Push(seed, seed.cost);
    }
  }

  void Push(const Entry& entry, Cost estimate) {
    entries_.push_back(entry);
    open_.emplace(estimate, order_++, static_cast<int32_t>(entries_.size() - 1));
  }

  void Expand(int32_t at) {
    const Entry here = entries_[static_cast<std::size_t>(at)];
    for (const int16_t direction : {int16_t{1}, int16_t{-1}}) {
      if (here.direction != 0 && here.direction != direction) {
        continue;
      }
      const int16_t next = walk_.Along(here.line, here.station, direction);
      if (next != 0) {
        Enter(at, here, here.line, next, direction, false);
      }
    }
    if (!here.transfer) {
      walk_.ForEachChange(here.line, here.station, [&](int16_t line, int16_t station) {
        Enter(at, here, line, station, 0, true);
      });
    }
  }

  void Enter(int32_t from, const Entry& here, int16_t line, int16_t station, int16_t direction,
             bool transfer) {
    if (walk_.Closed(line, station) || origins_.Has(line, station) ||
        Repeats(from, here, line, station)) {
      return;
    }
    Entry next;
    next.parent = from;
    next.line = line;
    next.station = station;
    next.direction = direction;
    next.transfer = transfer;
    next.viaPassed = ViaAfter(here.viaPassed, line, station);
    next.name = walk_.NameOf(line, station);
    next.namesHash = next.name == here.name ? here.namesHash : Mix(here.namesHash, next.name);
    const bool end = IsEnd(next);
    const bool countsAsTransfer = transfer && here.parent >= 0 && !end;
    next.cost = here.cost + StepCost(query_.kind, countsAsTransfer);
    const Cost rest = end ? 0 : leastAfter_[next.viaPassed][NodeOf(line, station)];
    if (rest == kUnreachable) {
      return;
    }
    Push(next, next.cost + rest);
  }

  // Whether (line, station) is a stop of the route already, or its name was passed before the
  // stops of the current name.
  bool Repeats(int32_t from, const Entry& here, int16_t line, int16_t station) const {
    const int32_t name = walk_.NameOf(line, station);
    for (int32_t i = from; i >= 0; i = entries_[static_cast<std::size_t>(i)].parent) {
      const Entry& stop = entries_[static_cast<std::size_t>(i)];
      if (stop.name == name &&
          (name != here.name || (stop.line == line && stop.station == station))) {
        return true;
      }
      if (name == here.name && stop.name != name) {
        return false;  // before the current name's stops: the name was not passed there
      }
    }
    return false;
  }

  std::vector<int32_t> NamesOf(int32_t at) const {
    std::vector<int32_t> names;
    for (int32_t i = at; i >= 0; i = entries_[static_cast<std::size_t>(i)].parent) {
      const int32_t name = entries_[static_cast<std::size_t>(i)].name;
      if (names.empty() || names.back() != name) {
        names.push_back(name);
      }
    }
    return names;
  }

  // A partial route is no better than one taken before that stands where it stands, has passed
  // the same names in the same order and as many via places: whatever follows it follows that
  // one too, at no more cost, and the two would end as near-copies.
  bool SeenAlready(int32_t at) {
    const Entry& entry = entries_[static_cast<std::size_t>(at)];
    const auto key = std::tuple(NodeOf(entry.line, entry.station), entry.direction, entry.transfer,
                                entry.viaPassed, entry.namesHash);
    std::vector<int32_t>& same = taken_[Key(key)];
    for (const int32_t other : same) {
      const Entry& o = entries_[static_cast<std::size_t>(other)];
      if (o.line == entry.line && o.station == entry.station && o.direction == entry.direction &&
          o.transfer == entry.transfer && o.viaPassed == entry.viaPassed &&
          o.namesHash == entry.namesHash && NamesOf(other) == NamesOf(at)) {
        return true;
      }
    }
    same.push_back(at);
    return false;
  }

  template <typename Tuple>
  static uint64_t Key(const Tuple& key) {
    const auto [node, direction, transfer, via, hash] = key;
    uint64_t h = Mix(hash, static_cast<int32_t>(node));
    h = Mix(h, direction + 2);
    h = Mix(h, transfer ? 1 : 0);
    return Mix(h, via);
  }

  // A route not a near-copy of one found before it.
  bool NewNames(int32_t at) {
    std::vector<int32_t> names = NamesOf(at);
    std::vector<std::vector<int32_t>>& same =
        foundNames_[entries_[static_cast<std::size_t>(at)].namesHash];
    if (std::find(same.begin(), same.end(), names) != same.end()) {
      return false;
    }
    same.push_back(std::move(names));
    return true;
  }

  RankedRoute RouteOf(int32_t at) const {
    RankedRoute route;
    for (int32_t i = at; i >= 0; i = entries_[static_cast<std::size_t>(i)].parent) {
      const Entry& e = entries_[static_cast<std::size_t>(i)];
      route.stops.push_back({e.line, e.station, e.direction, e.transfer});
    }
    std::reverse(route.stops.begin(), route.stops.end());
    route.transfers = CountTransfers(route.stops);
    return route;
  }

  const RankedQuery& query_;
  Walk walk_;
  StationFlags origins_;
  StationFlags destinations_;
  std::vector<StationFlags> via_;
  std::vector<std::vector<Cost>> leastAfter_;  // [via places passed][station]: the bound
  std::vector<StationRef> next_;
  std::vector<uint32_t> nameStamp_;  // == stamp_: a name the partial route has passed
  std::vector<uint32_t> nodeStamp_;  // == stamp_: a station the way out has reached
  uint32_t stamp_ = 0;
  std::vector<Entry> entries_;
  std::vector<StationRef> wayOut_;                   // CanStillEnd's queue, kept for its room
  using Open = std::tuple<Cost, uint64_t, int32_t>;  // estimate, then the order pushed
  std::priority_queue<Open, std::vector<Open>, std::greater<>> open_;
  uint64_t order_ = 0;
  std::unordered_map<uint64_t, std::vector<int32_t>> taken_;
  std::unordered_map<uint64_t, std::vector<std::vector<int32_t>>> foundNames_;
};

}  // namespace

std::vector<RankedRoute> FindRankedRoutes(const Network& network, const RankedQuery& query) {
  return RankedSearch(network, query).Run();
}

int CountTransfers(const std::vector<bool>& transferArrivals) {
  int transfers = 0;
  const std::size_t last = transferArrivals.empty() ? 0 : transferArrivals.size() - 1;
  for (std::size_t i = 2; i < last; ++i) {
    transfers += transferArrivals[i] ? 1 : 0;
  }
  return transfers;
}

int CountTransfers(const std::vector<RankedStop>& stops) {
  std::vector<bool> arrivals;
  arrivals.reserve(stops.size());
  for (const RankedStop& stop : stops) {
    arrivals.push_back(stop.transfer);
  }
  return CountTransfers(arrivals);
}

void WriteRankedRoutes(const std::vector<RankedRoute>& routes, SearchState& search) {
  search = SearchState{};
  search.SearchLevel = 1;
  for (const RankedRoute& route : routes) {
    const std::size_t room = static_cast<std::size_t>(kMaxSearchRecords - search.SearchRecordCount);
    if (search.FoundCount >= kMaxFoundRoutes || route.stops.size() < 2 ||
        route.stops.size() > static_cast<std::size_t>(kMaxRouteStops) ||
        route.stops.size() > room) {
      continue;
    }
    int16_t parent = 0;
    for (std::size_t j = 0; j < route.stops.size(); ++j) {
      const RankedStop& stop = route.stops[j];
      ++search.SearchRecordCount;
      search.SearchRecords[static_cast<std::size_t>(search.SearchRecordCount)] =
          SearchRecord{stop.line,
                       stop.station,
                       stop.direction,
                       parent,
                       static_cast<int16_t>(stop.transfer ? 1 : 0),
                       static_cast<int16_t>(j + 1)};
      parent = search.SearchRecordCount;
    }
    SearchRecord& last = search.SearchRecords[static_cast<std::size_t>(search.SearchRecordCount)];
    last.Parent = static_cast<int16_t>(-last.Parent);
    ++search.FoundCount;
    search.FoundRoutes[static_cast<std::size_t>(search.FoundCount)] =
        FoundRoute{search.SearchRecordCount, static_cast<int16_t>(route.stops.size())};
  }
  search.LevelStart[1] = 1;
  search.LevelEnd[1] = search.SearchRecordCount;
}

}  // namespace sorvela
