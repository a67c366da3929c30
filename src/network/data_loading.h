// Loading a file set (line, transfer and landmark file) into the network tables.
#pragma once

#include <filesystem>

#include "network/network_tables.h"
#include "network/overflow_codes.h"

namespace sorvela {

// The start-up load: NUVA.EKI, NUVA.CHG and NUVA.LND from `directory`, each followed by its
// linking. Stops silently at the first failure, keeping what was stored so far; exceeded
// capacities are reported through `report` as they happen.
void LoadStartupSet(Network& network, const std::filesystem::path& directory,
                    const OverflowReporter& report);

}  // namespace sorvela
