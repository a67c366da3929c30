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

// A change from one stop as gathered, before each pair keeps one: transfers.txt's rows first,
// the last row of a pair before the others.
struct CandidateChange {
  uint32_t to;
  uint32_t rank;  // 0 .. rows-1: transfers.txt from its last row; rows: the model's own
  ChangeEdge edge;
  bool forbidden;
};

// The changes within stations, or nothing when there would be more than kMaxChanges.
std::optional<std::size_t> ChangesWithinStations(const Timetable& table) {
  std::size_t count = 0;
  for (uint32_t station = 0; station < table.stations.size(); ++station) {
    const std::size_t stops = table.stationStopBegin[station + 1] - table.stationStopBegin[station];
    count += stops * stops;
    if (count > kMaxChanges) {
      return std::nullopt;
    }
  }
  return count;
}

// The sources of one stop's changes, each grouped by stop: its station's stops, the near
// pairs it is in (pair k's ends as items 2k and 2k+1) and the transfers.txt rows from it.
struct ChangeSources {
  std::vector<NearPair> near;
  std::vector<uint32_t> nearBegin;
  std::vector<uint32_t> nearItems;
  std::vector<uint32_t> transferBegin;
  std::vector<uint32_t> transferRows;
};

ChangeSources GroupSources(const Timetable& table, std::vector<NearPair> near) {
  ChangeSources sources;
  sources.near = std::move(near);
  std::vector<uint32_t> ends;
  ends.reserve(2 * sources.near.size());
  for (const NearPair& pair : sources.near) {
    ends.push_back(pair.a);
    ends.push_back(pair.b);
  }
  sources.nearBegin = GroupBy(ends, table.stops.size(), sources.nearItems);
  std::vector<uint32_t> fromStops;
  fromStops.reserve(table.transfers.size());
  for (const Transfer& transfer : table.transfers) {
    fromStops.push_back(transfer.fromStop);
  }
  sources.transferBegin = GroupBy(fromStops, table.stops.size(), sources.transferRows);
  return sources;
}

void GatherChangesFrom(const Timetable& table, const ChangeSources& sources, uint32_t stop,
                       std::vector<CandidateChange>& changes) {
  const auto ownRank = static_cast<uint32_t>(table.transfers.size());
  changes.clear();
  const uint32_t station = table.stops[stop].station;
  for (uint32_t k = table.stationStopBegin[station]; k < table.stationStopBegin[station + 1]; ++k) {
    const uint32_t other = table.stationStops[k];
    changes.push_back({other, ownRank, {other, 0, ChangeKind::kChange}, false});
  }
  for (uint32_t k = sources.nearBegin[stop]; k < sources.nearBegin[stop + 1]; ++k) {
    const uint32_t item = sources.nearItems[k];
    const NearPair& pair = sources.near[item / 2];
    const uint32_t other = item % 2 == 0 ? pair.b : pair.a;
    if (table.stops[stop].station != table.stops[other].station) {
      changes.push_back(
          {other, ownRank, {other, WalkSeconds(pair.metres), ChangeKind::kWalk}, false});
    }
  }
  for (uint32_t k = sources.transferBegin[stop]; k < sources.transferBegin[stop + 1]; ++k) {
    const uint32_t row = sources.transferRows[k];
    const Transfer& transfer = table.transfers[row];
    changes.push_back({transfer.toStop,
                       ownRank - 1 - row,
                       {transfer.toStop, transfer.minSeconds, ChangeKind::kFixed},
                       transfer.type == TransferType::kForbidden});
  }
  // No two share (to, rank): the first of each `to` is the one that counts.
  std::sort(changes.begin(), changes.end(), [](const CandidateChange& a, const CandidateChange& b) {
    return std::tie(a.to, a.rank) < std::tie(b.to, b.rank);
  });
}

bool DeriveChanges(Timetable& table) {
  const std::optional<std::size_t> withinStations = ChangesWithinStations(table);
  if (!withinStations) {
    return false;
  }
  std::optional<std::vector<NearPair>> near =
      NearStopPairs(table, (kMaxChanges - *withinStations) / 2);
  if (!near) {
    return false;
  }
  const ChangeSources sources = GroupSources(table, std::move(*near));
  // Room for every change gathered; the pages of what the forbidden leave out are never touched.
  table.changes.clear();
  table.changes.reserve(*withinStations + 2 * sources.near.size() + table.transfers.size());
  table.changeBegin.assign(table.stops.size() + 1, 0);
  std::vector<CandidateChange> changes;
  for (uint32_t stop = 0; stop < table.stops.size(); ++stop) {
    GatherChangesFrom(table, sources, stop, changes);
    for (std::size_t k = 0; k < changes.size(); ++k) {
      const bool firstOfPair = k == 0 || changes[k - 1].to != changes[k].to;
      if (firstOfPair && !changes[k].forbidden) {
        table.changes.push_back(changes[k].edge);
      }
    }
    table.changeBegin[stop + 1] = static_cast<uint32_t>(table.changes.size());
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
    cosine[i] = LatitudeCosine(latitude[i]);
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
      const double metres = HaversineMetres(latitude[i], longitude[i], cosine[i], latitude[j],
                                            longitude[j], cosine[j]);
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
