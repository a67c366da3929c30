// The round-based search: round k finds the earliest arrivals with k rides, from the stops that
// round k-1 reached earlier, scanning each stop pattern once per service day.
#include "timetable/journey_search.h"

#include <algorithm>
#include <map>
#include <optional>

#include "timetable/service_calendar.h"

namespace sorvela::timetable {
namespace {

constexpr int32_t kNever = INT32_MAX;
constexpr uint32_t kNone = UINT32_MAX;
constexpr int32_t kServiceDays[] = {-1, 0, 1};

// Frequency runs j = 0, 1, ... leave the first stop at start + j * headway, before end.
int32_t RunCount(const Frequency& frequency) {
  return (frequency.end - frequency.start + frequency.headway - 1) / frequency.headway;
}

}  // namespace

JourneySearch::JourneySearch(const Timetable& table)
    : table_(table), patternFrom_(table.patterns.size(), kNone) {
  earliestDeparture_.reserve(table.patterns.size());
  latestDeparture_.reserve(table.patterns.size());
  for (const Pattern& pattern : table.patterns) {
    if (pattern.frequencyOnly) {
      // Runs may leave at any time of their day: never left out.
      earliestDeparture_.push_back(INT32_MIN / 2);
      latestDeparture_.push_back(INT32_MAX / 2);
      continue;
    }
    // No trip overtakes another: the first trip leaves first, the last one last.
    earliestDeparture_.push_back(table.TimeOf(table.trips[pattern.firstTrip], 0).departure);
    latestDeparture_.push_back(
        table.TimeOf(table.trips[pattern.firstTrip + pattern.tripCount - 1], pattern.stopCount - 2)
            .departure);
  }
}

void JourneySearch::PrepareServices(const JourneyQuery& query) {
  active_.assign(table_.services.size(), 0);
  for (std::size_t service = 0; service < table_.services.size(); ++service) {
    for (int k = 0; k < 3; ++k) {
      const auto date = query.date + std::chrono::days(kServiceDays[k]);
      if (RunsOn(table_, table_.services[service], date)) {
        active_[service] = static_cast<uint8_t>(active_[service] | (1 << k));
      }
    }
  }
}

void JourneySearch::Reset(const JourneyQuery& query) {
  const std::size_t stops = table_.stops.size();
  changeSeconds_ = query.changeSeconds;
  queryTime_ = query.time;
  rounds_ = static_cast<uint32_t>(std::clamp(query.maxTransfers, 0, kMaxTransfers) + 1);
  ready_.resize(rounds_ + 1);
  readyFrom_.resize(rounds_ + 1);
  alight_.resize(rounds_ + 1);
  alighted_.resize(rounds_ + 1);
  for (uint32_t k = 0; k <= rounds_; ++k) {
    ready_[k].assign(stops, kNever);
    readyFrom_[k].resize(stops);
    alight_[k].resize(stops);
    alighted_[k].assign(stops, 0);
  }
  bestArrival_.assign(stops, kNever);
  isDestination_.assign(stops, 0);
  destinations_.clear();
  for (const uint32_t stop : query.destinations) {
    if (stop < stops && isDestination_[stop] == 0) {
      isDestination_[stop] = 1;
      destinations_.push_back(stop);
    }
  }
  bestTarget_ = kNever;
  targetByRound_.assign(rounds_ + 1, kNever);
  targetStopByRound_.assign(rounds_ + 1, kNone);
  marked_.clear();
  for (const uint32_t stop : query.origins) {
    if (stop < stops && ready_[0][stop] == kNever) {
      ready_[0][stop] = query.time;
      readyFrom_[0][stop] = {kFromOrigin, 0, 0};
      marked_.push_back(stop);
    }
  }
  PrepareServices(query);
}

void JourneySearch::QueuePatterns() {
  queued_.clear();
  for (const uint32_t stop : marked_) {
    for (uint32_t k = table_.visitBegin[stop]; k < table_.visitBegin[stop + 1]; ++k) {
      const StopVisit& visit = table_.visits[k];
      if (patternFrom_[visit.pattern] == kNone) {
        queued_.push_back(visit.pattern);
        patternFrom_[visit.pattern] = visit.position;
      } else {
        patternFrom_[visit.pattern] = std::min(patternFrom_[visit.pattern], visit.position);
      }
    }
  }
}

// Inlined into the scans, which call it at every stop they ride through.
[[gnu::always_inline]] inline void JourneySearch::Arrive(uint32_t stop, const Alight& alight) {
  if (alight.arrival >= bestArrival_[stop] || alight.arrival >= bestTarget_) {
    return;
  }
  bestArrival_[stop] = alight.arrival;
  alight_[round_][stop] = alight;
  if (alighted_[round_][stop] == 0) {
    alighted_[round_][stop] = 1;
    improved_.push_back(stop);
  }
  if (isDestination_[stop] != 0) {
    bestTarget_ = alight.arrival;
  }
}

bool JourneySearch::CanImprove(uint32_t patternIndex, int32_t dayOffset, uint32_t from) const {
  const Pattern& pattern = table_.patterns[patternIndex];
  // No trip arrives anywhere before the pattern's first one: where even that one would not be
  // taken, none of its day is, and the scan is left out (the day after, mostly, which the day
  // itself has beaten at every stop).
  const StopTime* first = &table_.times[table_.trips[pattern.firstTrip].firstTime];
  for (uint32_t position = from + 1; position < pattern.stopCount; ++position) {
    const PatternStop& stop = table_.StopOf(pattern, position);
    const int64_t arrival = int64_t{first[position].arrival} + dayOffset;
    if (stop.Alights() && arrival < std::min(bestArrival_[stop.stop], bestTarget_)) {
      return true;
    }
  }
  return false;
}

void JourneySearch::ScanScheduled(uint32_t patternIndex, int32_t serviceDay, uint32_t from) {
  const Pattern& pattern = table_.patterns[patternIndex];
  const int32_t dayOffset = serviceDay * kDaySeconds;
  const std::vector<int32_t>& ready = ready_[round_ - 1];
  // A pattern's trips keep their times one after the other: trip k's at k * stopCount.
  const StopTime* times = &table_.times[table_.trips[pattern.firstTrip].firstTime];
  const auto timeOf = [&](uint32_t trip, uint32_t position) -> const StopTime& {
    return times[std::size_t{trip} * pattern.stopCount + position];
  };
  uint32_t trip = kNone;  // within the pattern
  uint32_t boardPosition = 0;
  for (uint32_t position = from; position < pattern.stopCount; ++position) {
    const PatternStop& stop = table_.StopOf(pattern, position);
    if (trip != kNone && stop.Alights()) {
      Arrive(stop.stop, {timeOf(trip, position).arrival + dayOffset, pattern.firstTrip + trip,
                         dayOffset, serviceDay, boardPosition, position});
    }
    if (!stop.Boards() || position + 1 == pattern.stopCount || ready[stop.stop] == kNever) {
      continue;
    }
    const int64_t wanted = int64_t{ready[stop.stop]} - dayOffset;
    if (trip != kNone && timeOf(trip, position).departure < wanted) {
      continue;  // no earlier trip can be caught here
    }
    if (trip != kNone && (trip == 0 || timeOf(trip - 1, position).departure < wanted)) {
      continue;  // the trip ridden is the first that leaves late enough: nothing to look for
    }
    const uint32_t limit = trip == kNone ? pattern.tripCount : trip;
    // Trips of a pattern leave each stop in order: the first one leaving late enough, then the
    // first of those that runs that day.
    uint32_t low = 0;
    uint32_t high = limit;
    while (low < high) {
      const uint32_t middle = low + (high - low) / 2;
      if (timeOf(middle, position).departure < wanted) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    while (low < limit && !Active(table_.trips[pattern.firstTrip + low].service, serviceDay)) {
      ++low;
    }
    if (low < limit) {
      trip = low;
      boardPosition = position;
    }
  }
}

void JourneySearch::ScanFrequency(uint32_t tripIndex, const Frequency& frequency,
                                  int32_t serviceDay, uint32_t from) {
  const Trip& trip = table_.trips[tripIndex];
  if (!Active(trip.service, serviceDay)) {
    return;
  }
  const Pattern& pattern = table_.patterns[trip.pattern];
  const std::vector<int32_t>& ready = ready_[round_ - 1];
  // Run j's times are the template's plus base + j * headway.
  const int64_t base =
      int64_t{serviceDay} * kDaySeconds + frequency.start - table_.TimeOf(trip, 0).departure;
  const int64_t runs = RunCount(frequency);
  int64_t run = -1;
  uint32_t boardPosition = 0;
  for (uint32_t position = from; position < pattern.stopCount; ++position) {
    const PatternStop& stop = table_.StopOf(pattern, position);
    const StopTime& time = table_.TimeOf(trip, position);
    if (run >= 0 && stop.Alights()) {
      const auto offset = static_cast<int32_t>(base + run * frequency.headway);
      Arrive(stop.stop,
             {time.arrival + offset, tripIndex, offset, serviceDay, boardPosition, position});
    }
    if (!stop.Boards() || position + 1 == pattern.stopCount || ready[stop.stop] == kNever) {
      continue;
    }
    const int64_t late = int64_t{ready[stop.stop]} - base - time.departure;
    const int64_t first = late <= 0 ? 0 : (late + frequency.headway - 1) / frequency.headway;
    if (first < runs && (run < 0 || first < run)) {
      run = first;
      boardPosition = position;
    }
  }
}

void JourneySearch::RelaxChanges() {
  std::vector<int32_t>& ready = ready_[round_];
  std::vector<Ready>& readyFrom = readyFrom_[round_];
  ready = ready_[round_ - 1];
  readyFrom = readyFrom_[round_ - 1];
  marked_.clear();
  for (const uint32_t stop : improved_) {
    const int32_t arrival = alight_[round_][stop].arrival;
    for (uint32_t k = table_.changeBegin[stop]; k < table_.changeBegin[stop + 1]; ++k) {
      const ChangeEdge& edge = table_.changes[k];
      const int32_t seconds = edge.Cost(changeSeconds_);
      if (arrival + seconds < ready[edge.to]) {
        if (ready[edge.to] == ready_[round_ - 1][edge.to]) {
          marked_.push_back(edge.to);
        }
        ready[edge.to] = arrival + seconds;
        readyFrom[edge.to] = {stop, seconds, round_};
      }
    }
  }
}

void JourneySearch::Run(const JourneyQuery& query) {
  Reset(query);
  // A journey ends with a ride: destinations no trip serves are never reached.
  const bool served = std::any_of(destinations_.begin(), destinations_.end(), [&](uint32_t stop) {
    return table_.visitBegin[stop] != table_.visitBegin[stop + 1];
  });
  if (!served) {
    marked_.clear();
  }
  for (round_ = 1; round_ <= rounds_ && !marked_.empty(); ++round_) {
    QueuePatterns();
    improved_.clear();
    for (const uint32_t patternIndex : queued_) {
      const Pattern& pattern = table_.patterns[patternIndex];
      const uint32_t from = patternFrom_[patternIndex];
      patternFrom_[patternIndex] = kNone;
      for (const int32_t serviceDay : kServiceDays) {
        const int32_t dayOffset = serviceDay * kDaySeconds;
        if (latestDeparture_[patternIndex] + dayOffset < queryTime_ ||
            earliestDeparture_[patternIndex] + dayOffset >= bestTarget_) {
          continue;
        }
        if (!pattern.frequencyOnly) {
          if (CanImprove(patternIndex, dayOffset, from)) {
            ScanScheduled(patternIndex, serviceDay, from);
          }
          continue;
        }
        for (uint32_t trip = pattern.firstTrip; trip < pattern.firstTrip + pattern.tripCount;
             ++trip) {
          for (uint32_t k = table_.frequencyBegin[trip]; k < table_.frequencyBegin[trip + 1]; ++k) {
            ScanFrequency(trip, table_.frequencies[k], serviceDay, from);
          }
        }
      }
    }
    for (const uint32_t stop : destinations_) {
      if (alighted_[round_][stop] != 0 && alight_[round_][stop].arrival < targetByRound_[round_]) {
        targetByRound_[round_] = alight_[round_][stop].arrival;
        targetStopByRound_[round_] = stop;
      }
    }
    if (round_ < rounds_) {
      RelaxChanges();
    }
  }
}

Journey JourneySearch::Extract(uint32_t rides, uint32_t destination) const {
  Journey journey;
  uint32_t stop = destination;
  uint32_t round = rides;
  while (round > 0) {
    const Alight& alight = alight_[round][stop];
    const Trip& trip = table_.trips[alight.trip];
    const Pattern& pattern = table_.patterns[trip.pattern];
    Leg ride;
    ride.kind = LegKind::kRide;
    ride.fromStop = table_.StopOf(pattern, alight.boardPosition).stop;
    ride.toStop = stop;
    ride.departure = table_.TimeOf(trip, alight.boardPosition).departure + alight.offset;
    ride.arrival = alight.arrival;
    ride.trip = alight.trip;
    ride.boardPosition = alight.boardPosition;
    ride.alightPosition = alight.alightPosition;
    ride.serviceDay = alight.serviceDay;
    ride.offset = alight.offset;
    journey.legs.push_back(ride);
    const Ready& from = readyFrom_[round - 1][ride.fromStop];
    if (from.fromStop == kFromOrigin) {
      break;
    }
    if (from.fromStop != ride.fromStop) {
      Leg walk;
      walk.kind = LegKind::kWalk;
      walk.fromStop = from.fromStop;
      walk.toStop = ride.fromStop;
      walk.seconds = from.seconds;
      walk.departure = alight_[from.alightRound][from.fromStop].arrival;
      walk.arrival = walk.departure + from.seconds;
      journey.legs.push_back(walk);
    }
    stop = from.fromStop;
    round = from.alightRound;
  }
  std::reverse(journey.legs.begin(), journey.legs.end());
  journey.departure = journey.legs.front().departure;
  journey.arrival = journey.legs.back().arrival;
  int rideCount = 0;
  for (const Leg& leg : journey.legs) {
    rideCount += leg.kind == LegKind::kRide ? 1 : 0;
  }
  journey.transfers = rideCount - 1;
  return journey;
}

std::vector<Journey> JourneySearch::Collect() const {
  std::vector<Journey> journeys;
  int32_t best = kNever;
  for (uint32_t rides = 1; rides <= rounds_; ++rides) {
    if (targetByRound_[rides] < best) {
      best = targetByRound_[rides];
      journeys.push_back(Extract(rides, targetStopByRound_[rides]));
    }
  }
  return journeys;
}

std::vector<Journey> JourneySearch::DepartAt(const JourneyQuery& query) {
  Run(query);
  return Collect();
}

namespace {

bool Dominates(const Journey& a, const Journey& b) {
  return a.departure >= b.departure && a.arrival <= b.arrival && a.transfers <= b.transfers &&
         (a.departure > b.departure || a.arrival < b.arrival || a.transfers < b.transfers);
}

bool SameTimes(const Journey& a, const Journey& b) {
  return a.departure == b.departure && a.arrival == b.arrival && a.transfers == b.transfers;
}

struct Found {
  Journey journey;
  bool shown;
};

// The found journeys kept, by departure, then arrival, then as found: those shown that no other
// found leaves no earlier than, arrives no later than and changes no more often than, each
// (departure, arrival, transfers) once.
std::vector<std::size_t> KeptOrder(const std::vector<Found>& found) {
  std::vector<std::size_t> kept;
  for (std::size_t k = 0; k < found.size(); ++k) {
    bool drop = !found[k].shown;
    for (std::size_t other = 0; other < found.size() && !drop; ++other) {
      drop = Dominates(found[other].journey, found[k].journey) ||
             (other < k && found[other].shown && SameTimes(found[other].journey, found[k].journey));
    }
    if (!drop) {
      kept.push_back(k);
    }
  }
  std::stable_sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) {
    const Journey& x = found[a].journey;
    const Journey& y = found[b].journey;
    return std::tie(x.departure, x.arrival) < std::tie(y.departure, y.arrival);
  });
  return kept;
}

// Whether the first `enough` journeys kept stay the first whatever the later searches find.
// Those start after the last search did, so a journey of theirs with k transfers arrives no
// earlier than the last search's best with at most k. One that arrives before that best can
// neither be dropped by them nor have left at or after the last search's start (it would be
// such a journey itself), so theirs all come after it.
bool FirstAreSettled(const std::vector<Found>& found, const std::vector<std::size_t>& kept,
                     std::size_t enough, const std::vector<Journey>& lastSearch) {
  if (kept.size() < enough) {
    return false;
  }
  for (std::size_t k = 0; k < enough; ++k) {
    const Journey& journey = found[kept[k]].journey;
    int32_t soonest = kNever;
    for (const Journey& later : lastSearch) {
      if (later.transfers <= journey.transfers) {
        soonest = std::min(soonest, later.arrival);
      }
    }
    if (journey.arrival >= soonest) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<Journey> JourneySearch::DepartRange(const JourneyQuery& query, int32_t windowSeconds) {
  return DepartRange(query, windowSeconds, SIZE_MAX);
}

std::vector<Journey> JourneySearch::DepartRange(const JourneyQuery& query, int32_t windowSeconds,
                                                std::size_t enough) {
  // Shown are the first search's journeys and the later ones' leaving within the window. One is
  // dropped when another found leaves no earlier, arrives no later and changes no more often; for
  // such a one to be found, the searches go on until one starts after every shown departure, or
  // until the first `enough` can change no more.
  std::vector<Found> found;
  const int64_t windowEnd = int64_t{query.time} + windowSeconds;
  int64_t searchUntil = windowEnd;  // searches go on from any start up to this
  JourneyQuery next = query;
  for (bool first = true; first || next.time <= searchUntil + 1; first = false) {
    std::vector<Journey> journeys = DepartAt(next);
    if (journeys.empty()) {
      break;
    }
    int32_t earliest = kNever;
    for (const Journey& journey : journeys) {
      earliest = std::min(earliest, journey.departure);
      const bool shown = first || journey.departure <= windowEnd;
      if (shown) {
        searchUntil = std::max<int64_t>(searchUntil, journey.departure);
      }
      found.push_back({journey, shown});
    }
    if (next.time > searchUntil) {
      break;  // this search started after every shown departure
    }
    if (found.size() >= enough && FirstAreSettled(found, KeptOrder(found), enough, journeys)) {
      break;
    }
    next.time = earliest + 1;
  }
  std::vector<Journey> kept;
  for (const std::size_t k : KeptOrder(found)) {
    kept.push_back(std::move(found[k].journey));
  }
  return kept;
}

std::optional<std::vector<int32_t>> JourneySearch::OriginDepartures(
    const JourneyQuery& query) const {
  const int32_t first = -kDaySeconds;
  if (query.time < first) {
    return std::nullopt;
  }
  std::vector<int32_t> times{first, query.time};
  for (const uint32_t stop : query.origins) {
    if (stop >= table_.stops.size()) {
      continue;
    }
    for (uint32_t k = table_.visitBegin[stop]; k < table_.visitBegin[stop + 1]; ++k) {
      const StopVisit& visit = table_.visits[k];
      const Pattern& pattern = table_.patterns[visit.pattern];
      if (pattern.frequencyOnly) {
        return std::nullopt;
      }
      for (uint32_t trip = pattern.firstTrip; trip < pattern.firstTrip + pattern.tripCount;
           ++trip) {
        for (const int32_t serviceDay : kServiceDays) {
          const int64_t time =
              int64_t{table_.TimeOf(table_.trips[trip], visit.position).departure} +
              int64_t{serviceDay} * kDaySeconds;
          if (time > first && time < query.time) {
            times.push_back(static_cast<int32_t>(time));
          }
        }
      }
    }
  }
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  return times;
}

std::vector<Journey> JourneySearch::ArriveBy(const JourneyQuery& query) {
  // Leaving later never arrives earlier, so for each number of rides the latest departure that
  // still arrives in time is found by halving the seconds from the earliest a ride can leave
  // (the start of the day before) to the time asked. A search gives the same from any second
  // up to the next time a trip leaves an origin, so only those times are halved where they are
  // known.
  std::map<int32_t, std::vector<Journey>> searched;
  JourneyQuery probe = query;
  const auto inTime = [&](int32_t departure, int rides) -> const Journey* {
    auto found = searched.find(departure);
    if (found == searched.end()) {
      probe.time = departure;
      found = searched.emplace(departure, DepartAt(probe)).first;
    }
    for (const Journey& journey : found->second) {
      if (journey.transfers < rides && journey.arrival <= query.time) {
        return &journey;
      }
    }
    return nullptr;
  };
  const std::optional<std::vector<int32_t>> departures = OriginDepartures(query);
  // The seconds halved over: the k-th of [-day, query.time], or of the origins' departures.
  const int64_t last =
      departures ? static_cast<int64_t>(departures->size()) - 1 : int64_t{query.time} + kDaySeconds;
  const auto secondAt = [&](int64_t k) {
    return departures ? (*departures)[static_cast<std::size_t>(k)]
                      : static_cast<int32_t>(k - kDaySeconds);
  };
  const int rounds = std::clamp(query.maxTransfers, 0, kMaxTransfers) + 1;
  std::vector<Journey> journeys;
  int64_t latest = INT64_MIN;
  for (int rides = 1; rides <= rounds; ++rides) {
    // The last second in [low, high] from which a journey is in time, if any.
    int64_t low = 0;
    int64_t high = last;
    if (inTime(secondAt(low), rides) == nullptr) {
      continue;
    }
    while (low < high) {
      const int64_t middle = low + (high - low + 1) / 2;
      if (inTime(secondAt(middle), rides) != nullptr) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    const Journey* journey = inTime(secondAt(low), rides);
    if (journey->departure > latest) {
      latest = journey->departure;
      journeys.push_back(*journey);
    }
  }
  return journeys;
}

}  // namespace sorvela::timetable
