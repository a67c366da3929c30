// A generated city the size of a large bus feed: 3 000 stops on a grid, 200 routes of 50 stops
// wandering over it, 60 trips a route: 12 000 trips and 600 000 stop times.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "timetable/timetable_input.h"

namespace sorvela::bench {

inline constexpr int kCityColumns = 60;
inline constexpr int kCityRows = 50;  // 3 000 stops
inline constexpr int kCityRoutes = 200;
inline constexpr int kCityStopsPerRoute = 50;
inline constexpr int kCityTripsPerRoute = 60;  // 30 each way, every half hour from 05:00
// 250 m between neighbours on the grid, so a stop has its four neighbours within a walk.
inline constexpr double kCityStepDegrees = 250.0 / 111195.0;

inline timetable::TimetableInput TimetableCity() {
  timetable::TimetableInput input;
  input.timeZone = "Asia/Tokyo";
  for (int row = 0; row < kCityRows; ++row) {
    for (int column = 0; column < kCityColumns; ++column) {
      const std::string number = std::to_string(row * kCityColumns + column);
      input.stops.push_back({"s" + number, "Stop " + number, -1, true,
                             35.0 + row * kCityStepDegrees,
                             139.0 + column * kCityStepDegrees * 1.22});
    }
  }
  input.services.push_back({"weekdays", 20270101, 20271231, 0x1F, {}});
  input.services.push_back({"every-day", 20270101, 20271231, 0x7F, {{20270101, 2}}});
  std::mt19937 random(31);
  for (int route = 0; route < kCityRoutes; ++route) {
    // A walk over the grid that keeps its heading most of the time, so routes cross the city.
    int row = static_cast<int>(random() % kCityRows);
    int column = static_cast<int>(random() % kCityColumns);
    int heading = static_cast<int>(random() % 4);
    std::vector<int32_t> stops;
    for (int k = 0; k < kCityStopsPerRoute; ++k) {
      stops.push_back(row * kCityColumns + column);
      if (random() % 4 == 0) {
        heading = static_cast<int>(random() % 4);
      }
      const int dRow[] = {1, 0, -1, 0};
      const int dColumn[] = {0, 1, 0, -1};
      int nextRow = row + dRow[heading];
      int nextColumn = column + dColumn[heading];
      if (nextRow < 0 || nextRow >= kCityRows || nextColumn < 0 || nextColumn >= kCityColumns) {
        heading = (heading + 2) % 4;
        nextRow = row + dRow[heading];
        nextColumn = column + dColumn[heading];
      }
      row = nextRow;
      column = nextColumn;
    }
    for (int trip = 0; trip < kCityTripsPerRoute; ++trip) {
      const bool back = trip % 2 == 1;
      timetable::InputTrip feedTrip{"r" + std::to_string(route) + "-" + std::to_string(trip),
                                    "Route " + std::to_string(route),
                                    back ? "Back" : "Out",
                                    route % 3 == 0 ? 1 : 0,
                                    {}};
      int32_t time = 5 * 3600 + (trip / 2) * 1800 + route * 7 % 600;
      for (int k = 0; k < kCityStopsPerRoute; ++k) {
        const int32_t stop = stops[static_cast<std::size_t>(back ? kCityStopsPerRoute - 1 - k : k)];
        feedTrip.stopTimes.push_back({stop, time, time + 20, 0, 0});
        time += 20 + 60 + static_cast<int32_t>(random() % 60);
      }
      input.trips.push_back(std::move(feedTrip));
    }
  }
  return input;
}

}  // namespace sorvela::bench
