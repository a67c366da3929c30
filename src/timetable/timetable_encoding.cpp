// Writing BASE.TTB: stations built, trips timed and grouped into patterns, the tables encoded.
#include "timetable/timetable_encoding.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "timetable/byte_codec.h"
#include "timetable/station_building.h"
#include "timetable/timed_trips.h"
#include "timetable/timetable_format.h"

namespace sorvela::timetable {
namespace {

struct PlannedTrip {
  std::size_t input;  // index in TimetableInput::trips
  TimedTrip timed;
};

struct PlannedPattern {
  std::vector<PatternStop> stops;
  bool frequencyOnly = false;
  std::vector<const PlannedTrip*> trips;
};

// Frequencies a reader accepts: a positive headway over a span inside the stored times.
bool UsableFrequency(const InputFrequency& frequency, std::size_t tripCount) {
  return frequency.trip >= 0 && static_cast<std::size_t>(frequency.trip) < tripCount &&
         frequency.headway > 0 && frequency.start >= 0 && frequency.start < frequency.end &&
         frequency.end <= kMaxStoredTime;
}

bool Overtakes(const PlannedTrip& later, const PlannedTrip& earlier) {
  for (std::size_t k = 0; k < later.timed.times.size(); ++k) {
    if (later.timed.times[k].arrival < earlier.timed.times[k].arrival ||
        later.timed.times[k].departure < earlier.timed.times[k].departure) {
      return true;
    }
  }
  return false;
}

bool EarlierTrip(const PlannedTrip* a, const PlannedTrip* b) {
  const auto key = [](const PlannedTrip* trip) {
    return std::tie(trip->timed.times.front().departure, trip->timed.times.back().arrival,
                    trip->input);
  };
  return key(a) < key(b);
}

// Trips of one stop sequence split into patterns none of whose trips overtakes another: each
// trip, earliest first, joins the first pattern whose last trip it does not overtake.
void SplitOvertaking(std::vector<PatternStop> stops, std::vector<const PlannedTrip*> trips,
                     std::vector<PlannedPattern>& patterns) {
  std::sort(trips.begin(), trips.end(), EarlierTrip);
  const std::size_t first = patterns.size();
  for (const PlannedTrip* trip : trips) {
    std::size_t chosen = first;
    while (chosen < patterns.size() && Overtakes(*trip, *patterns[chosen].trips.back())) {
      ++chosen;
    }
    if (chosen == patterns.size()) {
      patterns.push_back({stops, false, {}});
    }
    patterns[chosen].trips.push_back(trip);
  }
}

std::string PatternKey(const TimedTrip& trip, bool frequencyOnly) {
  ByteWriter key;
  key.U8(frequencyOnly ? 1 : 0);
  for (const PatternStop& stop : trip.stops) {
    key.U32(stop.stop);
    key.U8(stop.flags);
  }
  return key.Take();
}

std::vector<PlannedPattern> PlanPatterns(const TimetableInput& input,
                                         const std::vector<PlannedTrip>& trips,
                                         const std::vector<bool>& hasFrequency) {
  std::map<std::string, std::vector<const PlannedTrip*>> groups;
  for (const PlannedTrip& trip : trips) {
    groups[PatternKey(trip.timed, hasFrequency[trip.input])].push_back(&trip);
  }
  std::vector<PlannedPattern> patterns;
  for (auto& [key, group] : groups) {
    const bool frequencyOnly = hasFrequency[group.front()->input];
    if (frequencyOnly) {
      std::sort(group.begin(), group.end(), EarlierTrip);
      patterns.push_back({group.front()->timed.stops, true, std::move(group)});
    } else {
      std::vector<PatternStop> stops = group.front()->timed.stops;
      SplitOvertaking(std::move(stops), std::move(group), patterns);
    }
  }
  (void)input;
  return patterns;
}

int32_t MicroDegrees(bool has, double degrees, double limit) {
  if (!has || !std::isfinite(degrees) || std::fabs(degrees) > limit) {
    return kNoPosition;
  }
  return static_cast<int32_t>(std::lround(degrees * 1e6));
}

class Encoder {
 public:
  explicit Encoder(const TimetableInput& input) : input_(input) {}

