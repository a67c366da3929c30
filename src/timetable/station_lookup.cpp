// Naming stations: by stop id, by station name, by a stop's name; candidates when unclear.
#include "timetable/station_lookup.h"

#include <algorithm>

#include "timetable/station_building.h"

namespace sorvela::timetable {
namespace {

constexpr std::string_view kStopPrefix = "stop:";

std::vector<uint32_t> StopsOf(const Timetable& table, uint32_t station) {
  return {table.stationStops.begin() + table.stationStopBegin[station],
          table.stationStops.begin() + table.stationStopBegin[station + 1]};
}

StationLookup Failed(const Timetable& table, std::string error,
                     const std::vector<uint32_t>& stations, std::size_t maxCandidates) {
  StationLookup lookup;
  lookup.error = std::move(error);
  lookup.candidateCount = stations.size();
  for (std::size_t k = 0; k < stations.size() && k < maxCandidates; ++k) {
    lookup.candidates.push_back(StationCandidateText(table, stations[k]));
  }
  return lookup;
}

StationLookup ByStopId(const Timetable& table, std::string_view text) {
  const std::string_view id = text.substr(kStopPrefix.size());
  for (uint32_t stop = 0; stop < table.stops.size(); ++stop) {
    if (table.Text(table.stops[stop].id) == id) {
      StationLookup lookup;
      lookup.stops = {stop};
      lookup.name = CollapseWhiteSpace(table.Text(table.stops[stop].name));
      return lookup;
    }
  }
  StationLookup lookup;
  lookup.error = "there is no stop of id \"" + std::string(id) + "\"";
  return lookup;
}

bool HoldsIgnoringAsciiCase(std::string_view text, std::string_view part) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

std::string StationCandidateText(const Timetable& table, uint32_t station) {
  std::string text(table.Text(table.stations[station].name));
  const uint32_t first = table.stationStopBegin[station];
  if (first < table.stationStopBegin[station + 1]) {
    text += " (stop:" + std::string(table.Text(table.stops[table.stationStops[first]].id)) + ")";
  }
  return text;
}

StationLookup LookUpStation(const Timetable& table, std::string_view text,
                            std::size_t maxCandidates) {
  if (text.starts_with(kStopPrefix)) {
    return ByStopId(table, text);
  }
  const std::string wanted = CollapseWhiteSpace(text);
  std::vector<uint32_t> named;
  for (uint32_t station = 0; station < table.stations.size(); ++station) {
    bool names = table.Text(table.stations[station].name) == wanted;
    for (uint32_t k = table.stationStopBegin[station];
         !names && k < table.stationStopBegin[station + 1]; ++k) {
      names = CollapseWhiteSpace(table.Text(table.stops[table.stationStops[k]].name)) == wanted;
    }
    if (names) {
      named.push_back(station);
    }
  }
  if (named.size() == 1) {
    StationLookup lookup;
    lookup.stops = StopsOf(table, named[0]);
    lookup.name = std::string(table.Text(table.stations[named[0]].name));
    return lookup;
  }
  if (!named.empty()) {
    return Failed(table,
                  "\"" + wanted + "\" names " + std::to_string(named.size()) +
                      " stations; name one of them by stop:ID",
                  named, maxCandidates);
  }
  std::vector<uint32_t> holding;
  for (uint32_t station = 0; station < table.stations.size() && !wanted.empty(); ++station) {
    if (HoldsIgnoringAsciiCase(table.Text(table.stations[station].name), wanted)) {
      holding.push_back(station);
    }
  }
  return Failed(table, "no station of the timetable is named \"" + wanted + "\"", holding,
                maxCandidates);
}

}  // namespace sorvela::timetable
