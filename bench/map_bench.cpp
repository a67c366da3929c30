// The pictures' costs: laying out the network map (time and peak memory) for the sample, a
// generated 2000-station set and a full one (100 000 stations), in this process and in the
// layout's child, a cancel of the full set's layout, and the frame time of drawing and zooming
// the map window on the 2000-station set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/data_loading.h"
#include "core/program.h"
#include "map/map_drawing.h"
#include "map/map_layout.h"
#include "map/map_quality.h"
#include "map/network_graph.h"
#include "map/schematic_drawing.h"
#include "map/schematic_layout.h"
#include "picture/layout_process.h"
#include "picture/map_store.h"
#include "platform/data_files.h"
#include "support/connected_mesh.h"
#include "ui/toolkit/application.h"
#include "ui/windows/forms.h"
#include "ui/windows/network_map_window.h"

namespace sorvela {
namespace {

// Peak resident memory of the process so far, in KiB (VmHWM).
long PeakKib() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
    std::getline(status, key);
  }
  return 0;
}

std::unique_ptr<Network> SampleNetwork() {
  auto network = std::make_unique<Network>();
  const char* source = std::getenv("SORVELA_SOURCE_DIR");
  LoadFileSet(*network, DirectoryFiles(std::string(source ? source : ".") + "/data/sample"),
              kDefaultLineFileName, {});
  return network;
}

// The drawing's quality: segments within 1° of the eight directions, stations on one spot.
// The drawing's quality, the bends per run of the skeleton that `graph` contracts to.
void CountQuality(benchmark::State& state, const DrawingQuality& quality,
                  const NetworkGraph& graph) {
  state.counters["octilinear_1deg"] = quality.octilinearShare;
  state.counters["shared_spots"] = static_cast<double>(quality.sharedSpots);
  const std::size_t runs = ContractRuns(graph).runs.size();
  state.counters["drawn_bends_per_run"] =
      runs == 0 ? 0 : static_cast<double>(quality.bends) / static_cast<double>(runs);
  state.counters["stroke_crossings"] = static_cast<double>(quality.strokeCrossings);
  state.counters["label_overlaps"] = static_cast<double>(quality.labelOverlaps);
  state.counters["distance_spread"] = quality.distanceSpread;
}

// How many parts of `graph` no edge joins: 1 for a connected map.
std::size_t Parts(const NetworkGraph& graph) {
  std::vector<std::size_t> parent(graph.places.size());
  for (std::size_t k = 0; k < parent.size(); ++k) {
    parent[k] = k;
  }
  const auto root = [&](std::size_t k) {
    while (parent[k] != k) {
      k = parent[k] = parent[parent[k]];
    }
    return k;
  };
  std::size_t parts = parent.size();
  for (const auto& [a, b] : graph.edges) {
    const std::size_t ra = root(static_cast<std::size_t>(a));
    const std::size_t rb = root(static_cast<std::size_t>(b));
    if (ra != rb) {
      parent[ra] = rb;
      --parts;
    }
  }
  return parts;
}

// A map in several parts is laid out part by part, far faster than a connected one of the same
// size: the benchmark measures only connected ones.
void LayOut(benchmark::State& state, const Network& network, std::string_view operatorName = {}) {
  const NetworkGraph graph = BuildNetworkGraph(network, operatorName);
  if (const std::size_t parts = Parts(graph); parts != 1) {
    state.SkipWithError(("the map falls into " + std::to_string(parts) + " parts").c_str());
    return;
  }
  const long before = PeakKib();
  std::optional<std::vector<MapPoint>> placeAt;
  for (auto _ : state) {
    placeAt = LayOutGraph(graph, EngineFor(graph));
    benchmark::DoNotOptimize(placeAt);
  }
  state.counters["places"] = static_cast<double>(graph.places.size());
  state.counters["peak_rise_MiB"] = static_cast<double>(PeakKib() - before) / 1024;
  if (placeAt) {
    const MapDrawing drawing = DrawMap(network, graph, PlaceOnMap(network, graph, *placeAt));
    CountQuality(state, MeasureDrawing(drawing), graph);
  }
}

void BM_MapLayoutSample(benchmark::State& state) {
  LayOut(state, *SampleNetwork());
}
BENCHMARK(BM_MapLayoutSample)->Unit(benchmark::kMillisecond);

void BM_MapLayout2000(benchmark::State& state) {
  LayOut(state, *testing::ConnectedMesh(20, 100));
}
BENCHMARK(BM_MapLayout2000)->Unit(benchmark::kMillisecond);

void BM_MapLayoutFull(benchmark::State& state) {
  LayOut(state, *testing::ConnectedMesh(kMaxLines, kMaxStations));
}
BENCHMARK(BM_MapLayoutFull)->Unit(benchmark::kSecond)->Iterations(1);

// The schematic layout (runs contracted, routed on the octilinear grid) and its quality.
void LayOutSchematically(benchmark::State& state, const Network& network) {
  const NetworkGraph graph = BuildNetworkGraph(network);
  const long before = PeakKib();
  SchematicQuality quality;
  std::optional<SchematicLayout> layout;
  std::optional<SchematicMap> map;
  // Laid out and drawn: the strokes side by side and the names placed are part of the map.
  for (auto _ : state) {
    layout = LayOutSchematic(graph);
    if (layout) {
      quality = layout->quality;
      map = DrawSchematicMap(network, graph, *layout);
    }
    benchmark::DoNotOptimize(map);
  }
  const long peak = PeakKib();  // before the measuring, which is not the map's
  if (map) {
    CountQuality(state, MeasureDrawing(map->drawing), graph);
    state.counters["crossings_at_interchanges"] = static_cast<double>(map->strokeCrossings);
  }
  state.counters["places"] = static_cast<double>(graph.places.size());
  state.counters["runs"] = static_cast<double>(ContractRuns(graph).runs.size());
  state.counters["peak_rise_MiB"] = static_cast<double>(peak - before) / 1024;
  state.counters["octilinear"] = quality.octilinearShare;
  state.counters["bends_per_run"] = quality.bendsPerRun;
  state.counters["shared_grid_edges"] = static_cast<double>(quality.sharedGridEdges);
  state.counters["stations_moved"] = static_cast<double>(quality.stationsMoved);
  state.counters["runs_through_interchanges"] = static_cast<double>(quality.runsThroughNodes);
}

