// The place-name search over a full network, beside a bare loop of find over the same names and
// a find over all the names kept end to end in one buffer; the route search window's names.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/endpoints.h"
#include "core/network/network_tables.h"
#include "core/pickers/place_resolver.h"
#include "core/pickers/place_search.h"

namespace sorvela {
namespace {

// Common characters of station names. 鶴 is kept out of the pool and put into a few names,
// so the one-character search runs through every name and still lists fewer than 200 hits.
constexpr std::array<std::string_view, 48> kPool = {
    "東", "西", "南", "北", "新", "大", "小", "中", "上", "下", "山", "川", "田", "野", "原", "島",
    "橋", "本", "町", "台", "谷", "宮", "前", "駅", "森", "松", "竹", "梅", "桜", "高", "浜", "港",
    "寺", "坂", "岡", "沢", "池", "井", "口", "丘", "里", "城", "関", "戸", "崎", "瀬", "塚", "江",
};
constexpr std::string_view kRare = "鶴";

struct Texts {
  std::string_view label;
  std::string_view text;
};
// The second text starts with a common character but never occurs whole.
constexpr std::array<Texts, 2> kTexts = {{{"one character", "鶴"}, {"matching nothing", "田ﾝ"}}};

std::string MakeName(uint32_t& seed, bool rare) {
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 16;
  };
  const uint32_t length = 2 + next() % 3;
  std::string name;
  for (uint32_t k = 0; k < length; ++k) {
    name += kPool[next() % kPool.size()];
  }
  if (rare) {
    name.insert(name.size() / 2, kRare);
  }
  return name;
}

const Network& FullNetwork() {
  static const std::unique_ptr<Network> network = [] {
    auto built = std::make_unique<Network>();
    uint32_t seed = 12345;
    int made = 0;
    for (int16_t i = 1; i <= kMaxLines; ++i) {
      LineRecord& line = built->Lines[static_cast<std::size_t>(i)];
      line.OperatorName = "私鉄" + std::to_string(i);
      line.LineName = "本線";
      for (int16_t j = 1; j <= kMaxStations; ++j) {
        line.StationName[static_cast<std::size_t>(j)] = MakeName(seed, ++made % 700 == 0);
      }
      line.StationCount = kMaxStations;
    }
    built->LineCount = kMaxLines;
    for (int16_t i = 1; i <= kMaxLandmarks; ++i) {
      LandmarkRecord& landmark = built->Landmarks[static_cast<std::size_t>(i)];
      landmark.LandmarkName = MakeName(seed, i % 20 == 0) + "公園";
      landmark.AccessCount = 1;
      landmark.AccessLineIndex[1] = i;
      landmark.AccessStationIndex[1] = 1;
    }
    built->LandmarkCount = kMaxLandmarks;
    return built;
  }();
  return *network;
}

void BM_SearchPlaceNames(benchmark::State& state) {
  const Network& network = FullNetwork();
  const Texts& texts = kTexts[static_cast<std::size_t>(state.range(0))];
  auto places = std::make_unique<PlaceHitTable>();
  const OverflowReporter ignore = [](int16_t) {};
  std::size_t rows = 0;
  for (auto _ : state) {
    const PlaceSearchOutcome outcome =
        SearchPlaceNames(*places, network, texts.text, ignore, TextLength::kShown);
    rows = outcome.rows.size();
    benchmark::DoNotOptimize(outcome);
  }
  state.SetLabel(std::string(texts.label) + ", " + std::to_string(rows) + " rows");
}

// The floor: the same names and the same find, counting matches and nothing more.
void BM_FindFloor(benchmark::State& state) {
  const Network& network = FullNetwork();
  const Texts& texts = kTexts[static_cast<std::size_t>(state.range(0))];
  int matches = 0;
  for (auto _ : state) {
    matches = 0;
    for (int16_t i = 1; i <= network.LineCount; ++i) {
      const LineRecord& line = network.Lines[static_cast<std::size_t>(i)];
      for (int16_t j = 1; j <= line.StationCount; ++j) {
        const std::string_view name = line.StationName[static_cast<std::size_t>(j)];
        matches += name.find(texts.text) != std::string_view::npos ? 1 : 0;
      }
    }
    for (int16_t i = 1; i <= network.LandmarkCount; ++i) {
      const std::string_view name = network.Landmarks[static_cast<std::size_t>(i)].LandmarkName;
      matches += name.find(texts.text) != std::string_view::npos ? 1 : 0;
    }
    benchmark::DoNotOptimize(matches);
  }
  state.SetLabel(std::string(texts.label) + ", " + std::to_string(matches) + " matches");
}

// The floor of one scan: every name, in search order, each followed by a NUL that no name
// holds, searched with one find after another; a match moves on to the next name.
void BM_ContiguousFindFloor(benchmark::State& state) {
  const Network& network = FullNetwork();
  const Texts& texts = kTexts[static_cast<std::size_t>(state.range(0))];
  std::string names;
  for (int16_t i = 1; i <= network.LineCount; ++i) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(i)];
    for (int16_t j = 1; j <= line.StationCount; ++j) {
      names += line.StationName[static_cast<std::size_t>(j)];
      names += '\0';
    }
  }
  for (int16_t i = 1; i <= network.LandmarkCount; ++i) {
    names += network.Landmarks[static_cast<std::size_t>(i)].LandmarkName;
    names += '\0';
  }
  const std::string_view all(names);
  int matches = 0;
  for (auto _ : state) {
    matches = 0;
    for (std::size_t at = all.find(texts.text); at != std::string_view::npos;
         at = all.find(texts.text, at)) {
      ++matches;
      at = all.find('\0', at) + 1;
    }
    benchmark::DoNotOptimize(matches);
  }
  state.SetLabel(std::string(texts.label) + ", " + std::to_string(matches) + " matches");
}

// The route search window's names: made once for each loaded set, and matched
// on every key typed (width folded, prefixes first), beside the bare finds above.
void BM_MakePlaceNameIndex(benchmark::State& state) {
  const Network& network = FullNetwork();
  std::size_t names = 0;
  for (auto _ : state) {
    const PlaceNameIndex index = MakePlaceNameIndex(network);
    names = index.size();
    benchmark::DoNotOptimize(index);
  }
  state.SetLabel(std::to_string(names) + " names");
}

void BM_CompletePlaceNames(benchmark::State& state) {
  const PlaceNameIndex index = MakePlaceNameIndex(FullNetwork());
  const Texts& texts = kTexts[static_cast<std::size_t>(state.range(0))];
  std::size_t offered = 0;
  for (auto _ : state) {
    const std::vector<std::string> names = CompletePlaceNames(index, texts.text, 50);
    offered = names.size();
    benchmark::DoNotOptimize(names);
  }
  state.SetLabel(std::string(texts.label) + ", " + std::to_string(offered) + " offered");
}

BENCHMARK(BM_SearchPlaceNames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakePlaceNameIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompletePlaceNames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContiguousFindFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sorvela
