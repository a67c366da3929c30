// The layout of BASE.TTB shared by its writer and its reader: the header and the records' sizes.
#pragma once

#include <cstdint>
#include <string_view>

namespace sorvela::timetable {

// The file starts with these eight bytes and then the version as a 32-bit little-endian number.
inline constexpr std::string_view kTimetableMagic = "SORVTTB\x1A";
inline constexpr uint32_t kTimetableVersion = 1;

// The bytes of one record of each table on disk, after its 32-bit count.
inline constexpr std::size_t kStopRecordBytes = 20;
inline constexpr std::size_t kStationRecordBytes = 4;
inline constexpr std::size_t kServiceRecordBytes = 17;
inline constexpr std::size_t kExceptionRecordBytes = 5;
inline constexpr std::size_t kPatternStopRecordBytes = 5;
inline constexpr std::size_t kPatternRecordBytes = 9;
inline constexpr std::size_t kTripRecordBytes = 16;
inline constexpr std::size_t kTimeRecordBytes = 8;
inline constexpr std::size_t kFrequencyRecordBytes = 16;
inline constexpr std::size_t kTransferRecordBytes = 13;

}  // namespace sorvela::timetable
