// Test helper: a station pick by names, as a picker makes it after its opener.
#include "ui/station_picks.h"

#include "core/pickers/endpoint_picking.h"
#include "core/program.h"

namespace sorvela::testing {

bool PickStationByName(Program& program, std::string_view lineName, std::string_view stationName) {
  AdvancePickState(program.endpoints);
  const Network& network = program.network;
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    for (int16_t s = 1; s <= network.Lines[l].StationCount; ++s) {
      if (network.Lines[l].LineName == lineName && network.Lines[l].StationName[s] == stationName) {
        PickStation(program.endpoints, network, l, s);
        return true;
      }
    }
  }
  return false;
}

}  // namespace sorvela::testing
