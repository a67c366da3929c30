// The memory a timetable's tables take.
#include "timetable/timetable.h"

namespace sorvela::timetable {
namespace {

template <class T>
std::size_t VectorBytes(const std::vector<T>& items) {
  return items.capacity() * sizeof(T);
}

}  // namespace

std::size_t Timetable::HeapBytes() const {
  return strings.HeapBytes() + VectorBytes(stops) + VectorBytes(stations) + VectorBytes(services) +
         VectorBytes(exceptions) + VectorBytes(patternStops) + VectorBytes(patterns) +
         VectorBytes(trips) + VectorBytes(times) + VectorBytes(frequencies) +
         VectorBytes(transfers) + VectorBytes(stationStopBegin) + VectorBytes(stationStops) +
         VectorBytes(visitBegin) + VectorBytes(visits) + VectorBytes(changeBegin) +
         VectorBytes(changes) + VectorBytes(frequencyBegin);
}

}  // namespace sorvela::timetable
