// The schematic map as geometry: runs contracted between interchanges and ends, every drawn
// segment on the eight directions, every line through its stations in order, loops closed, each
// interchange one mark, no two stations on one spot; on the sample and a generated 2000-station
// set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/display/route_fixture.h"
#include "core/network/data_loading.h"
#include "map/label_placement.h"
#include "map/map_drawing.h"
#include "map/map_quality.h"
#include "map/schematic_drawing.h"
#include "map/schematic_layout.h"
#include "platform/data_files.h"
#include "support/connected_mesh.h"

namespace sorvela {
namespace {

using testing::MakeNetwork;

std::unique_ptr<Network> Sample() {
  auto network = std::make_unique<Network>();
  EXPECT_TRUE(LoadFileSet(*network, DirectoryFiles(SORVELA_SAMPLE_DIR), kDefaultLineFileName, {})
                  .Complete());
  return network;
}

bool Octilinear(MapPoint a, MapPoint b) {
  const double dx = std::abs(b.x - a.x);
  const double dy = std::abs(b.y - a.y);
  const double tolerance = 1e-3;
  return dx <= tolerance || dy <= tolerance || std::abs(dx - dy) <= tolerance;
}

double Distance(MapPoint a, MapPoint b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(DrawingQuality, CountsSegmentsOnTheEightDirectionsAndSharedSpots) {
  MapDrawing drawing;
  // East, north-east, a repeated point, south, then 30° and 44.5°.
  drawing.lines.push_back({1, "a", {}, {{0, 0}, {10, 0}, {20, 10}, {20, 10}, {20, 30}}, {}});
  drawing.lines.push_back(
      {2, "b", {}, {{0, 0}, {std::sqrt(3.0), 1}, {std::sqrt(3.0) + 10, 10.827}}, {}});
  drawing.stations = {{1, 1, "x", {0, 0}, true, {}},
                      {1, 2, "y", {0, 0}, true, {}},  // a second branch on the same mark
                      {2, 1, "z", {0.5, 0.5}, true, {}},
                      {2, 2, "w", {10, 0}, true, {}}};
  const DrawingQuality quality = MeasureDrawing(drawing);
  EXPECT_EQ(quality.segments, 5U);
  EXPECT_DOUBLE_EQ(quality.octilinearShare, 4.0 / 5.0);
  EXPECT_EQ(quality.sharedSpots, 1U);
}

TEST(DrawingQuality, CountsBendsCrossingsOverlappingNamesAndUnevenSpacing) {
  struct Case {
    const char* what;
    std::vector<MapDrawing::Line> lines;
    std::vector<MapDrawing::Station> stations;
    std::size_t bends;
    std::size_t crossings;
    std::size_t overlaps;
    double spread;
  };
  auto station = [](int16_t line, int16_t s, const char* name, MapPoint at) {
    return MapDrawing::Station{line, s, name, at, true, std::nullopt};
  };
  const Case cases[] = {
      {"a straight line, evenly spaced",
       {{1, "a", {}, {{0, 0}, {10, 0}, {20, 0}}, {}}},
       {station(1, 1, "a", {0, 0}), station(1, 2, "b", {10, 0}), station(1, 3, "c", {20, 0})},
       0,
       0,
       0,
       0},
      {"a bend between stations 10 and 30 apart",
       {{1, "a", {}, {{0, 0}, {10, 0}, {10, 20}, {20, 20}}, {}}},
       {station(1, 1, "a", {0, 0}), station(1, 2, "b", {10, 0}), station(1, 3, "c", {20, 20})},
       2,
       0,
       0,
       0.5},
      {"two lines crossing, meeting at an end, names over each other",
       {{1, "a", {}, {{0, 0}, {20, 20}}, {}}, {2, "b", {}, {{0, 20}, {20, 0}, {0, 0}}, {}}},
       {station(1, 1, "東京", {0, 0}), station(2, 1, "東京", {1, 0})},
       1,
       1,
       1,
       0}};
  for (const Case& c : cases) {
    MapDrawing drawing;
    drawing.lines = c.lines;
    drawing.stations = c.stations;
    drawing.most = {20, 20};
    const DrawingQuality quality = MeasureDrawing(drawing);
    EXPECT_EQ(quality.bends, c.bends) << c.what;
    EXPECT_EQ(quality.strokeCrossings, c.crossings) << c.what;
    EXPECT_EQ(quality.labelOverlaps, c.overlaps) << c.what;
    EXPECT_NEAR(quality.distanceSpread, c.spread, 1e-9) << c.what;
  }
}

TEST(SchematicSkeleton, ContractsEachRunBetweenInterchangesAndEnds) {
  // L1 a-b-c-d with b an interchange with L2's e; L2 e-f; L3 a ring g-h-i-j of its own.
  auto network = MakeNetwork({{"o", "L1", {"a", "b", "c", "d"}},
                              {"o", "L2", {"e", "f"}},
                              {"o", "L3", {"g", "h", "i", "j"}}},
                             {{{1, 2}, {2, 1}}});
  network->Lines[3].IsLoop = 1;
  const NetworkGraph graph = BuildNetworkGraph(*network);
  const SchematicSkeleton skeleton = ContractRuns(graph);
  auto place = [&](int16_t l, int16_t s) { return graph.stationPlace[l][s]; };
  std::set<std::vector<int>> runs;
  std::size_t edges = 0;
  for (const SchematicSkeleton::Run& run : skeleton.runs) {
    EXPECT_NE(run.from, run.to);
    EXPECT_EQ(skeleton.nodePlace[static_cast<std::size_t>(run.from)], run.places.front());
    EXPECT_EQ(skeleton.nodePlace[static_cast<std::size_t>(run.to)], run.places.back());
    EXPECT_EQ(run.edges.size() + 1, run.places.size());
    edges += run.edges.size();
    std::vector<int> places = run.places;
    if (places.front() > places.back()) {
      std::reverse(places.begin(), places.end());
    }
    runs.insert(places);
  }
  // Every edge in one run, once.
  EXPECT_EQ(edges, graph.edges.size());
  auto ordered = [](std::vector<int> places) {
    if (places.front() > places.back()) {
      std::reverse(places.begin(), places.end());
    }
    return places;
  };
  EXPECT_TRUE(runs.contains(ordered({place(1, 1), place(1, 2)})));
  EXPECT_TRUE(runs.contains(ordered({place(1, 2), place(1, 3), place(1, 4)})));
  EXPECT_TRUE(runs.contains(ordered({place(1, 2), place(2, 2)})));
  // The ring has no end: it is cut in two runs at two of its stations.
  std::size_t ringRuns = 0;
  for (const auto& run : runs) {
    ringRuns += graph.places[static_cast<std::size_t>(run.front())].line == 3 ? 1 : 0;
  }
  EXPECT_EQ(ringRuns, 2U);
}

// Where the stroke segments of each line sit across one edge's centre path from `from` to `to`:
// the signed distance to the left of that way of each segment that runs beside the path, away
// from both ends' marks; a segment across the path's way is reported as not parallel.
struct Beside {
  std::vector<double> distances;
  bool parallel = true;
};

Beside StrokeBeside(const std::vector<MapPoint>& stroke, const std::vector<MapPoint>& centre,
                    double keepClear) {
  Beside beside;
  for (std::size_t i = 1; i < stroke.size(); ++i) {
    const MapPoint a = stroke[i - 1];
    const MapPoint b = stroke[i];
    const MapPoint middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    if (Distance(middle, centre.front()) < keepClear ||
        Distance(middle, centre.back()) < keepClear) {
      continue;
    }
    for (std::size_t k = 1; k < centre.size(); ++k) {
      const MapPoint p = centre[k - 1];
      const MapPoint q = centre[k];
      const double length = Distance(p, q);
      const MapPoint way{(q.x - p.x) / length, (q.y - p.y) / length};
      const double along = (middle.x - p.x) * way.x + (middle.y - p.y) * way.y;
      const double left = (middle.x - p.x) * way.y - (middle.y - p.y) * way.x;
      if (along <= 0 || along >= length || std::abs(left) > 2 * kStrokeGap) {
        continue;
      }
      const double cross = (b.x - a.x) * way.y - (b.y - a.y) * way.x;
      beside.parallel = beside.parallel && std::abs(cross) <= 1e-6 * Distance(a, b);
      beside.distances.push_back(left);
    }
  }
  return beside;
}

TEST(SchematicMap, LinesSharingARouteRunSideBySideInOneOrderAndEachMarkSpansThem) {
  // L1 a-T1-T2-T3-e and L2 T1-T2-T3-s share two routes; L3 x-T2-T3-y joins them on the second.
  auto network =
      MakeNetwork({{"o", "L1", {"a", "b", "c", "d", "e"}},
                   {"o", "L2", {"p", "q", "r", "s"}},
                   {"o", "L3", {"x", "y", "z", "w"}}},
                  {{{1, 2}, {2, 1}}, {{1, 3}, {2, 2}, {3, 2}}, {{1, 4}, {2, 3}, {3, 3}}});
  const NetworkGraph graph = BuildNetworkGraph(*network);
  const std::optional<SchematicLayout> layout = LayOutSchematic(graph);
  ASSERT_TRUE(layout.has_value());
  const SchematicMap map = DrawSchematicMap(*network, graph, *layout);
  EXPECT_EQ(map.strokeCrossings, 0U);
  auto strokeOf = [&map](int16_t l) {
    for (const MapDrawing::Line& line : map.drawing.lines) {
      if (line.line == l) {
        return StrokeOf(line);
      }
    }
    return std::vector<MapPoint>{};
  };
  auto down = [](MapPoint at) { return MapPoint{at.x, -at.y}; };
  struct Route {
    const char* what;
    int16_t fromStation;  // of L1, to the next
    std::vector<int16_t> lines;
  };
  const Route routes[] = {{"T1 to T2", 2, {1, 2}}, {"T2 to T3", 3, {1, 2, 3}}};
  // L1's side against L2's, to the left of L1's way, on each route.
  std::vector<bool> firstOnLeft;
  for (const Route& route : routes) {
    const int from = graph.stationPlace[1][route.fromStation];
    const int to = graph.stationPlace[1][route.fromStation + 1];
    std::vector<MapPoint> centre{down(layout->placeAt[static_cast<std::size_t>(from)])};
    for (std::size_t e = 0; e < graph.edges.size(); ++e) {
      if (graph.edges[e] == std::pair{std::min(from, to), std::max(from, to)}) {
        std::vector<MapPoint> corners = layout->bendsAlong[e];
        if (graph.edges[e].first != from) {
          std::reverse(corners.begin(), corners.end());
        }
        for (const MapPoint& corner : corners) {
          centre.push_back(down(corner));
        }
      }
    }
    centre.push_back(down(layout->placeAt[static_cast<std::size_t>(to)]));
    double widestMark = 0;
    for (const MapDrawing::Ring& ring : map.drawing.rings) {
      widestMark = std::max(widestMark, ring.radius);
    }
    std::vector<double> across;
    for (const int16_t l : route.lines) {
      const Beside beside = StrokeBeside(strokeOf(l), centre, widestMark);
      EXPECT_TRUE(beside.parallel) << route.what << " L" << l;
      ASSERT_FALSE(beside.distances.empty()) << route.what << " L" << l;
      for (const double d : beside.distances) {
        EXPECT_NEAR(d, beside.distances.front(), 1e-6) << route.what << " L" << l;
      }
      across.push_back(beside.distances.front());
    }
    firstOnLeft.push_back(across[0] > across[1]);
    std::sort(across.begin(), across.end());
    for (std::size_t i = 1; i < across.size(); ++i) {
      EXPECT_NEAR(across[i] - across[i - 1], kStrokeGap, 1e-6) << route.what;
    }
    EXPECT_NEAR(across.front() + across.back(), 0, 1e-6) << route.what << ": centred";
  }
  EXPECT_EQ(firstOnLeft[0], firstOnLeft[1]) << "L1 and L2 swap sides at T2";

  // Each mark spans the strokes through it: every stroke there reaches its centre's mark and
  // steps across inside it.
  for (const MapDrawing::Ring& ring : map.drawing.rings) {
    for (const MapDrawing::Line& line : map.drawing.lines) {
      if (std::find(line.points.begin(), line.points.end(), ring.centre) == line.points.end()) {
        continue;
      }
      std::size_t inside = 0;
      for (const MapPoint& at : StrokeOf(line)) {
        inside += Distance(at, ring.centre) + kStrokeGap / 2 <= ring.radius ? 1 : 0;
      }
      EXPECT_GE(inside, 1U) << line.name << " at mark " << ring.point;
    }
  }
}

TEST(SchematicMap, NamesTheInterchangesAndEndsWithoutOverlapsOnTheSample) {
  const std::unique_ptr<Network> network = Sample();
  const NetworkGraph graph = BuildNetworkGraph(*network);
  const std::optional<SchematicLayout> layout = LayOutSchematic(graph);
  ASSERT_TRUE(layout.has_value());
  const SchematicMap map = DrawSchematicMap(*network, graph, *layout);
  EXPECT_TRUE(map.drawing.labelsPlaced);
  EXPECT_EQ(LabelOverlaps(map.drawing), 0U);
  // The ones named first are the ones the window names from its first zoom.
  const std::vector<bool> namedFirst = NamedFirst(*network, map.drawing);
  ASSERT_EQ(namedFirst.size(), map.drawing.stations.size());
  for (std::size_t k = 0; k < map.drawing.stations.size(); ++k) {
    const MapDrawing::Station& station = map.drawing.stations[k];
    const LineRecord& line = network->Lines[station.line];
    const bool interchange = line.XferPoint[station.station] != 0;
    const bool end =
        line.IsLoop == 0 && (station.station == 1 || station.station == line.StationCount);
    EXPECT_EQ(namedFirst[k], interchange || end) << station.name;
    if (station.named && (interchange || end)) {
      EXPECT_TRUE(station.labelAt.has_value()) << station.name;
    }
    if (!station.labelAt) {
      continue;
    }
    // Beside its own mark.
    const LabelBox box = LabelBoxOf(station);
    const double nearX = std::clamp(station.at.x, box.left, box.left + box.width);
    const double nearY = std::clamp(station.at.y, box.top, box.top + box.height);
    EXPECT_LE(Distance(station.at, {nearX, nearY}), 3 * kLabelPoints) << station.name;
  }
}

TEST(LabelWidth, CountsFullAndHalfWidthCharacters) {
  struct Case {
    const char* name;
    double width;
  };
  const Case cases[] = {{"", 0},
                        {"ab", kLabelPoints},
                        {"東京", 2 * kLabelPoints},
                        {"\xEF\xBD\xB1\xEF\xBE\x9D", kLabelPoints},  // half-width ｱﾝ
                        {"新宿3", 2.5 * kLabelPoints}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(LabelWidth(c.name), c.width) << c.name;
  }
}

TEST(SchematicMap, IsOctilinearInOrderAndKeepsStationsApart) {
  struct Set {
    const char* what;
    std::unique_ptr<Network> network;
  };
  Set sets[] = {{"the sample", Sample()},
                {"2000 stations", testing::ConnectedMesh(20, 100)},
                {"a full set", testing::ConnectedMesh(kMaxLines, kMaxStations)}};
  for (const Set& set : sets) {
    const Network& network = *set.network;
    const NetworkGraph graph = BuildNetworkGraph(network);
    const std::optional<SchematicLayout> layout = LayOutSchematic(graph);
    ASSERT_TRUE(layout.has_value()) << set.what;
    EXPECT_EQ(layout->quality.octilinearShare, 1.0) << set.what;
    const SchematicMap map = DrawSchematicMap(network, graph, *layout);

    for (const MapDrawing::Line& line : map.drawing.lines) {
      for (std::size_t i = 1; i < line.points.size(); ++i) {
        ASSERT_TRUE(Octilinear(line.points[i - 1], line.points[i]))
            << set.what << " " << line.name << " segment " << i << ": " << line.points[i - 1].x
            << "," << line.points[i - 1].y << " to " << line.points[i].x << "," << line.points[i].y;
      }
      // Through its stations in order: each one is the next of its points from there on.
      std::size_t next = 0;
      const auto run = LineRun(network, line.line);
      for (const auto& [l, s] : run) {
        const MapPoint at = map.geometry.stationAt[static_cast<std::size_t>(l)][s];
        const MapPoint drawn{at.x, -at.y};
        while (next < line.points.size() && Distance(line.points[next], drawn) > 1e-6) {
          ++next;
        }
        ASSERT_LT(next, line.points.size()) << set.what << " " << line.name << " station " << s;
        ++next;
      }
      if (network.Lines[line.line].IsLoop == 1) {
        EXPECT_EQ(line.points.front(), line.points.back()) << set.what << " " << line.name;
      }
    }

    // An interchange is one mark, its branches on it; other stations each on a spot of their own.
    std::set<int> seen;
    std::vector<MapPoint> spots;
    for (const MapDrawing::Station& station : map.drawing.stations) {
      const int place = graph.stationPlace[station.line][station.station];
      if (!seen.insert(place).second) {
        continue;
      }
      spots.push_back(station.at);
    }
    for (const MapDrawing::Ring& ring : map.drawing.rings) {
      for (const MapDrawing::Station& station : map.drawing.stations) {
        if (network.Lines[station.line].XferPoint[station.station] == ring.point) {
          EXPECT_LE(Distance(station.at, ring.centre) + kStationRadius, ring.radius) << set.what;
        }
      }
    }
    std::sort(spots.begin(), spots.end(),
              [](MapPoint a, MapPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    for (std::size_t i = 0; i < spots.size(); ++i) {
      for (std::size_t j = i + 1; j < spots.size() && spots[j].x - spots[i].x < 0.5; ++j) {
        EXPECT_GE(Distance(spots[i], spots[j]), 0.5)
            << set.what << " two stations at " << spots[i].x << ", " << spots[i].y;
      }
    }
  }
}

}  // namespace
}  // namespace sorvela
