// The origin and destination: pick state, candidate stations, and the place-name hits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/network/network_tables.h"

namespace sorvela {

inline constexpr int16_t kMaxCandidates = kMaxAccess;
inline constexpr int16_t kMaxPlaceHits = 200;

// PickState: 0 before any opener, 1 = the next pick sets the origin, 2 = the destination.
// An endpoint with landmark index 0 has one candidate, entry 1; with landmark L it has
// entries 1..AccessCount of L. Entries beyond that may hold older values nobody reads.
struct Endpoints {
  int16_t PickState = 0;
  int16_t OriginLandmark = 0;
  int16_t DestLandmark = 0;
  Table<int16_t, kMaxCandidates> OriginLine{};
  Table<int16_t, kMaxCandidates> OriginStation{};
  Table<int16_t, kMaxCandidates> DestLine{};
  Table<int16_t, kMaxCandidates> DestStation{};
  int16_t SelectedLine = 0;
  int16_t SelectedStation = 0;
};

enum PlaceHitKind : int16_t { kNoHit = 0, kStationHit = 1, kLandmarkHit = 2 };

struct PlaceHitRecord {
  std::string HitName;  // landmark hits only
  int16_t HitLineIndex = 0;
  int16_t HitStationIndex = 0;
  int16_t HitLandmarkIndex = 0;
  int16_t HitKind = kNoHit;
};

struct PlaceHitTable {
  Table<PlaceHitRecord, kMaxPlaceHits> PlaceHits{};
  int16_t PlaceHitCount = 0;
};

}  // namespace sorvela
