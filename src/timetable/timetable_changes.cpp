// The derived tables: each station's stops, each stop's visits and changes, each trip's
// frequencies.
#include "timetable/timetable_changes.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "timetable/geography.h"

namespace sorvela::timetable {
namespace {

double Degrees(int32_t microDegrees) {
  return microDegrees / 1e6;
}

// Flat lists grouped by a key: `keys` gives each item's key; returns count+1 offsets, and the
// items in key order into `order`.
std::vector<uint32_t> GroupBy(const std::vector<uint32_t>& keys, std::size_t count,
                              std::vector<uint32_t>& order) {
  std::vector<uint32_t> begin(count + 1, 0);
  for (const uint32_t key : keys) {
    ++begin[key + 1];
  }
  for (std::size_t k = 0; k < count; ++k) {
    begin[k + 1] += begin[k];
  }
  std::vector<uint32_t> next(begin.begin(), begin.end() - 1);
  order.assign(keys.size(), 0);
  for (uint32_t item = 0; item < keys.size(); ++item) {
    order[next[keys[item]]++] = item;
  }
  return begin;
}

void DeriveStationStops(Timetable& table) {
  std::vector<uint32_t> stationOf;
  stationOf.reserve(table.stops.size());
  for (const Stop& stop : table.stops) {
    stationOf.push_back(stop.station);
  }
  table.stationStopBegin = GroupBy(stationOf, table.stations.size(), table.stationStops);
}

void DeriveVisits(Timetable& table) {
  std::vector<uint32_t> stopOf;
  std::vector<StopVisit> visits;
  stopOf.reserve(table.patternStops.size());
  visits.reserve(table.patternStops.size());
  for (uint32_t p = 0; p < table.patterns.size(); ++p) {
    const Pattern& pattern = table.patterns[p];
    for (uint32_t position = 0; position < pattern.stopCount; ++position) {
      stopOf.push_back(table.StopOf(pattern, position).stop);
      visits.push_back({p, position});
    }
  }
  std::vector<uint32_t> order;
  table.visitBegin = GroupBy(stopOf, table.stops.size(), order);
  table.visits.resize(order.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    table.visits[k] = visits[order[k]];
  }
}

void DeriveFrequencyBegin(Timetable& table) {
  table.frequencyBegin.assign(table.trips.size() + 1, 0);
  for (const Frequency& frequency : table.frequencies) {
    ++table.frequencyBegin[frequency.trip + 1];
  }
  for (std::size_t k = 0; k < table.trips.size(); ++k) {
    table.frequencyBegin[k + 1] += table.frequencyBegin[k];
  }
}

// A change as gathered, before each pair keeps one: transfers.txt's rows first, the last row
// of a pair before the others.
struct CandidateChange {
  uint32_t from;
  uint32_t to;
  uint32_t rank;  // 0 .. rows-1: transfers.txt from its last row; rows: the model's own
  ChangeEdge edge;
  bool forbidden;
};

bool GatherChanges(const Timetable& table, std::vector<CandidateChange>& changes) {
  const auto ownRank = static_cast<uint32_t>(table.transfers.size());
  std::size_t withinStations = 0;
  for (uint32_t station = 0; station < table.stations.size(); ++station) {
    const std::size_t stops = table.stationStopBegin[station + 1] - table.stationStopBegin[station];
    withinStations += stops * stops;
    if (withinStations > kMaxChanges) {
      return false;
    }
  }
  const std::optional<std::vector<NearPair>> near =
      NearStopPairs(table, (kMaxChanges - withinStations) / 2);
  if (!near) {
    return false;
  }
  changes.reserve(withinStations + 2 * near->size() + table.transfers.size());
  for (uint32_t stop = 0; stop < table.stops.size(); ++stop) {
    const uint32_t station = table.stops[stop].station;
    for (uint32_t k = table.stationStopBegin[station]; k < table.stationStopBegin[station + 1];
         ++k) {
      const uint32_t other = table.stationStops[k];
      changes.push_back({stop, other, ownRank, {other, 0, ChangeKind::kChange}, false});
    }
  }
  for (const NearPair& pair : *near) {
    if (table.stops[pair.a].station != table.stops[pair.b].station) {
      const int32_t seconds = WalkSeconds(pair.metres);
      changes.push_back({pair.a, pair.b, ownRank, {pair.b, seconds, ChangeKind::kWalk}, false});
      changes.push_back({pair.b, pair.a, ownRank, {pair.a, seconds, ChangeKind::kWalk}, false});
    }
  }
  for (uint32_t row = 0; row < table.transfers.size(); ++row) {
    const Transfer& transfer = table.transfers[row];
    changes.push_back({transfer.fromStop,
                       transfer.toStop,
                       ownRank - 1 - row,
                       {transfer.toStop, transfer.minSeconds, ChangeKind::kFixed},
                       transfer.type == TransferType::kForbidden});
  }
  return true;
}

// Orders the changes by (from, to, rank), a key no two share: grouped by their stop first, so
// that only each stop's few changes are compared.
void SortByPair(std::vector<CandidateChange>& changes, std::size_t stops) {
  std::vector<uint32_t> fromOf;
  fromOf.reserve(changes.size());
  for (const CandidateChange& change : changes) {
    fromOf.push_back(change.from);
  }
  std::vector<uint32_t> order;
  const std::vector<uint32_t> begin = GroupBy(fromOf, stops, order);
  std::vector<CandidateChange> sorted;
  sorted.reserve(changes.size());
  for (const uint32_t k : order) {
    sorted.push_back(changes[k]);
  }
  for (std::size_t stop = 0; stop < stops; ++stop) {
    std::sort(sorted.begin() + begin[stop], sorted.begin() + begin[stop + 1],
              [](const CandidateChange& a, const CandidateChange& b) {
                return std::tie(a.to, a.rank) < std::tie(b.to, b.rank);
              });
  }
  changes = std::move(sorted);
}

bool DeriveChanges(Timetable& table) {
  std::vector<CandidateChange> changes;
  if (!GatherChanges(table, changes)) {
    return false;
  }
  SortByPair(changes, table.stops.size());
  table.changeBegin.assign(table.stops.size() + 1, 0);
  table.changes.clear();
  for (std::size_t k = 0; k < changes.size(); ++k) {
    const CandidateChange& change = changes[k];
    const bool firstOfPair =
        k == 0 || changes[k - 1].from != change.from || changes[k - 1].to != change.to;
    if (firstOfPair && !change.forbidden) {
      table.changes.push_back(change.edge);
      ++table.changeBegin[change.from + 1];
    }
  }
  for (std::size_t stop = 0; stop < table.stops.size(); ++stop) {
    table.changeBegin[stop + 1] += table.changeBegin[stop];
  }
  return true;
}

}  // namespace

std::optional<std::vector<NearPair>> NearStopPairs(const Timetable& table, std::size_t limit) {
  std::vector<uint32_t> placed;
  for (uint32_t stop = 0; stop < table.stops.size(); ++stop) {
    if (table.stops[stop].HasPosition()) {
      placed.push_back(stop);
    }
  }
  std::sort(placed.begin(), placed.end(),
            [&](uint32_t a, uint32_t b) { return table.stops[a].latE6 < table.stops[b].latE6; });
  // A degree of latitude is at least 110 km anywhere; a little more room than the walk needs.
  constexpr double kLatitudeWindow = kMaxWalkMetres / 110000.0;
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
  constexpr double kMetresPerDegree = kEarthRadiusMetres * kRadiansPerDegree;
  // The positions in degrees side by side in that order, for the sweep below to run over.
  std::vector<double> latitude(placed.size());
  std::vector<double> longitude(placed.size());
  std::vector<double> cosine(placed.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    latitude[i] = Degrees(table.stops[placed[i]].latE6);
    longitude[i] = Degrees(table.stops[placed[i]].lonE6);
    cosine[i] = std::cos(latitude[i] * kRadiansPerDegree);
  }
  std::vector<NearPair> pairs;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      if (latitude[j] - latitude[i] > kLatitudeWindow) {
        break;
      }
      // Farther apart east to west than the walk, at the latitude where a degree is shortest,
      // with room to spare: the haversine need not be worked out.
      const double eastWest = std::fabs(longitude[j] - longitude[i]);
      const double across =
          std::min(eastWest, 360.0 - eastWest) * kMetresPerDegree * std::min(cosine[i], cosine[j]);
      if (across > kMaxWalkMetres * 1.01 + 1) {
        continue;
      }
      const double metres = HaversineMetres(latitude[i], longitude[i], latitude[j], longitude[j]);
      if (metres <= kMaxWalkMetres) {
        if (pairs.size() == limit) {
          return std::nullopt;
        }
        pairs.push_back({std::min(placed[i], placed[j]), std::max(placed[i], placed[j]), metres});
      }
    }
  }
  return pairs;
}

bool DeriveSearchTables(Timetable& table) {
  DeriveStationStops(table);
  DeriveVisits(table);
  DeriveFrequencyBegin(table);
  return DeriveChanges(table);
}

}  // namespace sorvela::timetable
