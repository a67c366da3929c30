// Timing a trip's stops: untimed stops interpolated, times put in order.
#include "timetable/timed_trips.h"

#include <algorithm>

#include "timetable/geography.h"

namespace sorvela::timetable {
namespace {

struct RawStop {
  const InputStop* stop;
  PatternStop patternStop;
  int32_t arrival;
  int32_t departure;
};

std::vector<RawStop> KnownStops(const TimetableInput& input, const InputTrip& trip) {
  std::vector<RawStop> raw;
  raw.reserve(trip.stopTimes.size());
  for (const InputStopTime& time : trip.stopTimes) {
    if (time.stop < 0 || static_cast<std::size_t>(time.stop) >= input.stops.size()) {
      continue;
    }
    const uint8_t flags = static_cast<uint8_t>((time.pickup == 1 ? PatternStop::kNoPickup : 0) |
                                               (time.dropOff == 1 ? PatternStop::kNoDropOff : 0));
    const int32_t arrival = time.arrival >= 0 ? time.arrival : time.departure;
    const int32_t departure = time.departure >= 0 ? time.departure : time.arrival;
    raw.push_back({&input.stops[static_cast<std::size_t>(time.stop)],
                   {static_cast<uint32_t>(time.stop), flags},
                   arrival < 0 ? kUntimed : arrival,
                   departure < 0 ? kUntimed : departure});
  }
  return raw;
}

double Leg(const RawStop& a, const RawStop& b) {
  if (!a.stop->hasPosition || !b.stop->hasPosition) {
    return -1;
  }
  return HaversineMetres(a.stop->lat, a.stop->lon, b.stop->lat, b.stop->lon);
}

// Times the stops strictly between the timed `from` and `to`.
void Interpolate(std::vector<RawStop>& raw, std::size_t from, std::size_t to) {
  std::vector<double> along(to - from + 1, 0);
  bool byDistance = true;
  for (std::size_t k = from + 1; k <= to; ++k) {
    const double leg = Leg(raw[k - 1], raw[k]);
    byDistance = byDistance && leg >= 0;
    along[k - from] = along[k - 1 - from] + std::max(leg, 0.0);
  }
  const double total = along.back();
  if (!byDistance || total <= 0) {
    for (std::size_t k = 0; k < along.size(); ++k) {
      along[k] = static_cast<double>(k);
    }
  }
  const double span = along.back();
  const double start = raw[from].departure;
  const double duration = raw[to].arrival - raw[from].departure;
  for (std::size_t k = from + 1; k < to; ++k) {
    const auto time = static_cast<int32_t>(start + duration * along[k - from] / span);
    raw[k].arrival = time;
    raw[k].departure = time;
  }
}

}  // namespace

std::optional<TimedTrip> TimeTrip(const TimetableInput& input, const InputTrip& trip) {
  std::vector<RawStop> raw = KnownStops(input, trip);
  std::vector<std::size_t> timed;
  for (std::size_t k = 0; k < raw.size(); ++k) {
    if (raw[k].arrival != kUntimed) {
      timed.push_back(k);
    }
  }
  if (timed.size() < 2) {
    return std::nullopt;
  }
  for (std::size_t k = 1; k < timed.size(); ++k) {
    if (timed[k] > timed[k - 1] + 1) {
      Interpolate(raw, timed[k - 1], timed[k]);
    }
  }
  TimedTrip timedTrip;
  int32_t previous = 0;
  for (std::size_t k = timed.front(); k <= timed.back(); ++k) {
    const int32_t arrival = std::max(raw[k].arrival, previous);
    const int32_t departure = std::max(raw[k].departure, arrival);
    if (departure > kMaxStoredTime) {
      return std::nullopt;
    }
    timedTrip.stops.push_back(raw[k].patternStop);
    timedTrip.times.push_back({arrival, departure});
    previous = departure;
  }
  return timedTrip;
}

}  // namespace sorvela::timetable
