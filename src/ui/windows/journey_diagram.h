// A timed journey as the route diagram draws it: a segment per ride, each stop with its time.
#pragma once

#include <chrono>

#include "core/display/route_diagram.h"
#include "timetable/journey_search.h"
#include "timetable/timetable.h"

namespace sorvela {

// One segment per ride (its route and headsign in the places of operator and line), each stop
// ridden with the time the journey leaves it (arrives, at the last). Long rides start folded as a
// route's do.
RouteDiagram BuildJourneyDiagram(const timetable::Timetable& table, std::chrono::sys_days date,
                                 const timetable::Journey& journey);

}  // namespace sorvela
