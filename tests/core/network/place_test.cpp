// The place each end of the origin/destination window stands for, as it was picked.
#include "core/network/place.h"

#include <gtest/gtest.h>

namespace sorvela {
namespace {

TEST(PickedPlace, IsTheLandmarkTheGroupOrTheOneStation) {
  Endpoints ends;
  EXPECT_EQ(PickedOrigin(ends), std::nullopt) << "nothing picked yet";
  ends.OriginLine[1] = 3;
  ends.OriginStation[1] = 5;
  EXPECT_EQ(PickedOrigin(ends), Place::Station(3, 5));
  // A landmark's candidates are its access stations; the place is the landmark.
  ends.DestLandmark = 2;
  ends.DestLine[1] = 1;
  ends.DestStation[1] = 1;
  EXPECT_EQ(PickedDestination(ends), Place::Landmark(2));
  // Every station of a group, past the candidates' room too.
  std::vector<StationRef> group;
  for (int16_t line = 1; line <= kMaxCandidates + 2; ++line) {
    group.push_back({line, 1});
  }
  ends.OriginGroup = static_cast<int16_t>(group.size());
  ends.OriginGroupStations = group;
  EXPECT_EQ(PickedOrigin(ends), Place::Group(group));
}

}  // namespace
}  // namespace sorvela
