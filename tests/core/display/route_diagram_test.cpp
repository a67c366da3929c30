// The route diagram's model, built from route records: segments, dots, changes, folds, colours.
#include "core/display/route_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/display/route_detail.h"
#include "route_fixture.h"

namespace sorvela {
namespace {

using testing::LongLine;
using testing::MakeNetwork;
using testing::MakeSearch;
using testing::Place;
using testing::SampleNetwork;

// The diagram of the route through these stops, rebuilt and marked as the route window does.
RouteDiagram Diagram(const Network& network, const std::vector<Place>& stops,
                     const Endpoints& endpoints = {}) {
  auto search = MakeSearch({stops});
  auto routePath = std::make_unique<RoutePathTable>();
  const std::optional<RouteDetailView> shown =
      SelectFoundRoute(network, endpoints, *search, 0, *routePath, TextLength::kShown);
  EXPECT_TRUE(shown.has_value());
  return BuildRouteDiagram(network, endpoints, *routePath, static_cast<int16_t>(stops.size()));
}

// Adds a star to the name of each large station, so one comparison covers order, names and dot
// sizes.
std::vector<std::string> Names(const DiagramSegment& segment) {
  std::vector<std::string> names;
  for (const DiagramStation& station : segment.stations) {
    names.push_back(station.name + (station.large ? "*" : ""));
  }
  return names;
}

// Five stops become segments of three and two stations. さくら stands in both, as the end of one and
// the start of the next, so the dots number 5.
TEST(RouteDiagram, OneSegmentPerLineRiddenWithItsEndsAndChangesLarge) {
  auto network = SampleNetwork();
  const RouteDiagram diagram = Diagram(*network, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}});

  ASSERT_EQ(diagram.segments.size(), 2U);
  const DiagramSegment& first = diagram.segments[0];
  const DiagramSegment& second = diagram.segments[1];
  EXPECT_EQ(SegmentLineText(first), "こもれび交通 本線");
  EXPECT_EQ(SegmentLineText(second), "こもれび交通 環状線");
  EXPECT_EQ(Names(first), (std::vector<std::string>{"あさひ*", "みどり", "さくら*"}));
  EXPECT_EQ(Names(second), (std::vector<std::string>{"さくら*", "もみじ*"}));
  // The text counts stations travelled, not stations drawn: three dots are two stops apart from
  // end to end.
  EXPECT_EQ(SegmentStopsText(first), "2 駅");
  EXPECT_EQ(SegmentStopsText(second), "1 駅");
  EXPECT_EQ(diagram.StationDotCount(), 5);
  EXPECT_FALSE(first.folded);
  EXPECT_EQ(first.stations[1].line, 1);
  EXPECT_EQ(first.stations[1].station, 2);
}

// The first stop is not dropped as a transfer. It gets a segment of its own with one large dot and
// no stops travelled.
TEST(RouteDiagram, ARouteThatStartsWithAChangeHasAOneStationSegmentFirst) {
  auto network = SampleNetwork();
  // From さくら on 本線, across to 環状線 at once.
  const RouteDiagram diagram = Diagram(*network, {{1, 3}, {2, 1}, {2, 2}, {2, 3}});

  ASSERT_EQ(diagram.segments.size(), 2U);
  EXPECT_EQ(Names(diagram.segments[0]), (std::vector<std::string>{"さくら*"}));
  EXPECT_EQ(diagram.segments[0].StopCount(), 0);
  EXPECT_EQ(Names(diagram.segments[1]), (std::vector<std::string>{"さくら*", "もみじ", "かえで*"}));
}

