// The last journey of a day: the latest departure of the date's services that still arrives.
#pragma once

#include <vector>

#include "timetable/journey_search.h"
#include "timetable/timetable.h"

namespace sorvela::timetable {

// The journeys leaving latest from query.origins on rides of query.date's own services (times
// past 24:00 included) that still reach query.destinations on rides of those services alone:
// the Pareto set over (arrival, transfers) of leaving then, fewest transfers first. Leaving
// any later reaches no destination. query.time and query.dateServicesOnly are not read; none
// when no departure of the day reaches.
std::vector<Journey> LastJourneys(const Timetable& table, const JourneyQuery& query);

}  // namespace sorvela::timetable
