// Replacing the loaded network by a set the user chose, once the whole set has been read.
#pragma once

#include <string_view>

#include "core/network/data_loading.h"
#include "core/network/network_tables.h"
#include "core/network/overflow_codes.h"

namespace sorvela {

// The data-file window's load: the set of `lineFileName` (taken as typed, even empty) from
// `files` in place of `network`. A set that loads whole replaces every entry: its own, and
// beyond them empty ones with no names, indices or marks, which keep only each line's
// StationCount (the table counts are the new set's).
// The set is read into tables of its own first: when any of its files fails to load, `network`
// is left exactly as it was. Only while loading is there a second network, on the heap.
LoadOutcome LoadChosenSet(Network& network, const DataFileSource& files,
                          std::string_view lineFileName, const OverflowReporter& report);

}  // namespace sorvela
