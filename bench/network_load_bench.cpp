// Loading a full-capacity file set, beside its floors: decoding the same bytes, once with the
// program's decoder and once with iconv, and copying them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/cp932_decoder.h"
#include "core/network/cross_reference.h"
#include "core/network/data_loading.h"
#include "cp932_text.h"
#include "platform/data_files.h"
#include "support/full_set_names.h"

namespace sorvela {
namespace {

using testing::full_set::LineName;
using testing::full_set::Operator;
using testing::full_set::StationName;

std::string Stop(int line, int station) {
  return Operator(line) + "," + LineName(line) + "," + StationName(line, station);
}

// 200 lines of 500 stations, 300 transfer points of 10 branches, 200 landmarks of 10 stations,
// every branch and access station naming a station that exists; written once to a temp dir.
struct FullSet {
  std::filesystem::path directory;
  std::array<std::string, 3> bytes;  // line, transfer and landmark file

  FullSet() {
    std::string lines;
    for (int l = 1; l <= kMaxLines; ++l) {
      lines += Operator(l) + "," + LineName(l);
      for (int s = 1; s <= kMaxStations; ++s) {
        lines += "," + StationName(l, s);
      }
      lines += l % 10 == 0 ? ",//\r\n" : ",/\r\n";
    }
    std::string points;
    for (int p = 1; p <= kMaxXferPoints; ++p) {
      for (int b = 1; b <= kMaxBranches; ++b) {
        points += Stop((p * 7 + b * 13) % kMaxLines + 1, (p * 3 + b) % kMaxStations + 1);
        points += b < kMaxBranches ? ",+," : ",/\r\n";
      }
    }
    std::string landmarks;
    for (int i = 1; i <= kMaxLandmarks; ++i) {
      landmarks += "名所" + std::to_string(i);
      for (int a = 1; a <= kMaxAccess; ++a) {
        landmarks += "," + Stop((i * 11 + a * 17) % kMaxLines + 1, (i + a * 29) % kMaxStations + 1);
        landmarks += a < kMaxAccess ? ",+" : ",/\r\n";
      }
    }
    bytes = {bench::EncodeCp932(lines), bench::EncodeCp932(points), bench::EncodeCp932(landmarks)};

    std::string pattern =
        (std::filesystem::temp_directory_path() / "sorvela-bench-XXXXXX").string();
    directory = mkdtemp(pattern.data());
    const std::array<const char*, 3> names = {"NUVA.EKI", "NUVA.CHG", "NUVA.LND"};
    for (std::size_t f = 0; f < names.size(); ++f) {
      std::ofstream(directory / names[f], std::ios::binary) << bytes[f];
    }
  }
  ~FullSet() {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
  FullSet(const FullSet&) = delete;
  FullSet& operator=(const FullSet&) = delete;

  int64_t TotalBytes() const {
    return static_cast<int64_t>(bytes[0].size() + bytes[1].size() + bytes[2].size());
  }
};

const FullSet& Set() {
  static const FullSet set;
  return set;
}

void NoMessage(int16_t /*code*/) {}

double Min(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

void BM_DecodeOnly(benchmark::State& state) {
  const FullSet& set = Set();
  for (auto _ : state) {
    for (const std::string& file : set.bytes) {
      benchmark::DoNotOptimize(DecodeCp932(file));
    }
  }
  state.SetBytesProcessed(state.iterations() * set.TotalBytes());
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Min);

// The same bytes through iconv alone, into a buffer of the largest size they can need.
void BM_DecodeIconv(benchmark::State& state) {
  const FullSet& set = Set();
  iconv_t cd = iconv_open("UTF-8", "CP932");
  std::string out;
  for (auto _ : state) {
    for (const std::string& file : set.bytes) {
      out.resize(file.size() * 3);
      char* in = const_cast<char*>(file.data());
      std::size_t inLeft = file.size();
      char* outPtr = out.data();
      std::size_t outLeft = out.size();
      iconv(cd, &in, &inLeft, &outPtr, &outLeft);
      benchmark::DoNotOptimize(out.data());
    }
  }
  iconv_close(cd);
  state.SetBytesProcessed(state.iterations() * set.TotalBytes());
}
BENCHMARK(BM_DecodeIconv)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Min);

// The floor of every reading: a copy of the input bytes.
void BM_MemcpyInput(benchmark::State& state) {
  const FullSet& set = Set();
  std::string out;
  for (auto _ : state) {
    for (const std::string& file : set.bytes) {
      out.resize(file.size());
      std::memcpy(out.data(), file.data(), file.size());
      benchmark::DoNotOptimize(out.data());
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(state.iterations() * set.TotalBytes());
}
BENCHMARK(BM_MemcpyInput)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Min);

// A full load from `files` into empty tables, checked to have loaded and linked the whole set.
void MeasureLoad(benchmark::State& state, const DataFileSource& files) {
  for (auto _ : state) {
    state.PauseTiming();
    auto network = std::make_unique<Network>();
    state.ResumeTiming();
    LoadFileSet(*network, files, kDefaultLineFileName, NoMessage);
    state.PauseTiming();
    if (network->LandmarkCount != kMaxLandmarks ||
        network->Landmarks[kMaxLandmarks].AccessLineIndex[kMaxAccess] == 0) {
      state.SkipWithError("the full set did not load and link");
    }
    network.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * Set().TotalBytes());
}

// The start-up load as the program runs it, into empty tables: find and read the files, decode,
// store every field, link.
void BM_StartupLoad(benchmark::State& state) {
  MeasureLoad(state, DirectoryFiles(Set().directory));
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Min);

// The same load from the bytes in memory: decode, store every field, link.
void BM_LoadFromBytes(benchmark::State& state) {
  const FullSet& set = Set();
  MeasureLoad(state, InMemoryFiles{{"NUVA.EKI", set.bytes[0]},
                                   {"NUVA.CHG", set.bytes[1]},
                                   {"NUVA.LND", set.bytes[2]}});
}
BENCHMARK(BM_LoadFromBytes)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Min);

// The two linking passes alone, over the loaded set, through one index as the load links (the
// links they write are the same each time).
void BM_LinkOnly(benchmark::State& state) {
  const FullSet& set = Set();
  auto network = std::make_unique<Network>();
  LoadFileSet(*network, DirectoryFiles(set.directory), kDefaultLineFileName, NoMessage);
  for (auto _ : state) {
    StationIndex stations(*network);
    LinkTransferPoints(*network, stations);
    LinkLandmarks(*network, stations);
  }
}
BENCHMARK(BM_LinkOnly)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Min);

}  // namespace
}  // namespace sorvela
