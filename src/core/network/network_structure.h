// How a loaded network hangs together: its components, the lines cut off from the largest one,
// same-named stations that no transfer point joins, and the stations whose closure splits it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/network/network_tables.h"

namespace sorvela {

// A station as the tables hold it: one station of one line.
struct StationPlace {
  int16_t line = 0;
  int16_t station = 0;
  friend bool operator==(const StationPlace&, const StationPlace&) = default;
};

// Lines that reach each other, through their transfer points.
struct StructureComponent {
  std::vector<int16_t> lines;  // in line order
  int32_t stations = 0;        // a transfer point counts once
};

// One name held by stations a rider would take for one, though no transfer point joins them.
struct SameNamedStations {
  std::string name;
  // Each a station of its own: the places of one transfer point, or a place alone.
  std::vector<std::vector<StationPlace>> stations;
};

// A station whose closure leaves the rest of its component in pieces.
struct SplittingStation {
  std::vector<StationPlace> places;  // all the places of its transfer point, or the one
  int32_t cutOff = 0;  // stations no longer reachable from the largest piece that is left
};

struct NetworkStructure {
  int32_t stations = 0;  // over all lines, a transfer point counted once
  // The largest first (by stations, then by lines), then in the order of their first line.
  // Lines without a station belong to none.
  std::vector<StructureComponent> components;
  std::vector<int16_t> cutOffLines;  // every line with a station outside the largest component
  std::vector<SameNamedStations> sameNames;  // in the order of their first place
  std::vector<SplittingStation> splitting;   // the most cut off first, then in table order
};

// Stations join along their lines (a loop also from its last station to its first) and a
// transfer point is one station for all its branches, as the searches move. Reads only the
// names, counts, loops and the links of the cross references.
NetworkStructure AnalyzeNetworkStructure(const Network& network);

// The report as lines of text, for a person: the components, the lines cut off (named), the
// same names (a note), then the splitting stations (named with `nameSplitting`, else only
// counted); of each list the first `listed`, with how many more there are.
std::vector<std::string> StructureTextLines(const Network& network,
                                            const NetworkStructure& structure,
                                            std::size_t listed = 20, bool nameSplitting = true);

// "OPERATOR  LINE", as the line picker shows a line.
std::string StructureLineText(const Network& network, int16_t line);
// "OPERATOR  LINE  STATION" of each place, joined by " = " for one transfer point.
std::string StructureStationText(const Network& network, const std::vector<StationPlace>& places);

}  // namespace sorvela
