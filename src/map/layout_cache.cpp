// The content of a cached layout: its key, writing the positions, reading them back.
#include "map/layout_cache.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

namespace sorvela {
namespace {

// Raised whenever the layout of the same graph would come out otherwise.
constexpr std::string_view kLayoutVersion = "sorvela-map-layout 2";

// A 64-bit FNV-1a hash fed piece by piece: each byte is xored in, then the hash is multiplied,
// wrapping on overflow. The result depends on the order of the pieces, and a change to these steps
// gives other keys, so layouts cached before would no longer be found.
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
  // Numbers go in as decimal text, which makes the digest independent of integer width and byte
  // order.
  void Add(int number) { Add(std::to_string(number)); }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ULL;
};

std::string Header(uint64_t key, std::size_t placeCount, std::size_t bentEdgeCount) {
  return std::string(kLayoutVersion) + " " + LayoutFileName(key) + " " +
         std::to_string(placeCount) + " " + std::to_string(bentEdgeCount) + "\n";
}

// Little-endian whatever the machine, so that a copied cache still reads.
void PutWord(std::string& content, uint32_t bits) {
  for (int shift = 0; shift < 32; shift += 8) {
    content.push_back(static_cast<char>((bits >> shift) & 0xFFU));
  }
}

void PutPoint(std::string& content, MapPoint at) {
  PutWord(content, std::bit_cast<uint32_t>(static_cast<float>(at.x)));
  PutWord(content, std::bit_cast<uint32_t>(static_cast<float>(at.y)));
}

// Reads what FormatLayout wrote, word by word, each point checked against the layout's reach.
class LayoutReader {
 public:
  LayoutReader(std::string_view content, double most) : content_(content), most_(most) {}

  bool Word(uint32_t& bits) {
    if (content_.size() < 4) {
      return false;
    }
    bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      bits |= static_cast<uint32_t>(static_cast<unsigned char>(content_[i])) << (8 * i);
    }
    content_.remove_prefix(4);
    return true;
  }
  bool Point(MapPoint& at) { return Coordinate(at.x) && Coordinate(at.y); }
  // Whether `count` points could still follow: a count beyond the bytes left is a lie.
  bool Holds(std::size_t count) const { return count <= content_.size() / 8; }
  bool AtEnd() const { return content_.empty(); }

 private:
  bool Coordinate(double& value) {
    uint32_t bits = 0;
    if (!Word(bits)) {
      return false;
    }
    value = static_cast<double>(std::bit_cast<float>(bits));
    return std::isfinite(value) && std::abs(value) <= most_;
  }

  std::string_view content_;
  double most_;
};

}  // namespace

uint64_t LayoutKey(const Network& network, std::string_view operatorName, MapStyle style,
                   LayoutEngine engine) {
  Digest digest;
  digest.Add(kLayoutVersion);
  digest.Add(StyleName(style));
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
  // Sixteen hex digits hold any 64-bit key. The extra zero byte ends the string, as to_chars
  // writes no terminator. Key 0x1f gives "1f", padded below with fourteen zeros.
  char hex[17] = {};
  std::to_chars(hex, hex + 16, key, 16);
  std::string digits(hex);
  return "map-" + std::string(16 - digits.size(), '0') + digits + ".layout";
}

std::string FormatLayout(uint64_t key, const LaidOutPlaces& laidOut) {
  std::string content = Header(key, laidOut.placeAt.size(), laidOut.bendsAlong.size());
  for (const MapPoint& at : laidOut.placeAt) {
    PutPoint(content, at);
  }
  for (const std::vector<MapPoint>& bends : laidOut.bendsAlong) {
    PutWord(content, static_cast<uint32_t>(bends.size()));
    for (const MapPoint& at : bends) {
      PutPoint(content, at);
    }
  }
  return content;
}

double MostLayoutCoordinate(std::size_t placeCount) {
  constexpr double kRoomOfAPlace = 4 * 72;  // points: four inches, several edges' length
  return kRoomOfAPlace * (static_cast<double>(placeCount) + 1);
}

std::optional<LaidOutPlaces> ParseLayout(std::string_view content, uint64_t key,
                                         std::size_t placeCount, std::size_t bentEdgeCount) {
  const std::string header = Header(key, placeCount, bentEdgeCount);
  if (content.substr(0, header.size()) != header) {
    return std::nullopt;
  }
  content.remove_prefix(header.size());
  LayoutReader reader(content, MostLayoutCoordinate(placeCount));
  if (!reader.Holds(placeCount)) {
    return std::nullopt;
  }
  LaidOutPlaces laidOut;
  laidOut.placeAt.resize(placeCount);
  for (MapPoint& at : laidOut.placeAt) {
    if (!reader.Point(at)) {
      return std::nullopt;
    }
  }
  laidOut.bendsAlong.resize(bentEdgeCount);
  for (std::vector<MapPoint>& bends : laidOut.bendsAlong) {
    uint32_t count = 0;
    if (!reader.Word(count) || !reader.Holds(count)) {
      return std::nullopt;
    }
    bends.resize(count);
    for (MapPoint& at : bends) {
      if (!reader.Point(at)) {
        return std::nullopt;
      }
    }
  }
  if (!reader.AtEnd()) {
    return std::nullopt;
  }
  return laidOut;
}

}  // namespace sorvela
