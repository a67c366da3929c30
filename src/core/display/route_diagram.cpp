// The route diagram's model: segments, stations, changes and folds of the shown route.
#include "core/display/route_diagram.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace sorvela {
namespace {

// Builds a picture model of the route held in routePath: stops are grouped into one segment per
// line ridden, then coloured, marked and folded. BuildRouteDiagram first collects all the
// segments, because the later passes need a segment's neighbour or its full station list. Names
// are copied into the model, so the text helpers and the dot count work from it without the
// network. SetFolded is the later change to the model, and it uses the same CanFold rule as the
// build.
bool IsStopCount(int stopCount) {
  return stopCount >= 2 && stopCount <= kMaxRouteStops;
}

// The two end stations do not count: 7 stations have 5 in the middle and can fold, while 6 have 4
// and cannot.
bool CanFold(const DiagramSegment& segment) {
  return static_cast<int>(segment.stations.size()) - 2 > kMostUnfoldedMiddleStations;
}

std::string StationNameAt(const Network& network, const RouteStop& stop) {
  if (stop.Line < 1 || stop.Line > kMaxLines || stop.Station < 1 || stop.Station > kMaxStations) {
    return {};
  }
  return std::string(network.Lines[stop.Line].StationName[stop.Station].view());
}

}  // namespace

void KeepLinesApart(std::vector<DiagramSegment>& segments) {
  constexpr std::size_t kColours = std::size(kLinePalette);
  constexpr std::size_t kLooks = kColours * kLinePatternCount;
  std::vector<bool> taken(kLooks, false);
  std::vector<const DiagramSegment*> drawn;  // the first segment of each line so far
  for (DiagramSegment& segment : segments) {
    const auto same = std::find_if(drawn.begin(), drawn.end(), [&segment](const auto* earlier) {
      return earlier->operatorName == segment.operatorName && earlier->lineName == segment.lineName;
    });
    if (same != drawn.end()) {
      segment.colour = (*same)->colour;
      segment.pattern = (*same)->pattern;
      continue;
    }
    const auto own = static_cast<std::size_t>(
        std::find(std::begin(kLinePalette), std::end(kLinePalette), segment.colour) -
        std::begin(kLinePalette));
    for (std::size_t step = 0; step < kLooks; ++step) {
      const std::size_t look = (step / kColours) * kColours + (own + step) % kColours;
      if (!taken[look]) {
        taken[look] = true;
        segment.colour = kLinePalette[look % kColours];
        segment.pattern = static_cast<LinePattern>(look / kColours);
        break;
      }
    }
    drawn.push_back(&segment);
  }
}

int RouteDiagram::StationDotCount() const {
  int count = 0;
  for (const DiagramSegment& segment : segments) {
    count += static_cast<int>(segment.stations.size()) - segment.HiddenCount();
  }
  return count;
}

Rgb LineColour(std::string_view operatorName, std::string_view lineName) {
  // FNV-1a over both names: the same names give the same colour on any machine.
  uint32_t hash = 2166136261U;
  auto add = [&hash](std::string_view text) {
    for (const char c : text) {
      // Without the cast, bytes above 127 would be sign-extended where char is signed, and the
      // hash would differ between platforms.
      hash ^= static_cast<unsigned char>(c);
      hash *= 16777619U;
    }
  };
  add(operatorName);
  // The zero byte separates the names, so that "AB" with "C" is not hashed as the same bytes as
  // "A" with "BC". Its length is given because a plain "\0" would make an empty view.
  add(std::string_view("\0", 1));
  add(lineName);
  return kLinePalette[hash % std::size(kLinePalette)];
}

RouteDiagram BuildRouteDiagram(const Network& network, const Endpoints& endpoints,
                               const RoutePathTable& routePath, int16_t stopCount) {
  RouteDiagram diagram;
  if (!IsStopCount(stopCount)) {
    return diagram;
  }
  for (int i = 1; i <= stopCount; ++i) {
    const RouteStop& stop = routePath[i];
    const bool newLine = i == 1 || stop.Line != routePath[i - 1].Line;
    if (newLine) {
      const LineRecord& line = network.Lines[stop.Line];
      DiagramSegment segment;
      segment.operatorName = line.OperatorName;
      segment.lineName = line.LineName;
      segment.colour = LineColour(line.OperatorName, line.LineName);
      diagram.segments.push_back(std::move(segment));
    }
    diagram.segments.back().stations.push_back(
        {StationNameAt(network, stop), stop.Line, stop.Station, false, {}});
  }
  KeepLinesApart(diagram.segments);
  // Where the rider boards, alights and changes.
  for (DiagramSegment& segment : diagram.segments) {
    segment.stations.front().large = true;
    segment.stations.back().large = true;
    segment.folded = CanFold(segment);
  }
  auto landmarkName = [&network](int16_t landmark) -> std::string {
    if (landmark > 0 && landmark <= kMaxLandmarks) {
      return network.Landmarks[landmark].LandmarkName;
    }
    return {};
  };
  diagram.originLandmark = landmarkName(endpoints.OriginLandmark);
  diagram.destLandmark = landmarkName(endpoints.DestLandmark);
  return diagram;
}

void SetFolded(RouteDiagram& diagram, std::size_t index, bool folded) {
  // Refusing short segments keeps HiddenCount valid: folding a segment of one station would make
  // it -1.
  if (index < diagram.segments.size() && CanFold(diagram.segments[index])) {
    diagram.segments[index].folded = folded;
  }
}

std::string FoldText(int hiddenCount) {
  return "… " + std::to_string(hiddenCount) + " 駅";
}

std::string SegmentLineText(const DiagramSegment& segment) {
  return segment.operatorName + " " + segment.lineName;
}

std::string SegmentStopsText(const DiagramSegment& segment) {
  // Counts moves, not dots: 4 stations give "3 駅", and a segment of one stop gives "0 駅".
  return std::to_string(segment.StopCount()) + " 駅";
}

}  // namespace sorvela