TEST(RouteDiagram, LongSegmentsFoldTheirMiddleAndOpenOnRequest) {
  const int middleLimit = kMostUnfoldedMiddleStations;
  auto network =
      MakeNetwork({LongLine("長線", middleLimit + 3), LongLine("短線", middleLimit + 2)});
  std::vector<Place> stops;
  for (int16_t s = 1; s <= middleLimit + 3; ++s) {
    stops.push_back({1, s});
  }
  RouteDiagram diagram = Diagram(*network, stops);
  ASSERT_EQ(diagram.segments.size(), 1U);
  // A reference into the diagram, so the checks after each SetFolded call see the changed segment.
  DiagramSegment& segment = diagram.segments[0];
  EXPECT_TRUE(segment.folded);
  EXPECT_EQ(segment.HiddenCount(), middleLimit + 1);
  EXPECT_EQ(FoldText(segment.HiddenCount()), "… " + std::to_string(middleLimit + 1) + " 駅");
  // Only the two ends keep a dot while the middle is folded.
  EXPECT_EQ(diagram.StationDotCount(), 2);

  SetFolded(diagram, 0, false);
  EXPECT_FALSE(segment.folded);
  EXPECT_EQ(segment.HiddenCount(), 0);
  EXPECT_EQ(diagram.StationDotCount(), middleLimit + 3);
  SetFolded(diagram, 5, true);  // no such segment
  EXPECT_FALSE(segment.folded);

  // At the limit a segment shows all its stations and cannot fold.
  stops.clear();
  for (int16_t s = 1; s <= middleLimit + 2; ++s) {
    stops.push_back({2, s});
  }
  RouteDiagram shorter = Diagram(*network, stops);
  EXPECT_FALSE(shorter.segments[0].folded);
  // A request to fold is ignored for a segment whose middle is within the limit.
  SetFolded(shorter, 0, true);
  EXPECT_FALSE(shorter.segments[0].folded);
}

// Landmark numbers count from 1, so origin 2 is さくら会館. Landmarks are held beside the segments and
// add none of their own.
TEST(RouteDiagram, LandmarkEndpointsAreNamedAtTheEnds) {
  auto network = SampleNetwork();
  Endpoints endpoints;
  endpoints.OriginLandmark = 2;
  endpoints.DestLandmark = 1;
  const RouteDiagram diagram = Diagram(*network, {{1, 2}, {3, 1}, {3, 2}}, endpoints);
  EXPECT_EQ(diagram.originLandmark, "さくら会館");
  EXPECT_EQ(diagram.destLandmark, "みなと公園");
  ASSERT_EQ(diagram.segments.size(), 2U);
  EXPECT_EQ(SegmentLineText(diagram.segments[1]), "そよかぜ電鉄 港線");
}

// The counts lie just outside the accepted range of 2 to 200, together with zero and a negative
// number. Each gives an empty diagram.
TEST(RouteDiagram, NoDiagramWithoutARouteOfTwoStops) {
  auto network = SampleNetwork();
  RoutePathTable routePath{};
  routePath[1] = {1, 1, 0};
  for (const int16_t count : {int16_t{0}, int16_t{1}, int16_t{201}, int16_t{-3}}) {
    EXPECT_TRUE(BuildRouteDiagram(*network, {}, routePath, count).Empty()) << count;
  }
}

