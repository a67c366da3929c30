// The destination tests of a search: a candidate station, and a transfer point that holds one.
#include "core/search/destination_tests.h"

#include <gtest/gtest.h>

#include "network_builder.h"

namespace sorvela::testing {
namespace {

TEST(DestinationTests, StationAndLandmarkDestinations) {
  // 1.2 and 2.2 form one transfer point; 0.0 in the other is a branch that matched no station.
  // Landmark 1 is served by 2.3 and 1.3; landmark 2 lists a station that matched nothing.
  const auto network =
      BuildNetwork("lines 3 3 3; xfer 1.2 2.2; xfer 0.0 3.1; landmark 2.3 1.3; landmark 0.0");
  struct Case {
    const char* name;
    Endpoints endpoints;
    At at;
    bool isDest;
    bool xferReachesDest;
  };
  Endpoints landmark = StationEndpoints({}, {});
  SetDestLandmark(landmark, *network, 1);
  Endpoints unmatched = StationEndpoints({}, {});
  SetDestLandmark(unmatched, *network, 2);
  const Case cases[] = {
      {"the destination station", StationEndpoints({}, {2, 2}), {2, 2}, true, true},
      {"its transfer point's other branch", StationEndpoints({}, {2, 2}), {1, 2}, false, true},
      {"another station of its line", StationEndpoints({}, {2, 2}), {2, 3}, false, false},
      {"the same station number on another line",
       StationEndpoints({}, {2, 2}),
       {3, 2},
       false,
       false},
      {"a landmark's second access station", landmark, {1, 3}, true, false},
      {"a landmark's first access station", landmark, {2, 3}, true, false},
      {"a station that serves no landmark", landmark, {2, 2}, false, false},
      {"entries past the landmark's access stations are not read",
       [&] {
         Endpoints e = landmark;
         e.DestLine[3] = 3;
         e.DestStation[3] = 3;
         return e;
       }(),
       {3, 3},
       false,
       false},
      {"only entry 1 counts for a station destination",
       [&] {
         Endpoints e = landmark;
         e.DestLandmark = 0;
         return e;
       }(),
       {1, 3},
       false,
       false},
      {"no destination picked: no station is one", StationEndpoints({}, {}), {0, 0}, false, false},
      {"no destination picked, beside an unmatched branch",
       StationEndpoints({}, {}),
       {3, 1},
       false,
       false},
      {"an unmatched access station, beside an unmatched branch", unmatched, {3, 1}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TransferBars noBars;
    Destinations destinations(*network, c.endpoints, noBars);
    EXPECT_EQ(destinations.IsDest(c.at.line, c.at.station), c.isDest);
    EXPECT_EQ(destinations.XferReachesDest(c.at.line, c.at.station), c.xferReachesDest);
  }
}

}  // namespace
}  // namespace sorvela::testing
