// Peak memory of loading a 60 MB line file, against the size of the file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/network/data_loading.h"
#include "platform/data_files.h"

namespace sorvela {
namespace {

constexpr std::size_t kFileBytes = std::size_t{60} << 20;

// This process's resident memory now and at its peak, in bytes, from /proc/self/status.
std::int64_t StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) {
      return std::stoll(line.substr(std::string(field).size())) * 1024;
    }
  }
  return -1;
}

// Starts the peak anew at what is resident now; false where the kernel cannot.
bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

// A line file of about kFileBytes in code page 932 in a directory of its own, with a transfer and
// a landmark file beside it.
class BigLineFile {
 public:
  // `stationBytes`: the code page 932 bytes of each station name (kanji, two bytes each); the
  // file holds as many lines of 500 stations as it takes to reach the size, most of them
  // beyond the table's 200 when the names are short.
  explicit BigLineFile(std::size_t stationBytes) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "sorvela-bench-XXXXXX").string();
    directory_ = mkdtemp(pattern.data());
    std::string name;
    while (name.size() < stationBytes) {
      name += "\x89\x77";  // 駅
    }
    std::ofstream lines(directory_ / "NUVA.EKI", std::ios::binary);
    std::size_t written = 0;
    for (int line = 1; written < kFileBytes; ++line) {
      std::string record = "\x8E\xD0,\x90\xFC" + std::to_string(line);  // 社,線N
      for (int station = 1; station <= 500 && written + record.size() < kFileBytes; ++station) {
        record += "," + name;
      }
      record += ",/\r\n";
      lines << record;
      written += record.size();
    }
    size_ = written;
    std::ofstream(directory_ / "NUVA.CHG", std::ios::binary) << "";
    std::ofstream(directory_ / "NUVA.LND", std::ios::binary) << "";
  }
  ~BigLineFile() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  BigLineFile(const BigLineFile&) = delete;
  BigLineFile& operator=(const BigLineFile&) = delete;

  const std::filesystem::path& Directory() const { return directory_; }
  std::size_t Size() const { return size_; }

 private:
  std::filesystem::path directory_;
  std::size_t size_ = 0;
};

// Peak resident memory while loading, above what was resident before (the empty tables
// included), as a multiple of the file: `peak_per_file_byte`.
void LoadPeakMemory(benchmark::State& state, std::size_t stationBytes) {
  const BigLineFile file(stationBytes);
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto network = std::make_unique<Network>();
    if (!ResetPeak()) {
      state.SkipWithError("no /proc/self/clear_refs to reset the peak with");
      break;
    }
    const std::int64_t before = StatusBytes("VmRSS:");
    state.ResumeTiming();
    const LoadOutcome result =
        LoadFileSet(*network, DirectoryFiles(file.Directory()), "NUVA.EKI", {});
    state.PauseTiming();
    const std::int64_t peak = StatusBytes("VmHWM:");
    benchmark::DoNotOptimize(result);
    worst = std::max(worst, static_cast<double>(peak - before));
    network.reset();
    state.ResumeTiming();
  }
  state.counters["file_bytes"] = static_cast<double>(file.Size());
  state.counters["peak_bytes"] = worst;
  state.counters["peak_per_file_byte"] = worst / static_cast<double>(file.Size());
}

// Short names: the reading stops at the 201st line, so the memory is the file and its text.
void BM_LoadPeakMemory_RecordsBeyondTheTables(benchmark::State& state) {
  LoadPeakMemory(state, 8);
}
BENCHMARK(BM_LoadPeakMemory_RecordsBeyondTheTables)->Unit(benchmark::kMillisecond)->Iterations(3);

// Names so long that 200 lines of 500 stations make 60 MB: every name is stored as well.
void BM_LoadPeakMemory_LongNamesThatFit(benchmark::State& state) {
  LoadPeakMemory(state, kFileBytes / (200 * 500));
}
BENCHMARK(BM_LoadPeakMemory_LongNamesThatFit)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sorvela