TEST(RouteDiagram, ALineKeepsItsColourWhereverItIsAndTheColoursAreThePalettes) {
  const Rgb colour = LineColour("こもれび交通", "本線");
  EXPECT_EQ(colour, LineColour("こもれび交通", "本線"));
  // The same line name under another operator is another line, with a colour of its own.
  std::vector<Rgb> seen;
  // Twelve operators share one line name. Colours may repeat, so the test asks only that each
  // comes from the palette and that more than three differ.
  for (const char* op : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}) {
    const Rgb each = LineColour(op, "本線");
    EXPECT_NE(std::find(std::begin(kLinePalette), std::end(kLinePalette), each),
              std::end(kLinePalette));
    if (std::find(seen.begin(), seen.end(), each) == seen.end()) {
      seen.push_back(each);
    }
  }
  EXPECT_GT(seen.size(), 3U);

  // A line's segment takes its colour from the names, not from where it stands in the tables.
  auto network = MakeNetwork({{"x", "y", {"p", "q"}}, {"こもれび交通", "本線", {"r", "s"}}});
  // The line is number 2 in this network, yet its colour must equal the one computed from the
  // names alone.
  const RouteDiagram diagram = Diagram(*network, {{2, 1}, {2, 2}});
  EXPECT_EQ(diagram.segments[0].colour, colour);

  // Two lines of one colour ridden one after the other are told apart.
  std::string other = "a";
  // Lengthens the name until its colour matches that of "base", so the test finds a clashing pair
  // without depending on particular palette values.
  while (LineColour("o", other) != LineColour("o", "base")) {
    other += "a";
  }
  auto same =
      MakeNetwork({{"o", "base", {"p", "q"}}, {"o", other, {"r", "s"}}}, {{{1, 2}, {2, 1}}});
  const RouteDiagram both = Diagram(*same, {{1, 1}, {1, 2}, {2, 1}, {2, 2}});
  ASSERT_EQ(both.segments.size(), 2U);
  EXPECT_EQ(both.segments[0].colour, LineColour("o", "base"));
  // The first segment keeps the colour of its name and the second one gives way, so a segment's
  // colour can differ from what LineColour returns.
  EXPECT_NE(both.segments[1].colour, both.segments[0].colour);
}

// A route over `lines` lines of one operator whose names all give the same colour, the worst
// case: two stops on each, changing at the second to the next line's first.
RouteDiagram RouteOfSameColouredLines(int lines) {
  std::vector<testing::LineLayout> layouts;
  std::vector<std::vector<Place>> changes;
  std::vector<Place> stops;
  const Rgb colour = LineColour("o", "l");
  std::string name = "l";
  for (int k = 1; k <= lines; ++k) {
    layouts.push_back({"o", name, {"p" + std::to_string(k), "q" + std::to_string(k)}});
    do {
      name += "l";
    } while (LineColour("o", name) != colour);
    const auto line = static_cast<int16_t>(k);
    stops.push_back({line, 1});
    stops.push_back({line, 2});
    if (k < lines) {
      changes.push_back({{line, 2}, {static_cast<int16_t>(k + 1), 1}});
    }
  }
  auto network = MakeNetwork(layouts, changes);
  return Diagram(*network, stops);
}

// The lines of one route never look alike: distinct colours while the palette lasts (seven
// lines), then the same colours again with a pattern, never one look twice.
TEST(RouteDiagram, TheLinesOfARouteTakeDistinctColoursThenPatterns) {
  constexpr auto kColours = static_cast<int>(std::size(kLinePalette));
  struct Case {
    int lines;
    int patterned;  // lines drawn with a pattern
  };
  for (const Case c : std::vector<Case>{
           {2, 0}, {kColours, 0}, {kColours + 1, 1}, {2 * kColours + 3, kColours + 3}}) {
    SCOPED_TRACE(c.lines);
    const RouteDiagram diagram = RouteOfSameColouredLines(c.lines);
    ASSERT_EQ(diagram.segments.size(), static_cast<std::size_t>(c.lines));
    std::vector<std::pair<Rgb, LinePattern>> looks;
    int patterned = 0;
    for (const DiagramSegment& segment : diagram.segments) {
      const std::pair look{segment.colour, segment.pattern};
      EXPECT_EQ(std::find(looks.begin(), looks.end(), look), looks.end())
          << segment.lineName << " looks like an earlier line";
      looks.push_back(look);
      patterned += segment.pattern != LinePattern::kSolid ? 1 : 0;
    }
    EXPECT_EQ(patterned, c.patterned);
    EXPECT_EQ(diagram.segments[0].colour, LineColour("o", "l")) << "the first keeps its own";
    EXPECT_EQ(diagram.segments[0].pattern, LinePattern::kSolid);
  }
}

}  // namespace
}  // namespace sorvela
