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

// 新宿 lies on three lines joined by one transfer point; 東京 and 中央 lie on two lines each that
// no transfer point joins; 原宿 is a station and a landmark.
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
       {{1, 3}, {3, 3}},
       {"東京 (大江戸電鉄 本線)", "東京 (みやこ交通 地下鉄線)"}},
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
