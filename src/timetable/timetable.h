// The timetable as the search reads it: stops, stations, trips grouped by stop pattern, services.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorvela::timetable {

// Times are seconds from the start of a service day, as the feed writes them; none of a stored
// trip lies beyond this (four days), so that a day's offset added to one still fits easily.
inline constexpr int32_t kMaxStoredTime = 4 * 86400;
inline constexpr int32_t kNoPosition = INT32_MIN;

// Every text of the timetable in one buffer: ids, names, routes, headsigns.
class StringPool {
 public:
  uint32_t Add(std::string_view text) {
    bytes_.append(text);
    ends_.push_back(static_cast<uint32_t>(bytes_.size()));
    return static_cast<uint32_t>(ends_.size() - 1);
  }
  std::string_view Get(uint32_t index) const {
    const uint32_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(begin, ends_[index] - begin);
  }
  std::size_t Size() const { return ends_.size(); }
  const std::string& Bytes() const { return bytes_; }
  const std::vector<uint32_t>& Ends() const { return ends_; }
  void Assign(std::string bytes, std::vector<uint32_t> ends) {
    bytes_ = std::move(bytes);
    ends_ = std::move(ends);
  }
  std::size_t HeapBytes() const { return bytes_.capacity() + ends_.capacity() * sizeof(uint32_t); }

 private:
  std::string bytes_;
  std::vector<uint32_t> ends_;
};

struct Stop {
  uint32_t id = 0;              // in the pool: stop_id
  uint32_t name = 0;            // in the pool: stop_name as the feed gives it
  int32_t latE6 = kNoPosition;  // micro-degrees; kNoPosition when the feed gives none
  int32_t lonE6 = kNoPosition;
  uint32_t station = 0;
  bool HasPosition() const { return latE6 != kNoPosition; }
};

struct Station {
  uint32_t name = 0;  // in the pool, white space collapsed
};

// A pattern's stop: the stop and whether boarding and leaving are allowed there.
struct PatternStop {
  uint32_t stop = 0;
  uint8_t flags = 0;
  bool Boards() const { return (flags & kNoPickup) == 0; }
  bool Alights() const { return (flags & kNoDropOff) == 0; }
  static constexpr uint8_t kNoPickup = 1;
  static constexpr uint8_t kNoDropOff = 2;
};

// Trips of one stop sequence, none overtaking another: at every stop a later trip arrives and
// leaves no earlier than the one before it. A frequency pattern's trips run only as their
// frequencies say, each a template of its runs.
struct Pattern {
  uint32_t firstStop = 0;  // in Timetable::patternStops
  uint32_t stopCount = 0;
  uint32_t firstTrip = 0;  // in Timetable::trips
  uint32_t tripCount = 0;
  bool frequencyOnly = false;
};

struct StopTime {
  int32_t arrival = 0;
  int32_t departure = 0;
};

struct Trip {
  uint32_t id = 0;  // in the pool
  uint32_t route = 0;
  uint32_t headsign = 0;
  uint32_t service = 0;
  uint32_t pattern = 0;    // derived from the patterns' trip ranges
  uint32_t firstTime = 0;  // in Timetable::times, one per stop of its pattern
};

struct ServiceException {
  int32_t date = 0;  // YYYYMMDD
  uint8_t type = 0;  // 1 added, 2 removed
};

struct Service {
  uint32_t id = 0;
  int32_t startDate = 0;  // YYYYMMDD; 0 and 0: exceptions only
  int32_t endDate = 0;
  uint8_t weekdays = 0;  // bit 0 Monday ... bit 6 Sunday
  uint32_t firstException = 0;
  uint32_t exceptionCount = 0;
};

struct Frequency {
  uint32_t trip = 0;
  int32_t start = 0;
  int32_t end = 0;
  int32_t headway = 0;
};

enum class TransferType : uint8_t { kMinimumTime = 2, kForbidden = 3 };

struct Transfer {
  uint32_t fromStop = 0;
  uint32_t toStop = 0;
  TransferType type = TransferType::kMinimumTime;
  int32_t minSeconds = 0;
};

// A change from a ride's last stop to the next ride's first, as the model allows it.
enum class ChangeKind : uint8_t {
  kChange,  // at one stop or within a station: the change time
  kWalk,    // between stops at most kMaxWalkMetres apart: max(change time, the walk)
  kFixed,   // transfers.txt type 2: its minimum time
};

struct ChangeEdge {
  uint32_t to = 0;
  int32_t seconds = 0;  // kWalk: the walk; kFixed: the minimum time
  ChangeKind kind = ChangeKind::kChange;
  int32_t Cost(int32_t changeSeconds) const {
    switch (kind) {
      case ChangeKind::kChange:
        return changeSeconds;
      case ChangeKind::kWalk:
        return seconds > changeSeconds ? seconds : changeSeconds;
      case ChangeKind::kFixed:
        return seconds;
    }
    return seconds;
  }
};

// Where a stop is served: a pattern and the stop's place in it.
struct StopVisit {
  uint32_t pattern = 0;
  uint32_t position = 0;
};

struct Timetable {
  StringPool strings;
  uint32_t timeZone = 0;
  std::vector<Stop> stops;
  std::vector<Station> stations;
  std::vector<Service> services;
  std::vector<ServiceException> exceptions;
  std::vector<PatternStop> patternStops;
  std::vector<Pattern> patterns;
  std::vector<Trip> trips;
  std::vector<StopTime> times;
  std::vector<Frequency> frequencies;  // by trip
  std::vector<Transfer> transfers;

  // Derived when read: the stops of each station, the visits of each stop, the changes from
  // each stop and each trip's frequencies, as offsets into flat lists.
  std::vector<uint32_t> stationStopBegin;  // stations.size() + 1 offsets into stationStops
  std::vector<uint32_t> stationStops;
  std::vector<uint32_t> visitBegin;  // stops.size() + 1 offsets into visits
  std::vector<StopVisit> visits;
  std::vector<uint32_t> changeBegin;  // stops.size() + 1 offsets into changes
  std::vector<ChangeEdge> changes;
  std::vector<uint32_t> frequencyBegin;  // trips.size() + 1 offsets into frequencies

  std::string_view Text(uint32_t index) const { return strings.Get(index); }
  const PatternStop& StopOf(const Pattern& pattern, uint32_t position) const {
    return patternStops[pattern.firstStop + position];
  }
  const StopTime& TimeOf(const Trip& trip, uint32_t position) const {
    return times[trip.firstTime + position];
  }
  // The memory its tables take, for the benchmarks.
  std::size_t HeapBytes() const;
};

}  // namespace sorvela::timetable
