// Building the route diagram of a timed journey.
#include "ui/windows/journey_diagram.h"

#include <string>

#include "timetable/journey_text.h"

namespace sorvela {
namespace {

DiagramSegment RideSegment(const timetable::Timetable& table, std::chrono::sys_days date,
                           const timetable::Leg& ride) {
  const timetable::Trip& trip = table.trips[ride.trip];
  const timetable::Pattern& pattern = table.patterns[trip.pattern];
  DiagramSegment segment;
  // Written as "operator line": the route, then where it goes.
  segment.operatorName = std::string(table.Text(trip.route));
  segment.lineName = std::string(table.Text(trip.headsign));
  for (uint32_t at = ride.boardPosition; at <= ride.alightPosition; ++at) {
    const uint32_t stop = table.StopOf(pattern, at).stop;
    const timetable::StopTime& times = table.TimeOf(trip, at);
    const bool ends = at == ride.boardPosition || at == ride.alightPosition;
    const int32_t time =
        (at == ride.alightPosition ? times.arrival : times.departure) + ride.offset;
    DiagramStation station;
    station.name = std::string(table.Text(table.stops[stop].name));
    station.large = ends;
    station.time = timetable::ClockTime(date, time);
    segment.stations.push_back(std::move(station));
  }
  return segment;
}

}  // namespace

RouteDiagram BuildJourneyDiagram(const timetable::Timetable& table, std::chrono::sys_days date,
                                 const timetable::Journey& journey) {
  RouteDiagram diagram;
  for (const timetable::Leg& leg : journey.legs) {
    if (leg.kind == timetable::LegKind::kRide) {
      diagram.segments.push_back(RideSegment(table, date, leg));
    }
  }
  for (DiagramSegment& segment : diagram.segments) {
    segment.colour = LineColour(segment.operatorName, {});  // a route's colour, either way
  }
  KeepLinesApart(diagram.segments);
  for (std::size_t k = 0; k < diagram.segments.size(); ++k) {
    SetFolded(diagram, k, true);  // only a long ride folds
  }
  return diagram;
}

}  // namespace sorvela
