// The origin and destination: pick state, candidate stations, and the place-name hits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/network/network_tables.h"

namespace sorvela {

inline constexpr int16_t kMaxCandidates = kMaxAccess;
inline constexpr int16_t kMaxPlaceHits = 200;

// A station of a line, by its indexes.
struct StationRef {
  int16_t line = 0;
  int16_t station = 0;
  friend bool operator==(const StationRef&, const StationRef&) = default;
};

// PickState: 0 before any opener, 1 = the next pick sets the origin, 2 = the destination.
// An endpoint with landmark index 0 has one candidate, entry 1; with landmark L it has
// entries 1..AccessCount of L. Entries beyond that may hold older values nobody reads.
// A typed station name whose stations one transfer point joins is a group: landmark 0 and
// group count n, its stations entries 1..n, held as a landmark's access stations are.
struct Endpoints {
  int16_t PickState = 0;
  int16_t OriginLandmark = 0;
  int16_t DestLandmark = 0;
  int16_t OriginGroup = 0;  // stations of a group origin; 0 when it is none
  int16_t DestGroup = 0;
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

// How many candidate entries an end has: the count a leg of a search with via places gives, its
// landmark's access stations, its group's stations, or the one station of entry 1.
inline int16_t CandidateCount(const Network& network, int16_t landmark, int16_t group,
                              int16_t legCount) {
  if (legCount != 0) {
    return legCount;
  }
  if (landmark != 0) {
    return network.Landmarks[static_cast<std::size_t>(landmark)].AccessCount;
  }
  return group > 0 ? group : int16_t{1};
}
inline int16_t OriginCandidateCount(const Network& network, const Endpoints& endpoints) {
  return CandidateCount(network, endpoints.OriginLandmark, endpoints.OriginGroup,
                        endpoints.OriginCandidateCount);
}
inline int16_t DestCandidateCount(const Network& network, const Endpoints& endpoints) {
  return CandidateCount(network, endpoints.DestLandmark, endpoints.DestGroup,
                        endpoints.DestCandidateCount);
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
