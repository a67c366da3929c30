// The layout job as text: a header, one letter per place, one edge a line, an end mark.
#include "map/layout_job.h"

#include <charconv>
#include <limits>

namespace sorvela {
namespace {

constexpr std::string_view kJobHeader = "sorvela-map-job 2";
constexpr std::string_view kJobEnd = "end\n";
constexpr char kTransferPointLetter = 't';
constexpr char kLandmarkLetter = 'l';
constexpr char kOtherPlaceLetter = 'p';

// Reads one unsigned number and the separator after it.
template <typename Number>
bool ReadNumber(std::string_view& text, Number& value, char separator, int base = 10) {
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (failed != std::errc() || end == text.data() + text.size() || *end != separator) {
    return false;
  }
  text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
  return true;
}

bool ReadWord(std::string_view& text, std::string_view word, char separator) {
  if (text.size() <= word.size() || text.substr(0, word.size()) != word ||
      text[word.size()] != separator) {
    return false;
  }
  text.remove_prefix(word.size() + 1);
  return true;
}

std::optional<MapStyle> ReadStyle(std::string_view& text) {
  for (const MapStyle style : {MapStyle::kSchematic, MapStyle::kForce}) {
    if (ReadWord(text, StyleName(style), ' ')) {
      return style;
    }
  }
  return std::nullopt;
}

char LetterOf(MapPlace::Kind kind) {
  switch (kind) {
    case MapPlace::Kind::kTransferPoint:
      return kTransferPointLetter;
    case MapPlace::Kind::kLandmark:
      return kLandmarkLetter;
    case MapPlace::Kind::kStation:
      break;
  }
  return kOtherPlaceLetter;
}

std::optional<LayoutEngine> ReadEngine(std::string_view& text) {
  for (const LayoutEngine engine : {LayoutEngine::kNeato, LayoutEngine::kSfdp}) {
    if (ReadWord(text, EngineName(engine), ' ')) {
      return engine;
    }
  }
  return std::nullopt;
}

bool ReadPlaces(std::string_view& text, std::size_t count, NetworkGraph& graph) {
  if (text.size() <= count || text[count] != '\n') {
    return false;
  }
  graph.places.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (text[i] == kTransferPointLetter) {
      graph.places[i].kind = MapPlace::Kind::kTransferPoint;
    } else if (text[i] == kLandmarkLetter) {
      graph.places[i].kind = MapPlace::Kind::kLandmark;
    } else if (text[i] != kOtherPlaceLetter) {
      return false;
    }
  }
  text.remove_prefix(count + 1);
  return true;
}

bool ReadEdges(std::string_view& text, std::size_t count, NetworkGraph& graph) {
  const std::size_t places = graph.places.size();
  // Two numbers and two separators at least: a count beyond that is a lie, not a reserve.
  if (count > text.size() / 4) {
    return false;
  }
  graph.edges.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t a = 0;
    std::size_t b = 0;
    if (!ReadNumber(text, a, ' ') || !ReadNumber(text, b, '\n') || a >= places || b >= places) {
      return false;
    }
    graph.edges.emplace_back(static_cast<int>(a), static_cast<int>(b));
  }
  return true;
}

}  // namespace

std::string FormatLayoutJob(uint64_t key, const NetworkGraph& graph, MapStyle style,
                            LayoutEngine engine) {
  std::string text(kJobHeader);
  char hex[17] = {};
  std::to_chars(hex, hex + 16, key, 16);
  text += ' ';
  text += hex;
  text += ' ';
  text += StyleName(style);
  text += ' ';
  text += EngineName(engine);
  text += ' ' + std::to_string(graph.places.size()) + ' ' + std::to_string(graph.edges.size());
  text += '\n';
  for (const MapPlace& place : graph.places) {
    text += LetterOf(place.kind);
  }
  text += '\n';
  for (const auto& [a, b] : graph.edges) {
    text += std::to_string(a) + ' ' + std::to_string(b) + '\n';
  }
  text += kJobEnd;
  return text;
}

std::optional<LayoutJob> ParseLayoutJob(std::string_view text) {
  LayoutJob job;
  std::size_t placeCount = 0;
  std::size_t edgeCount = 0;
  if (!ReadWord(text, kJobHeader, ' ') || !ReadNumber(text, job.key, ' ', 16)) {
    return std::nullopt;
  }
  const std::optional<MapStyle> style = ReadStyle(text);
  const std::optional<LayoutEngine> engine = style ? ReadEngine(text) : std::nullopt;
  // Places are numbered by int in the graph.
  if (!engine || !ReadNumber(text, placeCount, ' ') || !ReadNumber(text, edgeCount, '\n') ||
      placeCount > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return std::nullopt;
  }
  job.style = *style;
  job.engine = *engine;
  if (!ReadPlaces(text, placeCount, job.graph) || !ReadEdges(text, edgeCount, job.graph) ||
      text != kJobEnd) {
    return std::nullopt;
  }
  return job;
}

}  // namespace sorvela
