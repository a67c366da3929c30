// The next departures from a station: each visit's trips and frequency runs, earliest first.
#include "timetable/departures.h"

#include <algorithm>
#include <tuple>

#include "timetable/journey_search.h"
#include "timetable/service_calendar.h"

namespace sorvela::timetable {
namespace {

class DepartureCollector {
 public:
  DepartureCollector(const Timetable& table, std::chrono::sys_days date, int32_t time,
                     std::size_t count)
      : table_(table), time_(time), count_(count) {
    for (std::size_t k = 0; k < 3; ++k) {
      runs_[k].resize(table.services.size());
      for (std::size_t service = 0; service < table.services.size(); ++service) {
        runs_[k][service] = RunsOn(table, table.services[service],
                                   date + std::chrono::days(static_cast<int>(k) - 1));
      }
    }
  }

  void Visit(uint32_t stop, const StopVisit& visit) {
    const Pattern& pattern = table_.patterns[visit.pattern];
    if (!table_.StopOf(pattern, visit.position).Boards() ||
        visit.position + 1 == pattern.stopCount) {
      return;
    }
    for (uint32_t trip = pattern.firstTrip; trip < pattern.firstTrip + pattern.tripCount; ++trip) {
      for (int32_t day = -1; day <= 1; ++day) {
        if (runs_[static_cast<std::size_t>(day + 1)][table_.trips[trip].service]) {
          AddRuns(stop, trip, visit.position, pattern.frequencyOnly, day);
        }
      }
    }
  }

  std::vector<Departure> Take() {
    const auto order = [](const Departure& a, const Departure& b) {
      return std::tie(a.time, a.stop, a.trip) < std::tie(b.time, b.stop, b.trip);
    };
    const std::size_t kept = std::min(count_, found_.size());
    std::partial_sort(found_.begin(), found_.begin() + static_cast<std::ptrdiff_t>(kept),
                      found_.end(), order);
    found_.resize(kept);
    return std::move(found_);
  }

 private:
  void AddRuns(uint32_t stop, uint32_t tripIndex, uint32_t position, bool frequencyOnly,
               int32_t day) {
    const Trip& trip = table_.trips[tripIndex];
    const int32_t departure = table_.TimeOf(trip, position).departure + day * kDaySeconds;
    if (!frequencyOnly) {
      Add({departure, stop, tripIndex, position, day});
      return;
    }
    // Of each frequency's runs, only the first `count_` leaving at the time asked or later.
    const int64_t first = table_.TimeOf(trip, 0).departure;
    for (uint32_t k = table_.frequencyBegin[tripIndex]; k < table_.frequencyBegin[tripIndex + 1];
         ++k) {
      const Frequency& frequency = table_.frequencies[k];
      const int64_t runZero = departure + frequency.start - first;
      const int64_t late = time_ - runZero;
      int64_t run = late <= 0 ? 0 : (late + frequency.headway - 1) / frequency.headway;
      for (std::size_t added = 0;
           added < count_ && frequency.start + run * frequency.headway < frequency.end;
           ++added, ++run) {
        Add({static_cast<int32_t>(runZero + run * frequency.headway), stop, tripIndex, position,
             day});
      }
    }
  }

  void Add(const Departure& departure) {
    if (departure.time >= time_) {
      found_.push_back(departure);
    }
  }

  const Timetable& table_;
  int32_t time_;
  std::size_t count_;
  std::vector<bool> runs_[3];
  std::vector<Departure> found_;
};

}  // namespace

std::vector<Departure> NextDepartures(const Timetable& table, const std::vector<uint32_t>& stops,
                                      std::chrono::sys_days date, int32_t time, std::size_t count) {
  DepartureCollector collector(table, date, time, count);
  for (const uint32_t stop : stops) {
    for (uint32_t k = table.visitBegin[stop]; k < table.visitBegin[stop + 1]; ++k) {
      collector.Visit(stop, table.visits[k]);
    }
  }
  return collector.Take();
}

DayDepartures FirstAndLastDepartures(const Timetable& table, const std::vector<uint32_t>& stops,
                                     std::chrono::sys_days date) {
  // Each trip's first and last run, worked out: a frequency of short headways has too many
  // runs to list.
  DayDepartures day;
  const auto keep = [&day](const Departure& found) {
    const auto key = [](const Departure& d) { return std::tie(d.time, d.stop, d.trip); };
    if (!day.first || key(found) < key(*day.first)) {
      day.first = found;
    }
    if (!day.last || key(*day.last) < key(found)) {
      day.last = found;
    }
  };
  std::vector<bool> runs(table.services.size());
  for (std::size_t service = 0; service < table.services.size(); ++service) {
    runs[service] = RunsOn(table, table.services[service], date);
  }
  for (const uint32_t stop : stops) {
    for (uint32_t k = table.visitBegin[stop]; k < table.visitBegin[stop + 1]; ++k) {
      const StopVisit& visit = table.visits[k];
      const Pattern& pattern = table.patterns[visit.pattern];
      if (!table.StopOf(pattern, visit.position).Boards() ||
          visit.position + 1 == pattern.stopCount) {
        continue;
      }
      for (uint32_t trip = pattern.firstTrip; trip < pattern.firstTrip + pattern.tripCount;
           ++trip) {
        if (!runs[table.trips[trip].service]) {
          continue;
        }
        const int32_t departure = table.TimeOf(table.trips[trip], visit.position).departure;
        if (!pattern.frequencyOnly) {
          keep({departure, stop, trip, visit.position, 0});
          continue;
        }
        const int32_t sinceStart = departure - table.TimeOf(table.trips[trip], 0).departure;
        for (uint32_t f = table.frequencyBegin[trip]; f < table.frequencyBegin[trip + 1]; ++f) {
          const Frequency& frequency = table.frequencies[f];
          if (frequency.start >= frequency.end) {
            continue;
          }
          const int32_t lastStart = frequency.start + (frequency.end - 1 - frequency.start) /
                                                          frequency.headway * frequency.headway;
          keep({frequency.start + sinceStart, stop, trip, visit.position, 0});
          keep({lastStart + sinceStart, stop, trip, visit.position, 0});
        }
      }
    }
  }
  return day;
}

Journey RideOnward(const Timetable& table, const Departure& departure) {
  const Trip& trip = table.trips[departure.trip];
  const Pattern& pattern = table.patterns[trip.pattern];
  Leg ride;
  ride.kind = LegKind::kRide;
  ride.trip = departure.trip;
  ride.boardPosition = departure.position;
  ride.alightPosition = pattern.stopCount - 1;
  ride.serviceDay = departure.serviceDay;
  ride.offset = departure.time - table.TimeOf(trip, departure.position).departure;
  ride.fromStop = departure.stop;
  ride.toStop = table.StopOf(pattern, ride.alightPosition).stop;
  ride.departure = departure.time;
  ride.arrival = table.TimeOf(trip, ride.alightPosition).arrival + ride.offset;
  return {{ride}, ride.departure, ride.arrival, 0};
}

}  // namespace sorvela::timetable
