// Fuzz target: any bytes as what the map's layout child reads (a layout job) and as what the
// program reads back from it or from the cache (a layout entry). Each is refused or read whole:
// a job's edges join places it has and it is read back as written; an entry's points are finite
// and in range, and written again it gives the same bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "map/layout_cache.h"
#include "map/layout_job.h"

namespace {

using namespace sorvela;
using sorvela::fuzz::Require;

constexpr uint64_t kKey = 0x5eed;

void CheckJob(std::string_view bytes) {
  const std::optional<LayoutJob> job = ParseLayoutJob(bytes);
  if (!job) {
    return;
  }
  for (const auto& [a, b] : job->graph.edges) {
    Require(a >= 0 && b >= 0 && static_cast<std::size_t>(a) < job->graph.places.size() &&
                static_cast<std::size_t>(b) < job->graph.places.size(),
            "a job's edge to no place");
  }
  // Numbers may be spelled otherwise (leading zeros, hex in capitals); the job itself comes back.
  const std::optional<LayoutJob> again =
      ParseLayoutJob(FormatLayoutJob(job->key, job->graph, job->style, job->engine));
  Require(again && again->key == job->key && again->style == job->style &&
              again->engine == job->engine && again->graph.edges == job->graph.edges &&
              again->graph.places.size() == job->graph.places.size(),
          "a job written is not read back");
  for (std::size_t i = 0; i < job->graph.places.size(); ++i) {
    Require(again->graph.places[i].kind == job->graph.places[i].kind, "a place of another kind");
  }
}

// The first byte chooses the counts the entry is read for; the rest follows a sound header.
void CheckEntry(std::string_view bytes) {
  if (bytes.empty()) {
    return;
  }
  const auto choice = static_cast<unsigned char>(bytes.front());
  const std::size_t places = choice % 8;
  const std::size_t bentEdges = (choice / 8) % 4;
  const std::string sound = FormatLayout(
      kKey, {std::vector<MapPoint>(places), std::vector<std::vector<MapPoint>>(bentEdges)});
  const std::string content = sound.substr(0, sound.find('\n') + 1) + std::string(bytes.substr(1));
  const std::optional<LaidOutPlaces> read = ParseLayout(content, kKey, places, bentEdges);
  if (!read) {
    return;
  }
  Require(read->placeAt.size() == places && read->bendsAlong.size() == bentEdges,
          "an entry read with other counts");
  const double most = MostLayoutCoordinate(places);
  auto inRange = [most](MapPoint at) {
    return std::isfinite(at.x) && std::isfinite(at.y) && std::abs(at.x) <= most &&
           std::abs(at.y) <= most;
  };
  for (const MapPoint& at : read->placeAt) {
    Require(inRange(at), "a place out of range");
  }
  for (const std::vector<MapPoint>& bends : read->bendsAlong) {
    for (const MapPoint& at : bends) {
      Require(inRange(at), "a corner out of range");
    }
  }
  Require(FormatLayout(kKey, *read) == content, "an entry read is not the entry written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckJob(bytes);
  CheckEntry(bytes);
  return 0;
}
