// A generated bus feed the size of a large city's: 3 000 stops, 12 000 trips, 600 000 stop times.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace sorvela::bench {

// 1 500 places on a grid of 60 by 25, about 170 m apart, each with a stop on either side of the
// street (one name, 20 m apart); 240 routes of 50 places, each along a row or a column from a
// place of its own, run by 25 trips each way (side A out, side B back), every 20 minutes from
// 05:00, 90 s from stop to stop. Weekdays by calendar.txt, and one holiday removed by
// calendar_dates.txt.
struct CityFeedShape {
  int columns = 60;
  int rows = 25;
  int routes = 240;
  int placesPerRoute = 50;
  int tripsEachWay = 25;
};

inline std::string CityPlaceName(int place) {
  static const char* const kFirst[] = {"東", "西", "南", "北", "新", "本",
                                       "上", "下", "中", "大", "小", "若"};
  static const char* const kSecond[] = {"町", "橋", "台", "田", "川", "山",
                                        "浜", "野", "原", "宮", "森", "坂"};
  return std::string(kFirst[place % 12]) + kSecond[(place / 12) % 12] + std::to_string(place / 144);
}

// The tables as (file name, CSV text).
inline std::vector<std::pair<std::string, std::string>> CityFeed(const CityFeedShape& shape = {}) {
  const int places = shape.columns * shape.rows;
  std::string stops = "stop_id,stop_name,stop_lat,stop_lon\n";
  for (int p = 0; p < places; ++p) {
    const double lat = 35.0 + (p / shape.columns) * 0.0015;
    const double lon = 139.0 + (p % shape.columns) * 0.0019;
    char row[128];
    for (const char side : {'A', 'B'}) {
      std::snprintf(row, sizeof row, "%c%d,%s,%.6f,%.6f\n", side, p, CityPlaceName(p).c_str(),
                    lat + (side == 'B' ? 0.00018 : 0.0), lon);
      stops += row;
    }
  }
  std::string routes = "route_id,agency_id,route_short_name,route_long_name,route_type\n";
  std::string trips = "route_id,service_id,trip_id,trip_headsign,direction_id\n";
  std::string times =
      "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type,drop_off_type\n";
  times.reserve(static_cast<std::size_t>(shape.routes) * 2 * shape.tripsEachWay *
                shape.placesPerRoute * 44);
  for (int r = 0; r < shape.routes; ++r) {
    const std::string route = "R" + std::to_string(r);
    routes += route + ",C," + std::to_string(r + 1) + "系統,,3\n";
    // Along a row (a step of one place) or down the columns (a step of a row), from a place of
    // its own, so that the routes cross one another.
    const int step = r % 2 == 0 ? 1 : shape.columns;
    const int first = (r * 37) % places;
    std::vector<int> path;
    for (int k = 0; k < shape.placesPerRoute; ++k) {
      path.push_back((first + k * step) % places);
    }
    for (int t = 0; t < 2 * shape.tripsEachWay; ++t) {
      const bool back = t % 2 == 1;
      const std::string trip = route + "-" + std::to_string(t);
      const int lastPlace = back ? path.front() : path.back();
      trips += route + ",weekday," + trip + "," + CityPlaceName(lastPlace) + "行," +
               (back ? "1" : "0") + "\n";
      const int start = 5 * 3600 + (t / 2) * 1200 + (back ? 600 : 0);
      for (int k = 0; k < shape.placesPerRoute; ++k) {
        const int place = path[static_cast<std::size_t>(back ? shape.placesPerRoute - 1 - k : k)];
        const int at = start + k * 90;
        char row[96];
        std::snprintf(row, sizeof row, "%s,%02d:%02d:%02d,%02d:%02d:%02d,%c%d,%d,%d,%d\n",
                      trip.c_str(), at / 3600, at / 60 % 60, at % 60, at / 3600, at / 60 % 60,
                      at % 60, back ? 'B' : 'A', place, k + 1,
                      k + 1 == shape.placesPerRoute ? 1 : 0, k == 0 ? 1 : 0);
        times += row;
      }
    }
  }
  return {{"agency.txt",
           "agency_id,agency_name,agency_url,agency_timezone\n"
           "C,みなと市交通局,https://c.example/,Asia/Tokyo\n"},
          {"routes.txt", routes},
          {"trips.txt", trips},
          {"stops.txt", stops},
          {"stop_times.txt", times},
          {"calendar.txt",
           "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,"
           "end_date\nweekday,1,1,1,1,1,0,0,20270101,20271231\n"},
          {"calendar_dates.txt", "service_id,date,exception_type\nweekday,20270111,2\n"}};
}

}  // namespace sorvela::bench
