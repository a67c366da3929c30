// What the fuzz targets share: cutting an input into files, loading them as a set, and the
// invariants every loaded network keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/network/data_loading.h"
#include "core/network/network_tables.h"

namespace sorvela::fuzz {

// Separates the parts of an input: a record separator, which is neither a character of a data
// file's text nor the trail byte of a code page 932 pair, so every file stays free to hold any
// text.
inline constexpr char kPartSeparator = '\x1e';

// `bytes` cut at the first `maxParts` - 1 separators; the last part keeps any further ones.
std::vector<std::string_view> SplitParts(std::string_view bytes, std::size_t maxParts);

// Writes up to three parts as the line, transfer and landmark file of a set (a file beyond the
// parts given does not exist) into this process's scratch directory, then loads the set as the
// data-file window does: the tables emptied, the line file, the transfer file and its linking,
// the landmark file and its linking.
LoadResult LoadSetFromParts(Network& network, const std::vector<std::string_view>& files);

// Loads the parts as LoadSetFromParts does, into a network only ever loaded by this function,
// for targets about what comes after a load. Emptying the whole capacity first would cost more
// than the rest of their run; this empties only the records the previous load wrote (and every
// mark, which any search may have set), which leaves the tables exactly as the full emptying
// does, then loads the set and zeroes the counts of the files not loaded, as the window's load
// does.
LoadResult LoadSetQuickly(Network& network, const std::vector<std::string_view>& files);

// Loads the bundled sample set (data/sample) as the program does at start.
void LoadSampleSet(Network& network);

// Stops the run with `what` when `holds` is false.
void Require(bool holds, const char* what);

// Counts within capacity, every station count within its table, every link index naming a
// real station (and one with the names it was linked by) or 0, every station's transfer point
// and branch within the loaded transfer points.
void CheckNetwork(const Network& network);

}  // namespace sorvela::fuzz
