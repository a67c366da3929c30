// Reading BASE.TTB: the header, each table checked as it is read, then what the search derives.
#include "timetable/timetable_reading.h"

#include <bit>
#include <chrono>
#include <cstring>

#include "timetable/byte_codec.h"
#include "timetable/timetable_changes.h"
#include "timetable/timetable_format.h"

namespace sorvela::timetable {
namespace {

// A failed check: the reason, as the end of "the timetable could not be read: it ...".
struct Refusal {
  std::string reason;
};

class TableReader {
 public:
  TableReader(std::string_view bytes, LargeTableAdvice advice) : in_(bytes), advice_(advice) {}

  Timetable Read() {
    ReadHeader();
    ReadStrings();
    table_.timeZone = String("its time zone");
    ReadStops();
    ReadServices();
    ReadPatterns();
    ReadTrips();
    ReadTimes();
    ReadFrequencies();
    ReadTransfers();
    if (in_.Remaining() != 0) {
      Refuse("has bytes after its last table");
    }
    return std::move(table_);
  }

 private:
  [[noreturn]] static void Refuse(std::string reason) { throw Refusal{std::move(reason)}; }

  static void Check(bool ok, std::string_view what) {
    if (!ok) {
      Refuse("has " + std::string(what) + " out of range");
    }
  }

  uint32_t U32(std::string_view what) {
    uint32_t value = 0;
    if (!in_.U32(value)) {
      Refuse("ends before " + std::string(what));
    }
    return value;
  }
  int32_t I32(std::string_view what) {
    int32_t value = 0;
    if (!in_.I32(value)) {
      Refuse("ends before " + std::string(what));
    }
    return value;
  }
  uint8_t U8(std::string_view what) {
    uint8_t value = 0;
    if (!in_.U8(value)) {
      Refuse("ends before " + std::string(what));
    }
    return value;
  }
  uint32_t Count(std::string_view what, std::size_t recordBytes) {
    const uint32_t count = U32(what);
    if (!in_.CanHold(count, recordBytes)) {
      Refuse("ends before " + std::string(what));
    }
    return count;
  }
  uint32_t String(std::string_view what) {
    const uint32_t index = U32(what);
    Check(index < table_.strings.Size(), what);
    return index;
  }

  void ReadHeader() {
    std::string_view magic;
    if (!in_.Bytes(kTimetableMagic.size(), magic) || magic != kTimetableMagic) {
      Refuse("is not a timetable file");
    }
    const uint32_t version = U32("its version");
    if (version != kTimetableVersion) {
      Refuse("is of version " + std::to_string(version) + ", and this program reads version " +
             std::to_string(kTimetableVersion));
    }
  }

  void ReadStrings() {
    const uint32_t count = Count("its texts", 4);
    const uint32_t size = U32("its texts");
    std::vector<uint32_t> ends(count);
    uint32_t previous = 0;
    for (uint32_t& end : ends) {
      end = U32("its texts");
      Check(end >= previous && end <= size, "a text's end");
      previous = end;
    }
    Check(count > 0 && ends.back() == size, "its texts' length");
    std::string_view bytes;
    if (!in_.Bytes(size, bytes)) {
      Refuse("ends before its texts");
    }
    table_.strings.Assign(std::string(bytes), std::move(ends));
  }

  void ReadStops() {
    table_.stops.resize(Count("its stops", kStopRecordBytes));
    for (Stop& stop : table_.stops) {
      stop.id = String("a stop's id");
      stop.name = String("a stop's name");
      stop.latE6 = I32("a stop's position");
      stop.lonE6 = I32("a stop's position");
      const bool none = stop.latE6 == kNoPosition && stop.lonE6 == kNoPosition;
      Check(none || (stop.latE6 >= -90'000'000 && stop.latE6 <= 90'000'000 &&
                     stop.lonE6 >= -180'000'000 && stop.lonE6 <= 180'000'000),
            "a stop's position");
      stop.station = U32("a stop's station");
    }
    table_.stations.resize(Count("its stations", kStationRecordBytes));
    for (Station& station : table_.stations) {
      station.name = String("a station's name");
    }
    for (const Stop& stop : table_.stops) {
      Check(stop.station < table_.stations.size(), "a stop's station");
    }
  }

