// The content of a cached layout: its key, writing the positions, reading them back.
#include "map/layout_cache.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace sorvela {
namespace {

// Raised whenever the layout of the same graph would come out otherwise.
constexpr std::string_view kLayoutVersion = "sorvela-map-layout 1";

class Digest {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= 1099511628211ULL;
    }
    // A separator, so that ("ab", "c") and ("a", "bc") differ.
    hash_ ^= 0xFFU;
    hash_ *= 1099511628211ULL;
  }
  void Add(int number) { Add(std::to_string(number)); }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ULL;
};

std::string Header(uint64_t key, std::size_t count) {
  return std::string(kLayoutVersion) + " " + LayoutFileName(key) + " " + std::to_string(count) +
         "\n";
}

}  // namespace

uint64_t LayoutKey(const Network& network, std::string_view operatorName, LayoutEngine engine) {
  Digest digest;
  digest.Add(kLayoutVersion);
  digest.Add(EngineName(engine));
  digest.Add(operatorName);
  const int16_t lineCount = std::clamp<int16_t>(network.LineCount, 0, kMaxLines);
  digest.Add(lineCount);
  for (int16_t l = 1; l <= lineCount; ++l) {
    const LineRecord& line = network.Lines[l];
    digest.Add(line.OperatorName);
    digest.Add(line.LineName);
    digest.Add(line.IsLoop);
    const int16_t count = std::clamp<int16_t>(line.StationCount, 0, kMaxStations);
    digest.Add(count);
    for (int16_t s = 1; s <= count; ++s) {
      digest.Add(line.StationName[s].view());
      digest.Add(line.XferPoint[s]);
    }
  }
  const int16_t landmarkCount = std::clamp<int16_t>(network.LandmarkCount, 0, kMaxLandmarks);
  digest.Add(landmarkCount);
  for (int16_t m = 1; m <= landmarkCount; ++m) {
    const LandmarkRecord& landmark = network.Landmarks[m];
    digest.Add(landmark.LandmarkName);
    for (int16_t a = 1; a <= landmark.AccessCount && a <= kMaxAccess; ++a) {
      digest.Add(landmark.AccessLineIndex[a]);
      digest.Add(landmark.AccessStationIndex[a]);
    }
  }
  return digest.Value();
}

std::string LayoutFileName(uint64_t key) {
  char hex[17] = {};
  std::to_chars(hex, hex + 16, key, 16);
  std::string digits(hex);
  return "map-" + std::string(16 - digits.size(), '0') + digits + ".layout";
}

std::string FormatLayout(uint64_t key, const std::vector<MapPoint>& placeAt) {
  std::string content = Header(key, placeAt.size());
  for (const MapPoint& at : placeAt) {
    for (const double value : {at.x, at.y}) {
      // Little-endian whatever the machine, so that a copied cache still reads.
      const uint32_t bits = std::bit_cast<uint32_t>(static_cast<float>(value));
      for (int shift = 0; shift < 32; shift += 8) {
        content.push_back(static_cast<char>((bits >> shift) & 0xFFU));
      }
    }
  }
  return content;
}

double MostLayoutCoordinate(std::size_t placeCount) {
  constexpr double kRoomOfAPlace = 4 * 72;  // points: four inches, several edges' length
  return kRoomOfAPlace * (static_cast<double>(placeCount) + 1);
}

std::optional<std::vector<MapPoint>> ParseLayout(std::string_view content, uint64_t key,
                                                 std::size_t placeCount) {
  const std::string header = Header(key, placeCount);
  if (content.substr(0, header.size()) != header ||
      content.size() != header.size() + placeCount * 8) {
    return std::nullopt;
  }
  content.remove_prefix(header.size());
  auto next = [&content] {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
      bits |=
          static_cast<uint32_t>(static_cast<unsigned char>(content[static_cast<std::size_t>(i)]))
          << (8 * i);
    }
    content.remove_prefix(4);
    return static_cast<double>(std::bit_cast<float>(bits));
  };
  const double most = MostLayoutCoordinate(placeCount);
  auto withinRange = [most](double value) {
    return std::isfinite(value) && std::abs(value) <= most;
  };
  std::vector<MapPoint> placeAt(placeCount);
  for (MapPoint& at : placeAt) {
    at.x = next();
    at.y = next();
    if (!withinRange(at.x) || !withinRange(at.y)) {
      return std::nullopt;
    }
  }
  return placeAt;
}

}  // namespace sorvela
