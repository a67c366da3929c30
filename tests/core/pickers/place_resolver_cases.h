// The typed place names of one small network and what each names: shared by the core's tests
// of the resolver and by sorvela-cli's tests of its place syntax.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/pickers/pickers_fixture.h"
#include "core/pickers/place_resolver.h"

namespace sorvela::testing {

// Makes the stations one transfer point, each its next branch.
inline void AddPoint(Network& network, const std::vector<StationRef>& stations) {
  const auto p = static_cast<int16_t>(++network.XferPointCount);
  TransferPointRecord& point = network.XferPoints[static_cast<std::size_t>(p)];
  for (const StationRef& ref : stations) {
    const auto b = static_cast<std::size_t>(++point.BranchCount);
    point.BranchLineIndex[b] = ref.line;
    point.BranchStationIndex[b] = ref.station;
    LineRecord& line = network.Lines[static_cast<std::size_t>(ref.line)];
    line.XferPoint[static_cast<std::size_t>(ref.station)] = p;
    line.XferSlot[static_cast<std::size_t>(ref.station)] = static_cast<int16_t>(b);
  }
}

// 新宿 lies on three lines joined by one transfer point; 東京 on two lines no point joins but
// that 新宿 links, and on an island line no way reaches; 中央 on two lines no way links; 原宿 is
// a station and a landmark. 池袋 lies on thirteen lines: ten in one transfer point, three
// linked to them through 北池袋. 大手町 lies on three lines one point joins, two another joins,
// and one more.
inline std::unique_ptr<Network> ResolverNetwork() {
  auto network = EmptyNetwork();
  AddLine(*network, "大江戸電鉄", "本線", {"新宿", "代々木", "東京"});
  AddLine(*network, "大江戸電鉄", "環状線", {"新宿", "原宿", "渋谷"});
  AddLine(*network, "みやこ交通", "地下鉄線", {"新宿", "中央", "東京"});
  AddLine(*network, "みやこ交通", "港線", {"みなと", "中央"});
  TransferPointRecord& point = network->XferPoints[1];
  for (int16_t line = 1; line <= 3; ++line) {
    ++point.BranchCount;
    point.BranchLineIndex[static_cast<std::size_t>(line)] = line;
    point.BranchStationIndex[static_cast<std::size_t>(line)] = 1;
    network->Lines[static_cast<std::size_t>(line)].XferPoint[1] = 1;
    network->Lines[static_cast<std::size_t>(line)].XferSlot[1] = line;
  }
  network->XferPointCount = 1;
  AddLandmark(*network, "新宿御苑", {{1, 2}, {2, 1}});
  AddLandmark(*network, "原宿", {{2, 2}});
  AddLine(*network, "島鉄道", "島線", {"東京", "島"});  // line 5
  std::vector<StationRef> ikebukuro;
  std::vector<StationRef> north;
  for (int k = 1; k <= 13; ++k) {  // lines 6..18
    const int16_t line =
        AddLine(*network, "池袋鉄道", "線" + std::to_string(k), {"池袋", "北池袋"});
    if (k <= 10) {
      ikebukuro.push_back({line, 1});
    }
    if (k >= 10) {
      north.push_back({line, 2});
    }
  }
  AddPoint(*network, ikebukuro);
  AddPoint(*network, north);
  std::vector<StationRef> otemachi;
  for (int k = 1; k <= 6; ++k) {  // lines 19..24
    otemachi.push_back({AddLine(*network, "大手町鉄道", "線" + std::to_string(k), {"大手町"}), 1});
  }
  AddPoint(*network, {otemachi[0], otemachi[1], otemachi[2]});
  AddPoint(*network, {otemachi[3], otemachi[4]});
  return network;
}

struct ResolverCase {
  const char* name;
  const char* text;
  ResolveOutcome outcome;
  PlaceKind kind;                    // when found
  int16_t landmark;                  // when found
  std::vector<StationRef> stations;  // found: its stations; ambiguous: each choice's station
  std::vector<std::string> choices;  // ambiguous: each choice's name
};

inline const std::vector<ResolverCase>& ResolverCases() {
  static const std::vector<ResolverCase> cases = {
      {"Landmark", "新宿御苑", ResolveOutcome::kFound, PlaceKind::kLandmark, 1, {}, {}},
      {"LandmarkBeforeStation", "原宿", ResolveOutcome::kFound, PlaceKind::kLandmark, 2, {}, {}},
      {"Group", "新宿", ResolveOutcome::kFound, PlaceKind::kGroup, 0, {{1, 1}, {2, 1}, {3, 1}}, {}},
      {"Single", "渋谷", ResolveOutcome::kFound, PlaceKind::kStation, 0, {{2, 3}}, {}},
      {"Ambiguous",
       "東京",
       ResolveOutcome::kAmbiguous,
       PlaceKind::kStation,
       0,
       {{1, 3}, {3, 3}, {5, 1}},
       {"東京 (2路線)", "東京 (島鉄道 島線)"}},
      {"LinkedStationsOfANameAreOneGroup",
       "東京 (2路線)",
       ResolveOutcome::kFound,
       PlaceKind::kGroup,
       0,
       {{1, 3}, {3, 3}},
       {}},
      {"NoWayBetweenThem",
       "中央",
       ResolveOutcome::kAmbiguous,
       PlaceKind::kStation,
       0,
       {{3, 2}, {4, 2}},
       {"中央 (みやこ交通 地下鉄線)", "中央 (みやこ交通 港線)"}},
      {"ThirteenLinesTenInOnePoint",
       "池袋",
       ResolveOutcome::kFound,
       PlaceKind::kGroup,
       0,
       {{6, 1},
        {7, 1},
        {8, 1},
        {9, 1},
        {10, 1},
        {11, 1},
        {12, 1},
        {13, 1},
        {14, 1},
        {15, 1},
        {16, 1},
        {17, 1},
        {18, 1}},
       {}},
      {"TwoJoinedGroupsThenTheStationApart",
       "大手町",
       ResolveOutcome::kAmbiguous,
       PlaceKind::kStation,
       0,
       {{19, 1}, {20, 1}, {21, 1}, {22, 1}, {23, 1}, {24, 1}},
       {"大手町 (3路線)", "大手町 (2路線)", "大手町 (大手町鉄道 線6)"}},
      {"AJoinedGroupByItsName",
       "大手町 (2路線)",
       ResolveOutcome::kFound,
       PlaceKind::kGroup,
       0,
       {{22, 1}, {23, 1}},
       {}},
      {"QualifiedName",
       "東京 (みやこ交通 地下鉄線)",
       ResolveOutcome::kFound,
       PlaceKind::kStation,
       0,
       {{3, 3}},
       {}},
      {"OperatorLineStation",
       "みやこ交通/港線/中央",
       ResolveOutcome::kFound,
       PlaceKind::kStation,
       0,
       {{4, 2}},
       {}},
      {"PartOfANameIsUnknown", "新", ResolveOutcome::kUnknown, PlaceKind::kStation, 0, {}, {}},
      {"UnknownName", "品川", ResolveOutcome::kUnknown, PlaceKind::kStation, 0, {}, {}},
      {"WidthIsNotFolded", "ｼﾌﾞﾔ", ResolveOutcome::kUnknown, PlaceKind::kStation, 0, {}, {}},
  };
  return cases;
}

}  // namespace sorvela::testing