  static bool ValidDate(int32_t date) {
    using namespace std::chrono;
    if (date < 101 || date > 99991231) {
      return false;
    }
    return year_month_day(year(date / 10000), month(static_cast<unsigned>(date / 100 % 100)),
                          day(static_cast<unsigned>(date % 100)))
        .ok();
  }

  void ReadServices() {
    table_.services.resize(Count("its services", kServiceRecordBytes));
    uint32_t exceptions = 0;
    for (Service& service : table_.services) {
      service.id = String("a service's id");
      service.startDate = I32("a service's dates");
      service.endDate = I32("a service's dates");
      const bool none = service.startDate == 0 && service.endDate == 0;
      Check(none || (ValidDate(service.startDate) && ValidDate(service.endDate)),
            "a service's dates");
      service.weekdays = U8("a service's weekdays");
      Check(service.weekdays < 0x80, "a service's weekdays");
      service.exceptionCount = U32("a service's exceptions");
      service.firstException = exceptions;
      Check(service.exceptionCount <= UINT32_MAX - exceptions, "a service's exceptions");
      exceptions += service.exceptionCount;
    }
    const uint32_t count = Count("its service exceptions", kExceptionRecordBytes);
    Check(count == exceptions, "its count of service exceptions");
    table_.exceptions.resize(count);
    for (ServiceException& exception : table_.exceptions) {
      exception.date = I32("a service exception");
      exception.type = U8("a service exception");
      Check(ValidDate(exception.date) && (exception.type == 1 || exception.type == 2),
            "a service exception");
    }
    for (const Service& service : table_.services) {
      for (uint32_t k = 1; k < service.exceptionCount; ++k) {
        Check(table_.exceptions[service.firstException + k - 1].date <
                  table_.exceptions[service.firstException + k].date,
              "a service's exception dates");
      }
    }
  }

  void ReadPatterns() {
    table_.patternStops.resize(Count("its patterns' stops", kPatternStopRecordBytes));
    for (PatternStop& stop : table_.patternStops) {
      stop.stop = U32("a pattern's stop");
      stop.flags = U8("a pattern's stop");
      Check(stop.stop < table_.stops.size() && stop.flags < 4, "a pattern's stop");
    }
    table_.patterns.resize(Count("its patterns", kPatternRecordBytes));
    uint64_t stops = 0;
    uint64_t trips = 0;
    for (Pattern& pattern : table_.patterns) {
      pattern.stopCount = U32("a pattern");
      pattern.tripCount = U32("a pattern");
      const uint8_t flags = U8("a pattern");
      Check(pattern.stopCount >= 2 && pattern.tripCount >= 1 && flags < 2, "a pattern");
      pattern.frequencyOnly = flags == 1;
      pattern.firstStop = static_cast<uint32_t>(stops);
      pattern.firstTrip = static_cast<uint32_t>(trips);
      stops += pattern.stopCount;
      trips += pattern.tripCount;
      Check(stops <= table_.patternStops.size() && trips <= UINT32_MAX, "a pattern's stops");
    }
    Check(stops == table_.patternStops.size(), "its patterns' stops");
    patternTrips_ = trips;
  }

  void ReadTrips() {
    const uint32_t count = Count("its trips", kTripRecordBytes);
    Check(count == patternTrips_, "its count of trips");
    table_.trips.resize(count);
    uint64_t times = 0;
    for (uint32_t p = 0; p < table_.patterns.size(); ++p) {
      const Pattern& pattern = table_.patterns[p];
      for (uint32_t k = 0; k < pattern.tripCount; ++k) {
        Trip& trip = table_.trips[pattern.firstTrip + k];
        trip.id = String("a trip's id");
        trip.route = String("a trip's route");
        trip.headsign = String("a trip's headsign");
        trip.service = U32("a trip's service");
        Check(trip.service < table_.services.size(), "a trip's service");
        trip.pattern = p;
        trip.firstTime = static_cast<uint32_t>(times);
        times += pattern.stopCount;
        Check(times <= UINT32_MAX, "its count of stop times");
      }
    }
    patternTimes_ = times;
  }

