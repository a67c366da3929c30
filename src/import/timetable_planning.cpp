// Picking the timetable out of the feed: stops, trips, services, frequencies, transfers.
#include "import/timetable_planning.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "import/name_writing.h"

namespace sorvela {
namespace {

std::string Cleaned(const std::string& name, ReportedTimetable& counts) {
  if (!HasControlCharacters(name)) {
    return name;
  }
  ++counts.namesWithoutControls;
  return WithoutControlCharacters(name);
}

// Per stop of the feed: its index in the timetable, -1 when no chosen trip serves it or a
// stop it holds; the stops taken in feed order.
std::vector<int32_t> TakeStops(const Feed& feed, const std::vector<bool>& served,
                               timetable::TimetableInput& input, ReportedTimetable& counts) {
  std::vector<bool> taken(served);
  for (std::size_t s = 0; s < feed.stops.size(); ++s) {
    if (!served[s]) {
      continue;
    }
    // A platform's station, and a boarding area's platform and its station, make the station;
    // a chain of parents that loops back ends where it meets a stop already taken.
    int32_t up = feed.stops[s].parent;
    while (up >= 0 && !taken[static_cast<std::size_t>(up)]) {
      taken[static_cast<std::size_t>(up)] = true;
      up = feed.stops[static_cast<std::size_t>(up)].parent;
    }
  }
  std::vector<int32_t> index(feed.stops.size(), -1);
  for (std::size_t s = 0; s < feed.stops.size(); ++s) {
    if (taken[s]) {
      index[s] = static_cast<int32_t>(input.stops.size());
      const FeedStop& stop = feed.stops[s];
      // A position off the earth ("nan", 1e300, a latitude of 95) is none: no distance can be
      // measured from it.
      const bool placed = stop.hasPosition && std::abs(stop.lat) <= 90 && std::abs(stop.lon) <= 180;
      input.stops.push_back({stop.id, Cleaned(stop.name, counts), -1, placed, placed ? stop.lat : 0,
                             placed ? stop.lon : 0});
    }
  }
  for (std::size_t s = 0; s < feed.stops.size(); ++s) {
    const int32_t parent = feed.stops[s].parent;
    if (index[s] >= 0 && parent >= 0) {
      input.stops[static_cast<std::size_t>(index[s])].parent =
          index[static_cast<std::size_t>(parent)];
    }
  }
  return index;
}

std::string RouteName(const FeedRoute& route) {
  return !route.shortName.empty()  ? route.shortName
         : !route.longName.empty() ? route.longName
                                   : route.id;
}

// Trip `t` of the feed with its stop times `run` (in feed.stopTimes), a repeated stop_sequence
// once (the line planning reports it); nothing for a trip of fewer than two timed stops, which
// cannot be ridden. The timetable times a stop between two timed ones and leaves out those
// before the first or after the last: both are counted.
std::optional<timetable::InputTrip> TimetableTrip(const Feed& feed, std::size_t t,
                                                  std::pair<std::size_t, std::size_t> run,
                                                  ReportedTimetable& counts) {
  timetable::InputTrip trip;
  for (std::size_t k = run.first; k < run.second; ++k) {
    const FeedStopTime& time = feed.stopTimes[k];
    if (k > run.first && feed.stopTimes[k - 1].sequence == time.sequence) {
      continue;
    }
    trip.stopTimes.push_back({time.stop, time.arrival, time.departure, time.pickup, time.dropOff});
  }
  const auto isTimed = [](const timetable::InputStopTime& time) {
    return time.arrival != timetable::kUntimed;
  };
  const auto firstTimed = std::find_if(trip.stopTimes.begin(), trip.stopTimes.end(), isTimed);
  const auto lastTimed = std::find_if(trip.stopTimes.rbegin(), trip.stopTimes.rend(), isTimed);
  if (std::count_if(trip.stopTimes.begin(), trip.stopTimes.end(), isTimed) < 2) {
    counts.untimedTrips += trip.stopTimes.empty() ? 0 : 1;
    return std::nullopt;
  }
  if (firstTimed != trip.stopTimes.begin() || lastTimed != trip.stopTimes.rbegin()) {
    ++counts.tripsWithUntimedEnds;
  }
  counts.untimedStopTimes +=
      std::count_if(firstTimed, lastTimed.base(),
                    [&](const timetable::InputStopTime& time) { return !isTimed(time); });
  counts.stopTimes += static_cast<int64_t>(trip.stopTimes.size());
  const FeedTrip& given = feed.trips[t];
  trip.id = given.id;
  trip.route = Cleaned(RouteName(feed.routes[static_cast<std::size_t>(feed.tripRoute[t])]), counts);
  trip.headsign = Cleaned(given.headsign, counts);
  trip.service = given.service;
  return trip;
}

}  // namespace

timetable::TimetableInput PlanTimetable(const Feed& feed, double joinWithinMetres,
                                        ReportedTimetable& counts) {
  timetable::TimetableInput input;
  input.joinWithinMetres = joinWithinMetres;
  counts.noCalendar = !feed.hasCalendar;

  // Each trip's run of stop times, as they are sorted by trip.
  std::vector<std::pair<std::size_t, std::size_t>> runs(feed.trips.size(), {0, 0});
  std::vector<bool> served(feed.stops.size(), false);
  for (std::size_t k = 0; k < feed.stopTimes.size();) {
    std::size_t end = k + 1;
    while (end < feed.stopTimes.size() && feed.stopTimes[end].trip == feed.stopTimes[k].trip) {
      ++end;
    }
    runs[static_cast<std::size_t>(feed.stopTimes[k].trip)] = {k, end};
    k = end;
  }
  std::vector<int32_t> tripIndex(feed.trips.size(), -1);
  std::vector<bool> serviceUsed(feed.services.size(), false);
  std::vector<timetable::InputTrip> trips;
  trips.reserve(feed.trips.size());
  for (std::size_t t = 0; t < feed.trips.size(); ++t) {
    std::optional<timetable::InputTrip> trip = TimetableTrip(feed, t, runs[t], counts);
    if (!trip) {
      continue;
    }
    serviceUsed[static_cast<std::size_t>(trip->service)] = true;
    for (const timetable::InputStopTime& time : trip->stopTimes) {
      served[static_cast<std::size_t>(time.stop)] = true;
    }
    tripIndex[t] = static_cast<int32_t>(trips.size());
    trips.push_back(std::move(*trip));
  }
  // A feed's agencies share one time zone; the first trip's is the timetable's.
  for (std::size_t t = 0; t < feed.trips.size() && input.timeZone.empty(); ++t) {
    if (tripIndex[t] >= 0) {
      const FeedRoute& route = feed.routes[static_cast<std::size_t>(feed.tripRoute[t])];
      input.timeZone = feed.agencies[static_cast<std::size_t>(route.agency)].timeZone;
    }
  }
  counts.timeZone = input.timeZone;
  for (std::size_t t = 0; t < feed.trips.size(); ++t) {
    const FeedRoute& route = feed.routes[static_cast<std::size_t>(feed.tripRoute[t])];
    const std::string& zone = feed.agencies[static_cast<std::size_t>(route.agency)].timeZone;
    if (tripIndex[t] >= 0 && !zone.empty() && zone != input.timeZone) {
      counts.otherTimeZone = zone;
      break;
    }
  }

  const std::vector<int32_t> stopIndex = TakeStops(feed, served, input, counts);
  // Services numbered anew over those the trips kept use.
  std::vector<int32_t> serviceIndex(feed.services.size(), -1);
  for (std::size_t s = 0; s < feed.services.size(); ++s) {
    if (serviceUsed[s]) {
      serviceIndex[s] = static_cast<int32_t>(input.services.size());
      input.services.push_back(feed.services[s]);
    }
  }
  for (timetable::InputTrip& trip : trips) {
    trip.service = serviceIndex[static_cast<std::size_t>(trip.service)];
    for (timetable::InputStopTime& time : trip.stopTimes) {
      time.stop = stopIndex[static_cast<std::size_t>(time.stop)];
    }
  }
  for (const timetable::InputFrequency& frequency : feed.frequencies) {
    const int32_t trip = tripIndex[static_cast<std::size_t>(frequency.trip)];
    if (trip >= 0) {
      input.frequencies.push_back({trip, frequency.start, frequency.end, frequency.headway});
    }
  }
  for (const timetable::InputTransfer& transfer : feed.timedTransfers) {
    const int32_t from = stopIndex[static_cast<std::size_t>(transfer.fromStop)];
    const int32_t to = stopIndex[static_cast<std::size_t>(transfer.toStop)];
    if (from >= 0 && to >= 0) {
      input.transfers.push_back({from, to, transfer.type, transfer.minSeconds});
    }
  }
  input.trips = std::move(trips);
  counts.stops = static_cast<int32_t>(input.stops.size());
  counts.trips = static_cast<int32_t>(input.trips.size());
  counts.services = static_cast<int32_t>(input.services.size());
  counts.frequencies = static_cast<int32_t>(input.frequencies.size());
  counts.transfers = static_cast<int32_t>(input.transfers.size());
  return input;
}

}  // namespace sorvela
