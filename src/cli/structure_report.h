// The structure report of check --structure: how the network hangs together, as text and JSON.
#pragma once

#include <string>

#include "cli/json_output.h"
#include "core/network/network_structure.h"
#include "core/network/network_tables.h"

namespace sorvela {

// The report's lines, each ending in a newline.
std::string StructureText(const Network& network, const NetworkStructure& structure);

// {stations, components: [{lines: [LINE], stations}], cutOffLines: [LINE],
//  sameNames: [{name, stations: [[PLACE]]}], splitting: [{places: [PLACE], cutOff}]}
// LINE {line, operatorName, lineName}; PLACE {line, station, text}
Json StructureJson(const Network& network, const NetworkStructure& structure);

}  // namespace sorvela
