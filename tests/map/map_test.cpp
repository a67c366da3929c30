// The network's graph and its layout: lines in order, loops closed, rings over their stations,
// landmarks joined; the cached layout's content; DOT and GraphML.
#include <graphviz/cgraph.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "core/display/route_fixture.h"
#include "core/network/data_loading.h"
#include "map/graph_export.h"
#include "map/layout_cache.h"
#include "map/layout_job.h"
#include "map/map_layout.h"
#include "map/network_graph.h"
#include "platform/data_files.h"

namespace sorvela {
namespace {

using testing::MakeNetwork;

std::unique_ptr<Network> Sample() {
  auto network = std::make_unique<Network>();
  EXPECT_TRUE(LoadFileSet(*network, DirectoryFiles(SORVELA_SAMPLE_DIR), kDefaultLineFileName, {})
                  .Complete());
  EXPECT_GT(network->LineCount, 0);
  return network;
}

double Distance(MapPoint a, MapPoint b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(NetworkGraph, EveryLineRunsInItsOrderAndLoopsAreClosed) {
  auto network = Sample();
  const NetworkGraph graph = BuildNetworkGraph(*network);
  ASSERT_EQ(graph.lines.size(), static_cast<std::size_t>(network->LineCount));
  // A set allows lookup by pair. Edges must be stored with the smaller place first, because the
  // lookups below order their pairs that way.
  const std::set<std::pair<int, int>> edges(graph.edges.begin(), graph.edges.end());
  for (int16_t l = 1; l <= network->LineCount; ++l) {
    const LineRecord& line = network->Lines[l];
    const auto run = LineRun(*network, l);
    // A loop's run ends with its first station again: three stations give the four entries 1, 2,
    // 3, 1.
    const std::size_t expected = line.StationCount + (line.IsLoop == 1 ? 1U : 0U);
    // Stops the test on a wrong size, as the loops below index run and would read past a short
    // one.
    ASSERT_EQ(run.size(), expected) << line.LineName;
    for (std::size_t i = 0; i < static_cast<std::size_t>(line.StationCount); ++i) {
      EXPECT_EQ(run[i], std::make_pair(l, static_cast<int16_t>(i + 1)));
    }
    if (line.IsLoop == 1) {
      EXPECT_EQ(run.back(), run.front()) << line.LineName;
    }
    // Each neighbour pair is an edge of the graph, unless both are in one transfer point.
    for (std::size_t i = 1; i < run.size(); ++i) {
      const int a = graph.stationPlace[l][run[i - 1].second];
      const int b = graph.stationPlace[l][run[i].second];
      if (a != b) {
        EXPECT_TRUE(edges.count({std::min(a, b), std::max(a, b)})) << line.LineName << " " << i;
      }
    }
  }
  // Without a loop in the sample, the closing check above would never run.
  int loops = 0;
  for (int16_t l = 1; l <= network->LineCount; ++l) {
    loops += network->Lines[l].IsLoop;
  }
  EXPECT_EQ(loops, 1);
}

TEST(NetworkGraph, ATransferPointIsOnePlaceAndALandmarkJoinsItsStations) {
  // Two lines meeting at b/c, a loop of three, and a landmark served by a and e.
  auto network = MakeNetwork({{"o", "L1", {"a", "b"}}, {"o", "L2", {"c", "d", "e"}}},
                             {{{1, 2}, {2, 1}}}, {"park"});
  // Must be set before the graph is built; it adds the edge from e back to c.
  network->Lines[2].IsLoop = 1;
  LandmarkRecord& park = network->Landmarks[1];
  park.AccessCount = 2;
  park.AccessLineIndex[1] = 1;
  park.AccessStationIndex[1] = 1;
  park.AccessLineIndex[2] = 2;
  park.AccessStationIndex[2] = 3;

  const NetworkGraph graph = BuildNetworkGraph(*network);
  EXPECT_EQ(graph.places.size(), 5U);  // a, b=c, d, e, park
  EXPECT_EQ(graph.stationPlace[1][2], graph.stationPlace[2][1]);
  const int parkPlace = graph.landmarkPlace[1];
  ASSERT_GE(parkPlace, 0);
  const std::set<std::pair<int, int>> edges(graph.edges.begin(), graph.edges.end());
  // Orders the two places as the edges are stored, so callers may name them either way round.
  auto joined = [&](int a, int b) { return edges.count({std::min(a, b), std::max(a, b)}) == 1; };
  EXPECT_TRUE(joined(parkPlace, graph.stationPlace[1][1]));
  EXPECT_TRUE(joined(parkPlace, graph.stationPlace[2][3]));
  EXPECT_TRUE(joined(graph.stationPlace[2][3], graph.stationPlace[2][1]));  // the loop closed
  // a-b, c-d, d-e and the closing e-c, then park-a and park-e.
  EXPECT_EQ(graph.edges.size(), 6U);

  // One operator's lines alone.
  auto two = MakeNetwork({{"o", "L1", {"a", "b"}}, {"p", "L2", {"c", "d"}}});
  const NetworkGraph only = BuildNetworkGraph(*two, "p");
  // The line keeps its number from the whole network; it does not become 1 when the other
  // operator's line is left out.
  EXPECT_EQ(only.lines, std::vector<int16_t>{2});
  EXPECT_EQ(only.places.size(), 2U);
  EXPECT_EQ(Operators(*two), (std::vector<std::string>{"o", "p"}));
}

TEST(MapLayout, EveryRingCoversItsStationsDotsAndLandmarksSitApart) {
  auto network = Sample();
  const NetworkGraph graph = BuildNetworkGraph(*network);
  const auto placeAt = LayOutGraph(graph, EngineFor(graph));
  ASSERT_TRUE(placeAt.has_value());
  // Points and places run in parallel, so the sizes must agree before PlaceOnMap pairs them.
  ASSERT_EQ(placeAt->size(), graph.places.size());
  const MapGeometry geometry = PlaceOnMap(*network, graph, *placeAt);

  ASSERT_EQ(geometry.rings.size(), static_cast<std::size_t>(network->XferPointCount));
  for (const MapGeometry::Ring& ring : geometry.rings) {
    const TransferPointRecord& point = network->XferPoints[ring.point];
    EXPECT_EQ(ring.stations.size(), static_cast<std::size_t>(point.BranchCount));
    for (const auto& [l, s] : ring.stations) {
      EXPECT_EQ(network->Lines[l].XferPoint[s], ring.point);
      const MapPoint dot = geometry.stationAt[l][s];
      // The whole dot must lie within the ring, not just its centre: with a dot radius of 3, a dot
      // 5 from the centre needs a ring radius of at least 8.
      EXPECT_LE(Distance(dot, ring.centre) + kStationRadius, ring.radius);
      EXPECT_GE(dot.x, geometry.least.x);
      EXPECT_LE(dot.y, geometry.most.y);
    }
  }
  // No two places on top of each other.
  for (std::size_t i = 0; i < placeAt->size(); ++i) {
    for (std::size_t j = i + 1; j < placeAt->size(); ++j) {
      EXPECT_GT(Distance((*placeAt)[i], (*placeAt)[j]), kStationRadius) << i << " " << j;
    }
  }
  EXPECT_EQ(geometry.landmarks.size(), static_cast<std::size_t>(network->LandmarkCount));
  for (const MapGeometry::Landmark& landmark : geometry.landmarks) {
    EXPECT_FALSE(landmark.served.empty()) << network->Landmarks[landmark.landmark].LandmarkName;
  }
  // The same graph lays out the same way again (but for rounding).
  const auto again = LayOutGraph(graph, EngineFor(graph));
  ASSERT_TRUE(again.has_value());
  for (std::size_t i = 0; i < placeAt->size(); ++i) {
    EXPECT_LT(Distance((*again)[i], (*placeAt)[i]), 0.01) << i;
  }
}

TEST(LayoutCache, ReadsBackWhatItWroteForTheSameSetOnly) {
  auto network = Sample();
  const uint64_t key = LayoutKey(*network, {}, MapStyle::kForce, LayoutEngine::kNeato);
  const LaidOutPlaces force{{{1.5, -2.25}, {300, 400.75}}, {}};
  const std::string content = FormatLayout(key, force);
  EXPECT_EQ(ParseLayout(content, key, 2), force);
  // A schematic layout's corners along each edge come back with it, none or many.
  const LaidOutPlaces schematic{{{0, 0}, {48, 24}, {96, 0}}, {{}, {{24, 24}, {36, 24}}}};
  const std::string bent = FormatLayout(key, schematic);
  EXPECT_EQ(ParseLayout(bent, key, 3, 2), schematic);

  struct Broken {
    const char* what;
    std::string content;
    uint64_t key;
    std::size_t count;
    std::size_t bentEdges = 0;
  };
  const std::string twoCorners = FormatLayout(key, {{{0, 0}}, {std::vector<MapPoint>(2)}});
  std::string oldVersion = content;
  oldVersion.replace(oldVersion.find(" 2 map-"), 2, " 1");
  const Broken broken[] = {
      {"another set", content, key + 1, 2},
      {"another count", content, key, 3},
      {"cut short", content.substr(0, content.size() - 1), key, 2},
      {"a byte more", content + "x", key, 2},
      {"empty", "", key, 0},
      {"written by the version before", oldVersion, key, 2},
      {"a force layout where corners are wanted", content, key, 2, 1},
      {"corners where none are wanted", bent, key, 3, 0},
      {"corners of another count of edges", bent, key, 3, 3},
      {"a corner cut short", bent.substr(0, bent.size() - 4), key, 3, 2},
      {"more corners said than held", twoCorners.substr(0, twoCorners.size() - 16), key, 1, 1},
      {"not a number", FormatLayout(key, {{{std::nan(""), 0}}, {}}), key, 1},
      {"infinite", FormatLayout(key, {{{0, HUGE_VAL}}, {}}), key, 1},
      // Finite, but no layout puts a place there: the map would be a blank of that size.
      {"the largest float", FormatLayout(key, {{{3.4e38, 0}}, {}}), key, 1},
      {"the least float", FormatLayout(key, {{{0, -3.4e38}}, {}}), key, 1},
      {"just beyond the range", FormatLayout(key, {{{MostLayoutCoordinate(1) * 1.01, 0}}, {}}), key,
       1},
      {"a corner beyond the range", FormatLayout(key, {{{0, 0}}, {{{0, 3.4e38}}}}), key, 1, 1},
  };
  for (const Broken& b : broken) {
    EXPECT_FALSE(ParseLayout(b.content, b.key, b.count, b.bentEdges).has_value()) << b.what;
  }

  // The key follows the content: a renamed station, another engine or style, one operator.
  auto renamed = Sample();
  renamed->Lines[3].StationName[2] = "改名駅";
  EXPECT_NE(LayoutKey(*renamed, {}, MapStyle::kForce, LayoutEngine::kNeato), key);
  EXPECT_NE(LayoutKey(*network, {}, MapStyle::kForce, LayoutEngine::kSfdp), key);
  EXPECT_NE(LayoutKey(*network, {}, MapStyle::kSchematic, LayoutEngine::kNeato), key);
  EXPECT_NE(LayoutKey(*network, "汐風電鉄", MapStyle::kForce, LayoutEngine::kNeato), key);
  EXPECT_EQ(LayoutKey(*Sample(), {}, MapStyle::kForce, LayoutEngine::kNeato), key);
  EXPECT_EQ(LayoutFileName(0xABCULL), "map-0000000000000abc.layout");
}

// The shapes that spread a layout most: a long chain, of stations or of rings, by both engines.
TEST(LayoutCache, TakesBackWhatGraphvizLaysOut) {
  struct Shape {
    const char* what;
    NetworkGraph graph;
    LayoutEngine engine;
  };
  auto chain = [](int count, MapPlace::Kind kind) {
    NetworkGraph graph;
    MapPlace place;
    place.kind = kind;
    graph.places.resize(static_cast<std::size_t>(count), place);
    for (int i = 1; i < count; ++i) {
      graph.edges.emplace_back(i - 1, i);
    }
    return graph;
  };
  const Shape shapes[] = {
      {"the sample", BuildNetworkGraph(*Sample()), LayoutEngine::kNeato},
      {"a chain of rings", chain(300, MapPlace::Kind::kTransferPoint), LayoutEngine::kNeato},
      {"a chain of stations", chain(1000, MapPlace::Kind::kStation), LayoutEngine::kSfdp},
      {"one place", chain(1, MapPlace::Kind::kStation), LayoutEngine::kNeato},
  };
  for (const Shape& shape : shapes) {
    const auto placeAt = LayOutGraph(shape.graph, shape.engine);
    ASSERT_TRUE(placeAt.has_value()) << shape.what;
    EXPECT_TRUE(ParseLayout(FormatLayout(7, {*placeAt, {}}), 7, placeAt->size()).has_value())
        << shape.what;
  }
}

TEST(LayoutJob, CarriesTheGraphsShapeAndRefusesAnythingButAWholeJob) {
  const NetworkGraph graph = BuildNetworkGraph(*Sample());
  const std::string text =
      FormatLayoutJob(0xFEDCBA9876543210ULL, graph, MapStyle::kForce, LayoutEngine::kSfdp);
  const std::optional<LayoutJob> job = ParseLayoutJob(text);
  ASSERT_TRUE(job.has_value());
  EXPECT_EQ(job->key, 0xFEDCBA9876543210ULL);
  EXPECT_EQ(job->style, MapStyle::kForce);
  EXPECT_EQ(job->engine, LayoutEngine::kSfdp);
  EXPECT_EQ(job->graph.edges, graph.edges);
  ASSERT_EQ(job->graph.places.size(), graph.places.size());
  // The schematic layout keeps landmarks off the skeleton: every kind goes across.
  for (std::size_t i = 0; i < graph.places.size(); ++i) {
    EXPECT_EQ(job->graph.places[i].kind, graph.places[i].kind) << i;
  }
  EXPECT_EQ(
      ParseLayoutJob(FormatLayoutJob(1, graph, MapStyle::kSchematic, LayoutEngine::kNeato))->style,
      MapStyle::kSchematic);

  const std::string header = "sorvela-map-job 2 ff force neato 2 1\n";
  ASSERT_TRUE(ParseLayoutJob(header + "tp\n0 1\nend\n").has_value());
  const struct {
    const char* what;
    std::string text;
  } broken[] = {
      {"empty", ""},
      {"cut short", text.substr(0, text.size() / 2)},
      {"no end mark", text.substr(0, text.size() - 4)},
      {"more after the end", text + "0 1\n"},
      {"the version before", "sorvela-map-job 1 ff neato 2 1\ntp\n0 1\nend\n"},
      {"an unknown style", "sorvela-map-job 2 ff metro neato 2 1\ntp\n0 1\nend\n"},
      {"no style", "sorvela-map-job 2 ff neato 2 1\ntp\n0 1\nend\n"},
      {"an unknown engine", "sorvela-map-job 2 ff force dot 2 1\ntp\n0 1\nend\n"},
      {"a key that is not hex", "sorvela-map-job 2 zz force neato 2 1\ntp\n0 1\nend\n"},
      {"fewer places than said", header + "t\n0 1\nend\n"},
      {"an unknown kind", header + "tx\n0 1\nend\n"},
      {"an edge to no place", header + "tp\n0 2\nend\n"},
      {"a negative place", header + "tp\n-1 1\nend\n"},
      {"fewer edges than said", "sorvela-map-job 2 ff force neato 2 2\ntp\n0 1\nend\n"},
      {"more edges than the text holds",
       "sorvela-map-job 2 ff force neato 2 99999999999\ntp\nend\n"},
      {"more places than a graph numbers",
       "sorvela-map-job 2 ff force neato 99999999999 0\ntp\nend\n"},
  };
  for (const auto& b : broken) {
    EXPECT_FALSE(ParseLayoutJob(b.text).has_value()) << b.what;
  }
}

TEST(GraphExport, DotIsReadBackByGraphvizWithEveryStationAndLandmark) {
  auto network = Sample();
  const NetworkGraph graph = BuildNetworkGraph(*network);
  const MapGeometry geometry = PlaceOnMap(*network, graph, *LayOutGraph(graph, EngineFor(graph)));
  const std::string dot = NetworkDot(*network, &geometry);
  Agraph_t* read = agmemread(dot.c_str());
  ASSERT_NE(read, nullptr);
  // Counted per line, because DOT has a node for each line's station, even where the graph merges
  // several into one place.
  int stations = 0;
  for (int16_t l = 1; l <= network->LineCount; ++l) {
    stations += network->Lines[l].StationCount;
  }
  EXPECT_EQ(agnnodes(read), stations + network->LandmarkCount);
  // The final 0 makes agnode look up without creating, so a missing node gives null. Nodes are
  // named by line, then station.
  Agnode_t* first = agnode(read, const_cast<char*>("s1_1"), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::string(agget(first, const_cast<char*>("label"))),
            std::string(network->Lines[1].StationName[1].view()));
  agclose(read);
}

TEST(GraphExport, HostileNamesAreWrittenSafely) {
  // The literal is split after \x1A because b is a hex digit and would otherwise be read as part
  // of the escape.
  auto network = MakeNetwork({{"o\"<&>",
                               "L\\1",
                               {"a\x1A"
                                "b",
                                "c\nd"}}},
                             {}, {"p&q"});
  const std::string dot = NetworkDot(*network);
  Agraph_t* read = agmemread(dot.c_str());
  ASSERT_NE(read, nullptr);
  // Two stations and one landmark; a quote that ended a string early would break the parse or
  // change this count.
  EXPECT_EQ(agnnodes(read), 3);
  EXPECT_EQ(
      std::string(agget(agnode(read, const_cast<char*>("s1_1"), 0), const_cast<char*>("line"))),
      "o\"<&> L\\\\1");  // DOT keeps a backslash doubled; a label shows it once
  agclose(read);

  const std::string xml = NetworkGraphMl(*network);
  // XML escapes the quote, angle brackets and ampersand, but the backslash stays single, unlike in
  // DOT.
  EXPECT_NE(xml.find("<data key=\"line\">o&quot;&lt;&amp;&gt; L\\1</data>"), std::string::npos);
  // XML 1.0 cannot hold \x1A even as a character reference, so U+FFFD, the bytes EF BF BD, stands
  // in its place.
  EXPECT_NE(xml.find("a\xEF\xBF\xBD"
                     "b"),
            std::string::npos);
  EXPECT_EQ(xml.find('\x1A'), std::string::npos);
  EXPECT_NE(xml.find("p&amp;q"), std::string::npos);
}

TEST(GraphExport, GraphMlHasEveryStationAndLine) {
  auto network = Sample();
  const std::string xml = NetworkGraphMl(*network);
  for (int16_t l = 1; l <= network->LineCount; ++l) {
    const LineRecord& line = network->Lines[l];
    // Names are searched for unescaped, so this holds only while the sample's names contain
    // nothing that XML escapes.
    EXPECT_NE(xml.find("<data key=\"line\">" + line.OperatorName + " " + line.LineName + "</data>"),
              std::string::npos);
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      // The closing quote is part of the search, so s1_1 is not found inside s1_10.
      EXPECT_NE(xml.find("<node id=\"s" + std::to_string(l) + "_" + std::to_string(s) + "\">"),
                std::string::npos);
    }
  }
}

}  // namespace
}  // namespace sorvela