  std::string Encode() {
    PlanTrips();
    const BuiltStations stations = BuildStations(input_);
    Intern(input_.timeZone);
    WriteStops(stations);
    WriteServices();
    WritePatterns();
    WriteFrequencies();
    WriteTransfers();
    ByteWriter file;
    file.Bytes(kTimetableMagic);
    file.U32(kTimetableVersion);
    file.U32(static_cast<uint32_t>(pool_.Size()));
    file.U32(static_cast<uint32_t>(pool_.Bytes().size()));
    for (const uint32_t end : pool_.Ends()) {
      file.U32(end);
    }
    file.Bytes(pool_.Bytes());
    file.U32(0);  // the time zone's text
    file.Bytes(tables_.Take());
    return file.Take();
  }

 private:
  void PlanTrips() {
    hasFrequency_.assign(input_.trips.size(), false);
    for (const InputFrequency& frequency : input_.frequencies) {
      if (UsableFrequency(frequency, input_.trips.size())) {
        hasFrequency_[static_cast<std::size_t>(frequency.trip)] = true;
      }
    }
    for (std::size_t k = 0; k < input_.trips.size(); ++k) {
      const InputTrip& trip = input_.trips[k];
      if (trip.service < 0 || static_cast<std::size_t>(trip.service) >= input_.services.size()) {
        continue;
      }
      if (std::optional<TimedTrip> timed = TimeTrip(input_, trip)) {
        trips_.push_back({k, std::move(*timed)});
      }
    }
    patterns_ = PlanPatterns(input_, trips_, hasFrequency_);
  }

  void WriteStops(const BuiltStations& stations) {
    tables_.U32(static_cast<uint32_t>(input_.stops.size()));
    for (std::size_t k = 0; k < input_.stops.size(); ++k) {
      const InputStop& stop = input_.stops[k];
      tables_.U32(Intern(stop.id));
      tables_.U32(Intern(stop.name));
      const bool has = stop.hasPosition && MicroDegrees(true, stop.lat, 90) != kNoPosition &&
                       MicroDegrees(true, stop.lon, 180) != kNoPosition;
      tables_.I32(MicroDegrees(has, stop.lat, 90));
      tables_.I32(MicroDegrees(has, stop.lon, 180));
      tables_.U32(stations.stationOfStop[k]);
    }
    tables_.U32(static_cast<uint32_t>(stations.names.size()));
    for (const std::string& name : stations.names) {
      tables_.U32(Intern(name));
    }
  }

