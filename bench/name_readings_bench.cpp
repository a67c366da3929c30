// Names by their readings: a load with the set's reading file beside a load that makes the
// readings with MeCab and ICU, and completion and resolving over the readings, on a full set
// (200 lines of 500 stations) and on a 2000-station set (40 lines of 50).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/network/data_loading.h"
#include "core/network/name_readings.h"
#include "core/pickers/place_name_index.h"
#include "core/pickers/place_resolver.h"
#include "cp932_text.h"
#include "import/name_reading_maker.h"
#include "support/full_set_names.h"

namespace sorvela {
namespace {

// The line file of `lines` lines of `stations` stations, and its reading file as MeCab makes it.
struct ReadSet {
  InMemoryFiles bare;
  InMemoryFiles read;
  std::string readings;

  ReadSet(int lines, int stations) {
    using namespace testing::full_set;
    std::string eki;
    for (int l = 1; l <= lines; ++l) {
      eki += Operator(l) + "," + LineName(l);
      for (int s = 1; s <= stations; ++s) {
        eki += "," + StationName(l, s);
      }
      eki += ",/\r\n";
    }
    bare = InMemoryFiles{{"NUVA.EKI", bench::EncodeCp932(eki)}, {"NUVA.CHG", ""}, {"NUVA.LND", ""}};
    auto network = std::make_unique<Network>();
    LoadFileSet(*network, bare, "NUVA.EKI", {});
    std::string error;
    const std::unique_ptr<ReadingMaker> maker = ReadingMaker::Open(error);
    readings = FormatNameReadings(MakeNameReadings(*network, {}, maker.get()));
    read = bare;
    read.Set("NUVA.RDG", readings);
  }
};

const ReadSet& SetOf(int64_t size) {
  static const ReadSet full(200, 500);
  static const ReadSet small(40, 50);
  return size == 0 ? full : small;
}

void SizeArgs(benchmark::internal::Benchmark* b) {
  b->ArgName("set")->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);
}

void Load(benchmark::State& state, const DataFileSource& files, bool makeReadings) {
  for (auto _ : state) {
    state.PauseTiming();
    auto network = std::make_unique<Network>();
    state.ResumeTiming();
    LoadFileSet(*network, files, "NUVA.EKI", {});
    if (makeReadings) {
      std::string error;
      const std::unique_ptr<ReadingMaker> maker = ReadingMaker::Open(error);
      network->nameReadings.readings = MakeNameReadings(*network, {}, maker.get());
    }
    benchmark::DoNotOptimize(network->nameReadings.readings.data());
    state.PauseTiming();
    network.reset();
    state.ResumeTiming();
  }
}

// The floor: the set without readings.
void BM_LoadWithoutReadings(benchmark::State& state) {
  Load(state, SetOf(state.range(0)).bare, false);
}
BENCHMARK(BM_LoadWithoutReadings)->Apply(SizeArgs);

// The readings read from the file an import or the build wrote.
void BM_LoadWithReadingFile(benchmark::State& state) {
  const ReadSet& set = SetOf(state.range(0));
  Load(state, set.read, false);
  state.counters["file_kB"] = static_cast<double>(set.readings.size()) / 1000;
}
BENCHMARK(BM_LoadWithReadingFile)->Apply(SizeArgs);

// The readings made at each load instead: MeCab's dictionary and ICU's transliterator opened,
// every name read.
void BM_LoadMakingReadings(benchmark::State& state) {
  Load(state, SetOf(state.range(0)).bare, true);
}
BENCHMARK(BM_LoadMakingReadings)->Apply(SizeArgs);

// The completer's names, once for a set, with the readings.
void BM_NameIndexWithReadings(benchmark::State& state) {
  auto network = std::make_unique<Network>();
  LoadFileSet(*network, SetOf(state.range(0)).read, "NUVA.EKI", {});
  for (auto _ : state) {
    benchmark::DoNotOptimize(MakePlaceNameIndex(*network).readings.data());
  }
}
BENCHMARK(BM_NameIndexWithReadings)->Apply(SizeArgs);

void BM_NameIndexWithoutReadings(benchmark::State& state) {
  auto network = std::make_unique<Network>();
  LoadFileSet(*network, SetOf(state.range(0)).bare, "NUVA.EKI", {});
  for (auto _ : state) {
    benchmark::DoNotOptimize(MakePlaceNameIndex(*network).folded.data());
  }
}
BENCHMARK(BM_NameIndexWithoutReadings)->Apply(SizeArgs);

// One key typed: a kana that begins many readings, then romaji.
void BM_CompleteByReading(benchmark::State& state) {
  auto network = std::make_unique<Network>();
  LoadFileSet(*network, SetOf(0).read, "NUVA.EKI", {});
  const PlaceNameIndex index = MakePlaceNameIndex(*network);
  const char* typed = state.range(0) == 0 ? "ひがし" : "higashi";
  for (auto _ : state) {
    benchmark::DoNotOptimize(CompletePlaceNames(index, typed, 20));
  }
}
BENCHMARK(BM_CompleteByReading)->ArgName("romaji")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A name typed in romaji resolved, as sorvela-cli route resolves each end.
void BM_ResolveByReading(benchmark::State& state) {
  auto network = std::make_unique<Network>();
  LoadFileSet(*network, SetOf(state.range(0)).read, "NUVA.EKI", {});
  const std::string typed = network->nameReadings.readings.back().romaji;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ResolvePlaceName(*network, typed));
  }
}
BENCHMARK(BM_ResolveByReading)->Apply(SizeArgs);

}  // namespace
}  // namespace sorvela
