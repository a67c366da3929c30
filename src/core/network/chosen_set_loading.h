// Replacing the loaded network by a set the user chose: emptying the tables, then loading.
#pragma once

#include <filesystem>
#include <string_view>

#include "core/network/data_loading.h"
#include "core/network/network_tables.h"
#include "core/network/overflow_codes.h"

namespace sorvela {

// Empties lines, transfer points and landmarks 1..capacity in place: names become empty and
// indices, marks and per-record counts 0. Each line's StationCount is kept, and so are the three
// table counts, which only a reading that reaches the end of its file sets again.
void InitData(Network& network);

// The data-file window's load: InitData, then the set of `lineFileName` (taken as typed, even
// empty) from `directory`. After a failure the files read to their end stay loaded and the
// others count as empty: their tables were emptied, so their counts are 0.
LoadResult LoadChosenSet(Network& network, const std::filesystem::path& directory,
                         std::string_view lineFileName, const OverflowReporter& report);

}  // namespace sorvela
