// Naming a station of the timetable: its name as the feed gives it, a stop's name, or stop:ID.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "timetable/timetable.h"

namespace sorvela::timetable {

struct StationLookup {
  std::vector<uint32_t> stops;          // the stops a journey may start or end at; empty: not found
  std::string name;                     // what the answer calls it
  std::string error;                    // why there are no stops
  std::vector<std::string> candidates;  // at most maxCandidates, for the error
  std::size_t candidateCount = 0;
};

// "stop:ID" names that stop alone. Any other text, white space collapsed, names the station of
// that name, or the station of the stops of that name; when it names several stations, or none,
// the error lists candidates: the stations it names, or those whose names hold the text.
StationLookup LookUpStation(const Timetable& table, std::string_view text,
                            std::size_t maxCandidates);

// "NAME (stop:ID)" of a station, with its first stop, for lists of candidates.
std::string StationCandidateText(const Timetable& table, uint32_t station);

}  // namespace sorvela::timetable