  void WriteServices() {
    std::vector<std::vector<std::pair<int32_t, uint8_t>>> exceptions;
    tables_.U32(static_cast<uint32_t>(input_.services.size()));
    for (const InputService& service : input_.services) {
      auto& kept = exceptions.emplace_back();
      for (const auto& [date, type] : service.exceptions) {
        if (type == 1 || type == 2) {
          kept.emplace_back(date, type);
        }
      }
      // One exception a date: the reader looks them up by date.
      std::sort(kept.begin(), kept.end());
      kept.erase(std::unique(kept.begin(), kept.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 kept.end());
      tables_.U32(Intern(service.id));
      tables_.I32(service.startDate);
      tables_.I32(service.endDate);
      tables_.U8(service.weekdays & 0x7F);
      tables_.U32(static_cast<uint32_t>(kept.size()));
    }
    std::size_t total = 0;
    for (const auto& kept : exceptions) {
      total += kept.size();
    }
    tables_.U32(static_cast<uint32_t>(total));
    for (const auto& kept : exceptions) {
      for (const auto& [date, type] : kept) {
        tables_.I32(date);
        tables_.U8(type);
      }
    }
  }

  void WritePatterns() {
    std::size_t stopCount = 0;
    for (const PlannedPattern& pattern : patterns_) {
      stopCount += pattern.stops.size();
    }
    tables_.U32(static_cast<uint32_t>(stopCount));
    for (const PlannedPattern& pattern : patterns_) {
      for (const PatternStop& stop : pattern.stops) {
        tables_.U32(stop.stop);
        tables_.U8(stop.flags);
      }
    }
    tables_.U32(static_cast<uint32_t>(patterns_.size()));
    for (const PlannedPattern& pattern : patterns_) {
      tables_.U32(static_cast<uint32_t>(pattern.stops.size()));
      tables_.U32(static_cast<uint32_t>(pattern.trips.size()));
      tables_.U8(pattern.frequencyOnly ? 1 : 0);
    }
    tripNumber_.assign(input_.trips.size(), UINT32_MAX);
    tables_.U32(static_cast<uint32_t>(trips_.size()));
    for (const PlannedPattern& pattern : patterns_) {
      for (const PlannedTrip* trip : pattern.trips) {
        const InputTrip& feedTrip = input_.trips[trip->input];
        tripNumber_[trip->input] = writtenTrips_++;
        tables_.U32(Intern(feedTrip.id));
        tables_.U32(Intern(feedTrip.route));
        tables_.U32(Intern(feedTrip.headsign));
        tables_.U32(static_cast<uint32_t>(feedTrip.service));
      }
    }
    std::size_t timeCount = 0;
    for (const PlannedTrip& trip : trips_) {
      timeCount += trip.timed.times.size();
    }
    tables_.U32(static_cast<uint32_t>(timeCount));
    for (const PlannedPattern& pattern : patterns_) {
      for (const PlannedTrip* trip : pattern.trips) {
        for (const StopTime& time : trip->timed.times) {
          tables_.I32(time.arrival);
          tables_.I32(time.departure);
        }
      }
    }
  }

  void WriteFrequencies() {
    std::vector<std::tuple<uint32_t, int32_t, int32_t, int32_t>> rows;
    for (const InputFrequency& frequency : input_.frequencies) {
      if (UsableFrequency(frequency, input_.trips.size()) &&
          tripNumber_[static_cast<std::size_t>(frequency.trip)] != UINT32_MAX) {
        rows.emplace_back(tripNumber_[static_cast<std::size_t>(frequency.trip)], frequency.start,
                          frequency.end, frequency.headway);
      }
    }
    std::sort(rows.begin(), rows.end());
    tables_.U32(static_cast<uint32_t>(rows.size()));
    for (const auto& [trip, start, end, headway] : rows) {
      tables_.U32(trip);
      tables_.I32(start);
      tables_.I32(end);
      tables_.I32(headway);
    }
  }

  void WriteTransfers() {
    std::vector<const InputTransfer*> kept;
    for (const InputTransfer& transfer : input_.transfers) {
      const bool stops = transfer.fromStop >= 0 && transfer.toStop >= 0 &&
                         static_cast<std::size_t>(transfer.fromStop) < input_.stops.size() &&
                         static_cast<std::size_t>(transfer.toStop) < input_.stops.size();
      const bool type = transfer.type == 3 || (transfer.type == 2 && transfer.minSeconds >= 0 &&
                                               transfer.minSeconds <= kMaxStoredTime);
      if (stops && type) {
        kept.push_back(&transfer);
      }
    }
    tables_.U32(static_cast<uint32_t>(kept.size()));
    for (const InputTransfer* transfer : kept) {
      tables_.U32(static_cast<uint32_t>(transfer->fromStop));
      tables_.U32(static_cast<uint32_t>(transfer->toStop));
      tables_.U8(static_cast<uint8_t>(transfer->type));
      tables_.I32(transfer->type == 2 ? transfer->minSeconds : 0);
    }
  }

  // One copy of each text: routes and headsigns repeat on many trips.
  uint32_t Intern(std::string_view text) {
    const auto [found, added] = interned_.try_emplace(std::string(text), 0);
    if (added) {
      found->second = pool_.Add(text);
    }
    return found->second;
  }

  const TimetableInput& input_;
  StringPool pool_;
  std::unordered_map<std::string, uint32_t> interned_;
  ByteWriter tables_;
  std::vector<bool> hasFrequency_;
  std::vector<PlannedTrip> trips_;
  std::vector<PlannedPattern> patterns_;
  std::vector<uint32_t> tripNumber_;
  uint32_t writtenTrips_ = 0;
};

}  // namespace

std::string EncodeTimetable(const TimetableInput& input) {
  return Encoder(input).Encode();
}

}  // namespace sorvela::timetable
