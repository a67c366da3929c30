// Timed journeys between two sets of stops: earliest arrivals by number of rides, round by round.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "timetable/timetable.h"

namespace sorvela::timetable {

inline constexpr int32_t kDaySeconds = 86400;
inline constexpr int32_t kDefaultChangeSeconds = 120;
inline constexpr int kMaxTransfers = 8;

struct JourneyQuery {
  std::vector<uint32_t> origins;  // stops a journey may start at
  std::vector<uint32_t> destinations;
  std::chrono::sys_days date{};
  int32_t time = 0;  // seconds after the date's midnight: leave at, or arrive by
  int32_t changeSeconds = kDefaultChangeSeconds;
  int maxTransfers = kMaxTransfers;
};

enum class LegKind : uint8_t { kRide, kWalk };

// Times are seconds after the query date's midnight (negative on the day before).
struct Leg {
  LegKind kind = LegKind::kRide;
  uint32_t fromStop = 0;
  uint32_t toStop = 0;
  int32_t departure = 0;
  int32_t arrival = 0;
  // A ride: its trip, the positions in the trip's pattern, its service day (-1, 0, 1 from the
  // query date) and the seconds added to the trip's stored times (the day's and, for a run of a
  // frequency, the run's).
  uint32_t trip = 0;
  uint32_t boardPosition = 0;
  uint32_t alightPosition = 0;
  int32_t serviceDay = 0;
  int32_t offset = 0;
  // A walk or a change between two stops: its seconds.
  int32_t seconds = 0;
};

struct Journey {
  std::vector<Leg> legs;  // rides, with a walk between two rides at different stops
  int32_t departure = 0;  // the first ride's
  int32_t arrival = 0;    // the last ride's
  int transfers = 0;
};

// One search's state over a timetable it only reads; one search at a time per object.
class JourneySearch {
 public:
  explicit JourneySearch(const Timetable& table);

  // The journeys leaving at query.time or later that are best in arrival for their number of
  // transfers, each arriving strictly earlier than any with fewer: the Pareto set over (arrival,
  // transfers), fewest transfers first.
  std::vector<Journey> DepartAt(const JourneyQuery& query);

  // The journeys arriving by query.time that leave latest for their number of transfers, each
  // leaving strictly later than any with fewer; fewest transfers first.
  std::vector<Journey> ArriveBy(const JourneyQuery& query);

  // DepartAt's journeys, and those of leaving just after each found first departure that leave
  // within `windowSeconds` of query.time: the profile of the window. None is given that another
  // journey leaves no earlier than, arrives no later than and changes no more often than, also
  // one leaving after the window. By departure, then arrival.
  std::vector<Journey> DepartRange(const JourneyQuery& query, int32_t windowSeconds);
  // The same when only its first `enough` are wanted: those are DepartRange's first `enough`, but
  // the searches stop as soon as no later one could change them, so fewer may follow.
  std::vector<Journey> DepartRange(const JourneyQuery& query, int32_t windowSeconds,
                                   std::size_t enough);

 private:
  struct Alight {
    int32_t arrival;
    uint32_t trip;
    int32_t offset;
    int32_t serviceDay;
    uint32_t boardPosition;
    uint32_t alightPosition;
  };
  struct Ready {
    uint32_t fromStop;  // kFromOrigin: the journey's start
    int32_t seconds;
    uint32_t alightRound;
  };
  static constexpr uint32_t kFromOrigin = UINT32_MAX;

  void Run(const JourneyQuery& query);
  void Reset(const JourneyQuery& query);
  void PrepareServices(const JourneyQuery& query);
  void QueuePatterns();
  // Whether a ride of the pattern's trips of that day, boarded after `from`, could arrive
  // anywhere earlier than the search has found; when not, its scan would change nothing.
  bool CanImprove(uint32_t pattern, int32_t dayOffset, uint32_t from) const;
  void ScanScheduled(uint32_t pattern, int32_t serviceDay, uint32_t from);
  void ScanFrequency(uint32_t trip, const Frequency& frequency, int32_t serviceDay, uint32_t from);
  void Arrive(uint32_t stop, const Alight& alight);
  void RelaxChanges();
  bool Active(uint32_t service, int32_t serviceDay) const {
    return (active_[service] >> (serviceDay + 1) & 1) != 0;
  }
  // The start of the day before, every time a trip leaves an origin stop (on the day before,
  // the day and the day after) between it and query.time, and query.time, in order; a search
  // from any second gives what one from the first of these at or after it gives. Nothing when
  // the runs of a frequency leave an origin.
  std::optional<std::vector<int32_t>> OriginDepartures(const JourneyQuery& query) const;
  Journey Extract(uint32_t rides, uint32_t destination) const;
  std::vector<Journey> Collect() const;

  const Timetable& table_;
  // Per pattern: the earliest and the latest a ride of its service day leaves any of its stops,
  // so that a day whose rides all leave before the query or after the best arrival is not scanned.
  std::vector<int32_t> earliestDeparture_;
  std::vector<int32_t> latestDeparture_;
  int32_t queryTime_ = 0;
  int32_t changeSeconds_ = kDefaultChangeSeconds;
  uint32_t rounds_ = 0;
  uint32_t round_ = 0;
  std::vector<uint8_t> active_;  // per service: bit 0 the day before, 1 the day, 2 the day after
  std::vector<std::vector<int32_t>> ready_;     // per round, per stop
  std::vector<std::vector<Ready>> readyFrom_;   // per round, per stop
  std::vector<std::vector<Alight>> alight_;     // per round, per stop; valid when improved
  std::vector<std::vector<uint8_t>> alighted_;  // per round, per stop: improved in that round
  std::vector<int32_t> bestArrival_;
  std::vector<uint8_t> isDestination_;
  std::vector<uint32_t> destinations_;
  int32_t bestTarget_ = INT32_MAX;
  std::vector<uint32_t> marked_;    // stops whose ready time the last round improved
  std::vector<uint32_t> improved_;  // stops this round arrived at earlier
  std::vector<uint32_t> patternFrom_;
  std::vector<uint32_t> queued_;
  std::vector<int32_t> targetByRound_;
  std::vector<uint32_t> targetStopByRound_;
};

}  // namespace sorvela::timetable