  void ReadTimes() {
    const uint32_t count = Count("its stop times", kTimeRecordBytes);
    Check(count == patternTimes_, "its count of stop times");
    std::string_view bytes;
    if (!in_.Bytes(std::size_t{count} * kTimeRecordBytes, bytes)) {
      Refuse("ends before its stop times");
    }
    // The largest table, taken record by record into room reserved for it, never zeroed first.
    table_.times.reserve(count);
    if (advice_ != nullptr) {
      advice_(table_.times.data(), table_.times.capacity() * sizeof(StopTime));
    }
    for (std::size_t k = 0; k < count; ++k) {
      table_.times.push_back(DecodeTime(bytes.data() + k * kTimeRecordBytes));
    }
    for (const Pattern& pattern : table_.patterns) {
      for (uint32_t k = 0; k < pattern.tripCount; ++k) {
        const Trip& trip = table_.trips[pattern.firstTrip + k];
        CheckTripTimes(trip, pattern.stopCount);
        if (k > 0 && !pattern.frequencyOnly) {
          CheckNotOvertaking(table_.trips[pattern.firstTrip + k - 1], trip, pattern.stopCount);
        }
      }
    }
  }

  // A stop time record: on a little-endian machine its bytes are the record as it is.
  static StopTime DecodeTime(const char* record) {
    StopTime time;
    static_assert(sizeof(StopTime) == kTimeRecordBytes);
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&time, record, sizeof time);
    } else {
      ByteReader fields(std::string_view(record, kTimeRecordBytes));
      fields.I32(time.arrival);
      fields.I32(time.departure);
    }
    return time;
  }

  void CheckTripTimes(const Trip& trip, uint32_t stops) {
    int32_t previous = 0;
    for (uint32_t k = 0; k < stops; ++k) {
      const StopTime& time = table_.TimeOf(trip, k);
      Check(time.arrival >= previous && time.departure >= time.arrival &&
                time.departure <= kMaxStoredTime,
            "a trip's times");
      previous = time.departure;
    }
  }

  void CheckNotOvertaking(const Trip& earlier, const Trip& later, uint32_t stops) {
    for (uint32_t k = 0; k < stops; ++k) {
      const StopTime& a = table_.TimeOf(earlier, k);
      const StopTime& b = table_.TimeOf(later, k);
      Check(b.arrival >= a.arrival && b.departure >= a.departure, "a trip overtaking another");
    }
  }

  void ReadFrequencies() {
    table_.frequencies.resize(Count("its frequencies", kFrequencyRecordBytes));
    uint32_t previousTrip = 0;
    for (Frequency& frequency : table_.frequencies) {
      frequency.trip = U32("a frequency");
      frequency.start = I32("a frequency");
      frequency.end = I32("a frequency");
      frequency.headway = I32("a frequency");
      Check(frequency.trip < table_.trips.size() && frequency.trip >= previousTrip &&
                table_.patterns[table_.trips[frequency.trip].pattern].frequencyOnly &&
                frequency.start >= 0 && frequency.start < frequency.end &&
                frequency.end <= kMaxStoredTime && frequency.headway > 0,
            "a frequency");
      previousTrip = frequency.trip;
    }
  }

  void ReadTransfers() {
    table_.transfers.resize(Count("its transfers", kTransferRecordBytes));
    for (Transfer& transfer : table_.transfers) {
      transfer.fromStop = U32("a transfer");
      transfer.toStop = U32("a transfer");
      const uint8_t type = U8("a transfer");
      transfer.minSeconds = I32("a transfer");
      Check(transfer.fromStop < table_.stops.size() && transfer.toStop < table_.stops.size() &&
                (type == 2 || type == 3) && transfer.minSeconds >= 0 &&
                transfer.minSeconds <= kMaxStoredTime,
            "a transfer");
      transfer.type = static_cast<TransferType>(type);
    }
  }

  ByteReader in_;
  LargeTableAdvice advice_ = nullptr;
  Timetable table_;
  uint64_t patternTrips_ = 0;
  uint64_t patternTimes_ = 0;
};

}  // namespace

TimetableRead ReadTimetable(std::string_view bytes) {
  return ReadTimetable(bytes, nullptr);
}

TimetableRead ReadTimetable(std::string_view bytes, LargeTableAdvice advice) {
  TimetableRead read;
  try {
    Timetable table = TableReader(bytes, advice).Read();
    if (!DeriveSearchTables(table)) {
      read.error = "it has more changes between its stops than this program takes (" +
                   std::to_string(kMaxChanges) + ")";
      return read;
    }
    read.timetable = std::move(table);
  } catch (const Refusal& refusal) {
    read.error = "it " + refusal.reason;
  }
  return read;
}

}  // namespace sorvela::timetable
