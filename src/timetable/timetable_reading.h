// Reading BASE.TTB's bytes back into a timetable the search can use, or saying why not.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "timetable/timetable.h"

namespace sorvela::timetable {

struct TimetableRead {
  std::optional<Timetable> timetable;
  std::string error;  // why there is none: "it is not a timetable file", ...
};

// The timetable the bytes hold. Every count is checked against the bytes left before anything
// is allocated for it, every index against its table, every trip's times against its order and
// its pattern's, so a foreign, truncated or damaged file is refused with its reason and the
// memory taken stays within a small multiple of the file's size. A version other than
// kTimetableVersion is refused.
TimetableRead ReadTimetable(std::string_view bytes);

// Called with the room of the largest table (the stop times) before it is filled, so that the
// caller may have it put on huge pages.
using LargeTableAdvice = void (*)(void* block, std::size_t bytes) noexcept;
TimetableRead ReadTimetable(std::string_view bytes, LargeTableAdvice advice);

}  // namespace sorvela::timetable
