// The network map laid out in this process, Graphviz linked in: for the command line's export,
// the tests and the benchmarks. The windows ask the layout's child process instead.
#pragma once

#include <optional>
#include <string_view>

#include "core/network/network_tables.h"
#include "map/map_geometry.h"
#include "picture/map_store.h"

namespace sorvela {

// Reads the cached layout of the request's key, or lays the graph out here and caches it.
std::optional<MapPositions> PositionsFor(const MapRequest& request);
// All at once, writing no cache: what the command line does.
std::optional<NetworkMap> MapOfNetwork(const Network& network, std::string_view operatorName = {},
                                       MapStyle style = MapStyle::kSchematic);

}  // namespace sorvela
