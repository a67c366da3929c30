// Replacing the loaded network by a set the user chose, once the whole set has been read.
#pragma once

#include <string_view>

#include "core/network/data_loading.h"
#include "core/network/network_tables.h"
#include "core/network/overflow_codes.h"

namespace sorvela {

// Empties one record as InitData empties each: names empty, indices, marks and the record's own
// count 0; a line keeps its StationCount.
void EmptyRecord(LineRecord& line);
void EmptyRecord(TransferPointRecord& point);
void EmptyRecord(LandmarkRecord& landmark);

// Empties lines, transfer points and landmarks 1..capacity in place: names become empty and
// indices, marks and per-record counts 0. Each line's StationCount is kept, and so are the three
// table counts, which only a reading that reaches the end of its file sets again.
void InitData(Network& network);

// The data-file window's load: the set of `lineFileName` (taken as typed, even empty) from
// `files` in place of `network`, which ends as InitData and then the load would leave it.
// The set is read into tables of its own first: when any of its files fails to load, `network`
// is left exactly as it was. Only while loading is there a second network, on the heap.
LoadOutcome LoadChosenSet(Network& network, const DataFileSource& files,
                          std::string_view lineFileName, const OverflowReporter& report);

}  // namespace sorvela
