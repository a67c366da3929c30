// Small networks and search states built directly, for the route detail tests.
#include "route_fixture.h"

#include <cstdlib>

namespace sorvela::testing {

std::unique_ptr<Network> MakeNetwork(const std::vector<LineLayout>& lines,
                                     const std::vector<std::vector<Place>>& xferPoints,
                                     const std::vector<std::string>& landmarks) {
  auto network = std::make_unique<Network>();
  int16_t l = 0;
  for (const LineLayout& layout : lines) {
    LineRecord& line = network->Lines[++l];
    line.OperatorName = layout.OperatorName;
    line.LineName = layout.LineName;
    int16_t s = 0;
    for (const std::string& name : layout.Stations) {
      line.StationName[++s] = name;
    }
    line.StationCount = s;
  }
  network->LineCount = l;

  int16_t p = 0;
  for (const std::vector<Place>& branches : xferPoints) {
    TransferPointRecord& point = network->XferPoints[++p];
    int16_t b = 0;
    for (const Place& place : branches) {
      LineRecord& line = network->Lines[place.Line];
      ++b;
      point.BranchOperator[b] = line.OperatorName;
      point.BranchLine[b] = line.LineName;
      point.BranchStation[b] = line.StationName[place.Station];
      point.BranchLineIndex[b] = place.Line;
      point.BranchStationIndex[b] = place.Station;
      line.XferPoint[place.Station] = p;
      line.XferSlot[place.Station] = b;
    }
    point.BranchCount = b;
  }
  network->XferPointCount = p;

  int16_t m = 0;
  for (const std::string& name : landmarks) {
    network->Landmarks[++m].LandmarkName = name;
  }
  network->LandmarkCount = m;
  return network;
}

std::unique_ptr<Network> SampleNetwork() {
  auto network = MakeNetwork(
      {
          {"こもれび交通", "本線", {"あさひ", "みどり", "さくら"}},
          {"こもれび交通", "環状線", {"さくら", "もみじ", "かえで"}},
          {"そよかぜ電鉄", "港線", {"みどり", "みなと"}},
      },
      {{{1, 3}, {2, 1}}, {{1, 2}, {3, 1}}}, {"みなと公園", "さくら会館"});
  // LineSpec has no field for this, so it is set once the lines exist.
  network->Lines[2].IsLoop = 1;
  return network;
}

std::unique_ptr<SearchState> MakeSearch(const std::vector<std::vector<Place>>& routes) {
  auto search = std::make_unique<SearchState>();
  int16_t& count = search->SearchRecordCount;
  for (const std::vector<Place>& stops : routes) {
    int16_t parent = 0;
    int16_t previousLine = 0;
    for (const Place& stop : stops) {
      const int16_t xferFlag = previousLine != 0 && previousLine != stop.Line ? 1 : 0;
      // A sibling that the chain must step over.
      search->SearchRecords[++count] = {
          stop.Line, static_cast<int16_t>(stop.Station + 1), 1, parent, 0, 0};
      // The sibling has just taken the odd record, so stops land on even ones: a first route of
      // two stops uses records 2 and 4, with Parent 0 and 2.
      search->SearchRecords[++count] = {stop.Line, stop.Station, 0, parent, xferFlag, 0};
      parent = count;
      previousLine = stop.Line;
    }
    FoundRoute& found = search->FoundRoutes[++search->FoundCount];
    found.LastRecord = parent;
    found.Depth = static_cast<int16_t>(stops.size());
    // For that two-stop route LastRecord is 4 and its Parent turns from 2 to -2. A one-stop route
    // keeps 0, which has no sign to carry.
    search->SearchRecords[parent].Parent =
        static_cast<int16_t>(-search->SearchRecords[parent].Parent);
  }
  // The route that met the quota keeps its end record's Parent positive.
  if (search->FoundCount > 0) {
    SearchRecord& quotaEnd =
        search->SearchRecords[search->FoundRoutes[search->FoundCount].LastRecord];
    quotaEnd.Parent = static_cast<int16_t>(std::abs(quotaEnd.Parent));
  }
  return search;
}

LineLayout LongLine(const std::string& lineName, int count) {
  LineLayout layout{"こもれび交通", lineName, {}};
  for (int i = 1; i <= count; ++i) {
    layout.Stations.push_back("駅" + std::to_string(i));
  }
  return layout;
}

}  // namespace sorvela::testing
