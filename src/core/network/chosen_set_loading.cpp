// Replacing the loaded network by a set the user chose.
#include "core/network/chosen_set_loading.h"

#include <memory>
#include <new>
#include <utility>

namespace sorvela {

LoadOutcome LoadChosenSet(Network& network, const DataFileSource& files,
                          std::string_view lineFileName, const OverflowReporter& report) {
  // The new set goes into tables of its own, empty but for the station counts and the table
  // counts of the loaded ones, and takes their place only once it has been read whole: a set that
  // fails to load costs nothing.
  std::unique_ptr<Network> chosen;
  try {
    chosen = std::make_unique<Network>();
  } catch (const std::bad_alloc&) {
    LoadOutcome outOfMemory;
    outOfMemory.end = LoadEnd::kUnreadable;
    outOfMemory.fileError = FileError::kOutOfMemory;
    outOfMemory.path = std::string(lineFileName);
    return outOfMemory;
  }
  for (int16_t line = 1; line <= kMaxLines; ++line) {
    chosen->Lines[line].StationCount = network.Lines[line].StationCount;
  }
  chosen->LineCount = network.LineCount;
  chosen->XferPointCount = network.XferPointCount;
  chosen->LandmarkCount = network.LandmarkCount;

  LoadOutcome outcome = LoadFileSet(*chosen, files, lineFileName, report);
  if (outcome.Complete()) {
    network = std::move(*chosen);
  }
  return outcome;
}

}  // namespace sorvela
