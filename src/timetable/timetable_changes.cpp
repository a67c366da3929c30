// The derived tables: each station's stops, each stop's visits and changes, each trip's
// frequencies.
#include "timetable/timetable_changes.h"

#include <algorithm>
#include <cmath>
#include <map>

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

void DeriveChanges(Timetable& table) {
  std::vector<std::map<uint32_t, ChangeEdge>> edges(table.stops.size());
  for (uint32_t stop = 0; stop < table.stops.size(); ++stop) {
    const uint32_t station = table.stops[stop].station;
    for (uint32_t k = table.stationStopBegin[station]; k < table.stationStopBegin[station + 1];
         ++k) {
      const uint32_t other = table.stationStops[k];
      edges[stop][other] = {other, 0, ChangeKind::kChange};
    }
  }
  for (const NearPair& pair : NearStopPairs(table)) {
    if (table.stops[pair.a].station != table.stops[pair.b].station) {
      const int32_t seconds = WalkSeconds(pair.metres);
      edges[pair.a][pair.b] = {pair.b, seconds, ChangeKind::kWalk};
      edges[pair.b][pair.a] = {pair.a, seconds, ChangeKind::kWalk};
    }
  }
  for (const Transfer& transfer : table.transfers) {
    if (transfer.type == TransferType::kForbidden) {
      edges[transfer.fromStop].erase(transfer.toStop);
    } else {
      edges[transfer.fromStop][transfer.toStop] = {transfer.toStop, transfer.minSeconds,
                                                   ChangeKind::kFixed};
    }
  }
  table.changeBegin.assign(1, 0);
  table.changes.clear();
  for (const auto& fromStop : edges) {
    for (const auto& [to, edge] : fromStop) {
      table.changes.push_back(edge);
    }
    table.changeBegin.push_back(static_cast<uint32_t>(table.changes.size()));
  }
}

}  // namespace

std::vector<NearPair> NearStopPairs(const Timetable& table) {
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
  std::vector<double> cosine(placed.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    cosine[i] = std::cos(Degrees(table.stops[placed[i]].latE6) * kRadiansPerDegree);
  }
  std::vector<NearPair> pairs;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Stop& a = table.stops[placed[i]];
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const Stop& b = table.stops[placed[j]];
      if (Degrees(b.latE6) - Degrees(a.latE6) > kLatitudeWindow) {
        break;
      }
      // Farther apart east to west than the walk, at the latitude where a degree is shortest,
      // with room to spare: the haversine need not be worked out.
      const double eastWest = std::fabs(Degrees(b.lonE6) - Degrees(a.lonE6));
      const double across =
          std::min(eastWest, 360.0 - eastWest) * kMetresPerDegree * std::min(cosine[i], cosine[j]);
      if (across > kMaxWalkMetres * 1.01 + 1) {
        continue;
      }
      const double metres =
          HaversineMetres(Degrees(a.latE6), Degrees(a.lonE6), Degrees(b.latE6), Degrees(b.lonE6));
      if (metres <= kMaxWalkMetres) {
        pairs.push_back({std::min(placed[i], placed[j]), std::max(placed[i], placed[j]), metres});
      }
    }
  }
  return pairs;
}

void DeriveSearchTables(Timetable& table) {
  DeriveStationStops(table);
  DeriveVisits(table);
  DeriveFrequencyBegin(table);
  DeriveChanges(table);
}

}  // namespace sorvela::timetable
