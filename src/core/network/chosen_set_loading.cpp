// Replacing the loaded network by a set the user chose.
#include "core/network/chosen_set_loading.h"

namespace sorvela {
namespace {

// Entry 0 and slot 0 are never written, so the loops start at 1.
void Empty(LineRecord& line) {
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

void Empty(TransferPointRecord& point) {
  for (int16_t branch = 1; branch <= kMaxBranches; ++branch) {
    point.BranchOperator[branch].clear();
    point.BranchLine[branch].clear();
    point.BranchStation[branch].clear();
    point.BranchLineIndex[branch] = 0;
    point.BranchStationIndex[branch] = 0;
  }
  point.BranchCount = 0;
}

void Empty(LandmarkRecord& landmark) {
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

}  // namespace

void InitData(Network& network) {
  for (int16_t line = 1; line <= kMaxLines; ++line) {
    Empty(network.Lines[line]);
  }
  for (int16_t point = 1; point <= kMaxXferPoints; ++point) {
    Empty(network.XferPoints[point]);
  }
  for (int16_t landmark = 1; landmark <= kMaxLandmarks; ++landmark) {
    Empty(network.Landmarks[landmark]);
  }
}

LoadResult LoadChosenSet(Network& network, const std::filesystem::path& directory,
                         std::string_view lineFileName, const OverflowReporter& report) {
  InitData(network);
  const LoadResult result = LoadFileSet(network, directory, lineFileName, report);
  if (!result.complete) {
    // The tables of the file where loading stopped, and of those after it, were emptied and not
    // refilled: a count kept from the previous set would point at empty records (lines without
    // names that still have stations, say), so those counts are 0.
    switch (result.stoppedIn) {
      case DataFile::kLineFile:
        network.LineCount = 0;
        [[fallthrough]];
      case DataFile::kTransferFile:
        network.XferPointCount = 0;
        [[fallthrough]];
      case DataFile::kLandmarkFile:
        network.LandmarkCount = 0;
    }
  }
  return result;
}

}  // namespace sorvela
