// Replacing the loaded network by a set the user chose.
#include "core/network/chosen_set_loading.h"

#include <memory>
#include <new>
#include <utility>

namespace sorvela {

// Entry 0 and slot 0 are never written, so the loops start at 1.
void EmptyRecord(LineRecord& line) {
  line.OperatorName.clear();
  line.LineName.clear();
  for (int16_t station = 1; station <= kMaxStations; ++station) {
    line.StationName[station].clear();
    line.XferPoint[station] = 0;
    line.XferSlot[station] = 0;
    line.Mark[station] = 0;
  }
  line.IsLoop = 0;
}

void EmptyRecord(TransferPointRecord& point) {
  for (int16_t branch = 1; branch <= kMaxBranches; ++branch) {
    point.BranchOperator[branch].clear();
    point.BranchLine[branch].clear();
    point.BranchStation[branch].clear();
    point.BranchLineIndex[branch] = 0;
    point.BranchStationIndex[branch] = 0;
  }
  point.BranchCount = 0;
}

void EmptyRecord(LandmarkRecord& landmark) {
  landmark.LandmarkName.clear();
  for (int16_t access = 1; access <= kMaxAccess; ++access) {
    landmark.AccessOperator[access].clear();
    landmark.AccessLine[access].clear();
    landmark.AccessStation[access].clear();
    landmark.AccessLineIndex[access] = 0;
    landmark.AccessStationIndex[access] = 0;
  }
  landmark.AccessCount = 0;
}

void InitData(Network& network) {
  for (int16_t line = 1; line <= kMaxLines; ++line) {
    EmptyRecord(network.Lines[line]);
  }
  for (int16_t point = 1; point <= kMaxXferPoints; ++point) {
    EmptyRecord(network.XferPoints[point]);
  }
  for (int16_t landmark = 1; landmark <= kMaxLandmarks; ++landmark) {
    EmptyRecord(network.Landmarks[landmark]);
  }
  network.markedLines = {};  // every Mark is 0 now, whatever the last reset gave them
}

LoadOutcome LoadChosenSet(Network& network, const DataFileSource& files,
                          std::string_view lineFileName, const OverflowReporter& report) {
  // The new set goes into tables of its own, as InitData would leave the loaded ones, and takes
  // their place only once it has been read whole: a set that fails to load costs nothing.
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
