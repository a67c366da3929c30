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
  // Set only for the legs of a search with via places, whose ends may be several stations that
  // are no landmark: when not 0, how many candidate entries that end has, landmark or not.
  int16_t OriginCandidateCount = 0;
  int16_t DestCandidateCount = 0;
};

// How many candidate entries an end has: one station, the landmark's access stations, or the
// count a leg of a search with via places gives.
inline int16_t CandidateCount(const Network& network, int16_t landmark, int16_t legCount) {
  if (legCount != 0) {
    return legCount;
  }
  return landmark == 0 ? int16_t{1} : network.Landmarks[landmark].AccessCount;
}
inline int16_t OriginCandidateCount(const Network& network, const Endpoints& endpoints) {
  return CandidateCount(network, endpoints.OriginLandmark, endpoints.OriginCandidateCount);
}
inline int16_t DestCandidateCount(const Network& network, const Endpoints& endpoints) {
  return CandidateCount(network, endpoints.DestLandmark, endpoints.DestCandidateCount);
}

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
