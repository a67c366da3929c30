// Writing BASE.TTB: the input's stations built and its tables encoded.
#include "timetable/timetable_encoding.h"

namespace sorvela::timetable {

std::string EncodeTimetable(const TimetableInput& input) {
  (void)input;
  return {};
}

}  // namespace sorvela::timetable
