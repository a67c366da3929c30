// Small feeds for the importer's tests: routes, stops and trips given briefly, the tables made.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "feed_fixture.h"

namespace sorvela::testing {

struct MiniFeed {
  std::string agency =
      "agency_id,agency_name,agency_url,agency_timezone\n"
      "K,こもれび交通,https://k.example/,Asia/Tokyo\n";
  // Rows of route_id,agency_id,route_short_name,route_long_name,route_type.
  std::string routes;
  // Rows of stop_id,stop_name,parent_station,stop_lat,stop_lon.
  std::string stops;
  // Each trip: its route_id and its stop_ids in order.
  std::vector<std::pair<std::string, std::vector<std::string>>> trips;
  std::string transfers;  // rows of from_stop_id,to_stop_id,transfer_type; none when empty

  FeedTables Tables() const {
    FeedTables tables = {
        {"agency.txt", agency},
        {"routes.txt", "route_id,agency_id,route_short_name,route_long_name,route_type\n" + routes},
        {"stops.txt", "stop_id,stop_name,parent_station,stop_lat,stop_lon\n" + stops}};
    std::string tripRows = "route_id,service_id,trip_id\n";
    std::string times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    for (std::size_t t = 0; t < trips.size(); ++t) {
      const std::string id = "t" + std::to_string(t + 1);
      tripRows += trips[t].first + ",daily," + id + "\n";
      // Sequences rise in steps of ten, as feeds often number them.
      for (std::size_t k = 0; k < trips[t].second.size(); ++k) {
        times += id + ",08:00:00,08:00:00," + trips[t].second[k] + "," +
                 std::to_string(10 * (k + 1)) + "\n";
      }
    }
    tables.emplace_back("trips.txt", tripRows);
    tables.emplace_back("stop_times.txt", times);
    if (!transfers.empty()) {
      tables.emplace_back("transfers.txt", "from_stop_id,to_stop_id,transfer_type\n" + transfers);
    }
    return tables;
  }
};

}  // namespace sorvela::testing