void BM_MapSchematicSample(benchmark::State& state) {
  LayOutSchematically(state, *SampleNetwork());
}
BENCHMARK(BM_MapSchematicSample)->Unit(benchmark::kMillisecond);

void BM_MapSchematic2000(benchmark::State& state) {
  LayOutSchematically(state, *testing::ConnectedMesh(20, 100));
}
BENCHMARK(BM_MapSchematic2000)->Unit(benchmark::kMillisecond);

void BM_MapSchematicFull(benchmark::State& state) {
  LayOutSchematically(state, *testing::ConnectedMesh(kMaxLines, kMaxStations));
}
BENCHMARK(BM_MapSchematicFull)->Unit(benchmark::kSecond)->Iterations(1);

// The window's way: the layout in its child process, from the job written to the answer taken;
// the program's own peak stays where it was, the layout's memory is the child's.
void BM_MapLayoutInChild2000(benchmark::State& state) {
  auto network = testing::ConnectedMesh(20, 100);
  auto request = std::make_shared<MapRequest>(PrepareMap(*network, {}, {}));
  const long before = PeakKib();
  for (auto _ : state) {
    LayoutProcess layout;
    bool done = false;
    layout.Start(request, [&done](LayoutOutcome outcome) {
      done = true;
      benchmark::DoNotOptimize(outcome);
    });
    while (!done) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
  }
  state.counters["places"] = static_cast<double>(request->graph.places.size());
  state.counters["peak_rise_MiB"] = static_cast<double>(PeakKib() - before) / 1024;
}
BENCHMARK(BM_MapLayoutInChild2000)->Unit(benchmark::kMillisecond);

// A cancel while the full set is laid out, until its child is gone: what the window waits.
void BM_MapCancelFullLayout(benchmark::State& state) {
  auto network = testing::ConnectedMesh(kMaxLines, kMaxStations);
  auto request = std::make_shared<MapRequest>(PrepareMap(*network, {}, {}));
  for (auto _ : state) {
    state.PauseTiming();
    LayoutProcess layout;
    layout.Start(request, [](LayoutOutcome) {});
    // Well into the layout: the job read, Graphviz at work.
    QTest::qWait(500);
    state.ResumeTiming();
    layout.Cancel();
  }
}
BENCHMARK(BM_MapCancelFullLayout)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the window offers a set that large: one operator's 10 lines of 500 stations.
void BM_MapLayoutFullOneOperator(benchmark::State& state) {
  LayOut(state, *testing::ConnectedMesh(kMaxLines, kMaxStations), "事業者1");
}
BENCHMARK(BM_MapLayoutFullOneOperator)->Unit(benchmark::kSecond)->Iterations(1);

// The map window on the 2000-station set, laid out once; each frame a whole repaint of the view.
class MapWindowOn2000 {
 public:
  MapWindowOn2000() {
    program->network = std::move(*testing::ConnectedMesh(20, 100));
    forms.endProgram = [] {};
    window = &forms.NetworkMap.Show();
    window->resize(1000, 800);
    while (window->LayingOut()) {
      QTest::qWait(20);
    }
    QTest::qWait(50);
  }
  std::unique_ptr<Program> program = std::make_unique<Program>();
  Forms forms{*program};
  NetworkMapWindow* window = nullptr;
};

MapWindowOn2000& MapWindow() {
  static MapWindowOn2000 shown;
  return shown;
}

void Frames(benchmark::State& state, double zoom, double stepEachFrame) {
  NetworkMapWindow& window = *MapWindow().window;
  window.FitAll();
  window.Zoom(zoom);
  QWidget* viewport = window.View()->viewport();
  for (auto _ : state) {
    if (stepEachFrame != 1) {
      window.Zoom(stepEachFrame);
      window.Zoom(1 / stepEachFrame);
    }
    QPixmap frame = viewport->grab();
    benchmark::DoNotOptimize(frame);
  }
  state.counters["names_shown"] = window.NamesShown() ? 1 : 0;
}

void BM_MapFrameWhole(benchmark::State& state) {
  Frames(state, 1, 1);
}
BENCHMARK(BM_MapFrameWhole)->Unit(benchmark::kMillisecond);

void BM_MapFrameZoomedIn(benchmark::State& state) {
  Frames(state, 8, 1);
}
BENCHMARK(BM_MapFrameZoomedIn)->Unit(benchmark::kMillisecond);

void BM_MapFrameZooming(benchmark::State& state) {
  Frames(state, 2, 1.2);
}
BENCHMARK(BM_MapFrameZooming)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sorvela

int main(int argc, char** argv) {
  // Offscreen, with a cache of its own, so that no layout is read from an earlier run.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  char cache[] = "/tmp/sorvela-map-bench-XXXXXX";
  if (mkdtemp(cache) != nullptr) {
    setenv("XDG_CACHE_HOME", cache, 1);
  }
  QApplication app(argc, argv);
  sorvela::SetUpApplication(app);
  sorvela::UseMapLayoutCommand({QStringLiteral(SORVELA_MAP_LAYOUT_PROGRAM)});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(cache);
  return 0;
}
