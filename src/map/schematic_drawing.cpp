// The schematic drawing: placed as the force layout's, each line given its routes' corners, then
// the lines sharing a route ordered across it and their strokes moved aside.
#include "map/schematic_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "map/label_placement.h"

namespace sorvela {
namespace {

uint64_t PairKey(int a, int b) {
  return static_cast<uint64_t>(std::min(a, b)) << 32 | static_cast<uint32_t>(std::max(a, b));
}

// The stations of line `l` in its order that are on the map, as places.
std::vector<int> PlacesAlong(const Network& network, const NetworkGraph& graph, int16_t l) {
  std::vector<int> places;
  for (const auto& [line, s] : LineRun(network, l)) {
    const auto& row = graph.stationPlace[static_cast<std::size_t>(line)];
    if (static_cast<std::size_t>(s) < row.size() && row[static_cast<std::size_t>(s)] >= 0) {
      places.push_back(row[static_cast<std::size_t>(s)]);
    }
  }
  return places;
}

// One step of a line from a place to the next: the graph's edge, its run, and whether the line
// goes the run's way there.
struct Step {
  std::size_t edge = 0;
  std::size_t run = 0;
  bool alongRun = true;
};

// Where the skeleton holds each of the graph's edges.
struct EdgeInRun {
  std::size_t run = 0;
  bool forward = true;  // the edge's first place comes first along the run
};

std::vector<EdgeInRun> RunOfEdges(const NetworkGraph& graph, const SchematicSkeleton& skeleton) {
  std::vector<EdgeInRun> runOf(graph.edges.size());
  for (std::size_t r = 0; r < skeleton.runs.size(); ++r) {
    const SchematicSkeleton::Run& run = skeleton.runs[r];
    for (std::size_t i = 0; i < run.edges.size(); ++i) {
      runOf[run.edges[i]] = {r, graph.edges[run.edges[i]].first == run.places[i]};
    }
  }
  return runOf;
}

// A line's path: its places and the step from each to the next (none where no edge joins them).
struct LinePath {
  std::vector<int> places;
  std::vector<std::optional<Step>> steps;
};

// Two lines that go on together from run `from` to run `to` through a node: whether they keep
// their sides depends only on whether the two runs' orders are turned the same way.
struct SharedTurn {
  std::size_t from = 0;
  std::size_t to = 0;
  std::size_t keptWhenSame = 0;  // pairs that keep their sides when both runs turn alike
  std::size_t keptWhenOpposite = 0;
};

// The order of the lines across each run and which way each run's order is turned, chosen so
// that as few pairs of lines as can be swap sides where they go on together.
class StrokeOrder {
 public:
  StrokeOrder(const SchematicSkeleton& skeleton, const std::vector<int16_t>& lineOfPath,
              const std::vector<LinePath>& paths)
      : skeleton_(skeleton), linesOn_(skeleton.runs.size()), turned_(skeleton.runs.size()) {
    for (std::size_t k = 0; k < paths.size(); ++k) {
      for (const std::optional<Step>& step : paths[k].steps) {
        if (step) {
          linesOn_[step->run].push_back(lineOfPath[k]);
        }
      }
    }
    for (std::vector<int16_t>& lines : linesOn_) {
      std::sort(lines.begin(), lines.end());
      lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    }
    CollectTurns(lineOfPath, paths);
    ChooseTurns();
  }

  // From the run's centre to the line's stroke, to the left of the run's way.
  double OffsetOn(std::size_t run, int16_t line) const {
    const std::vector<int16_t>& lines = linesOn_[run];
    const auto slot = std::lower_bound(lines.begin(), lines.end(), line) - lines.begin();
    const double across =
        (static_cast<double>(slot) - static_cast<double>(lines.size() - 1) / 2) * kStrokeGap;
    return turned_[run] ? -across : across;
  }

  double WidestOn(std::size_t run) const {
    return static_cast<double>(linesOn_[run].size() - 1) / 2 * kStrokeGap;
  }

  std::size_t Crossings() const {
    std::size_t crossings = 0;
    for (const SharedTurn& turn : turns_) {
      crossings += Cost(turn, turned_[turn.from], turned_[turn.to]);
    }
    return crossings;
  }

 private:
  // The run's position of `line` among its lines, as a sign against another's.
  int Side(std::size_t run, int16_t a, int16_t b) const {
    const std::vector<int16_t>& lines = linesOn_[run];
    return std::lower_bound(lines.begin(), lines.end(), a) <
                   std::lower_bound(lines.begin(), lines.end(), b)
               ? 1
               : -1;
  }

  void CollectTurns(const std::vector<int16_t>& lineOfPath, const std::vector<LinePath>& paths) {
    // (node place, run in, run out) → the lines that go on so, in the way from the smaller run.
    std::map<std::tuple<int, std::size_t, std::size_t>, std::vector<int16_t>> through;
    for (std::size_t k = 0; k < paths.size(); ++k) {
      const LinePath& path = paths[k];
      for (std::size_t i = 1; i < path.steps.size(); ++i) {
        if (!path.steps[i - 1] || !path.steps[i] || path.steps[i - 1]->run == path.steps[i]->run) {
          continue;
        }
        const std::size_t a = std::min(path.steps[i - 1]->run, path.steps[i]->run);
        const std::size_t b = std::max(path.steps[i - 1]->run, path.steps[i]->run);
        through[{path.places[i], a, b}].push_back(lineOfPath[k]);
      }
    }
    for (auto& [key, lines] : through) {
      const auto& [node, from, to] = key;
      std::sort(lines.begin(), lines.end());
      lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
      // Going from `from` into the node and out along `to`: each run's left as the way's left.
      const int intoNode = NodePlace(skeleton_.runs[from].to) == node ? 1 : -1;
      const int outOfNode = NodePlace(skeleton_.runs[to].from) == node ? 1 : -1;
      SharedTurn turn{from, to, 0, 0};
      for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
          const int before = Side(from, lines[i], lines[j]) * intoNode;
          const int after = Side(to, lines[i], lines[j]) * outOfNode;
          ++(before == after ? turn.keptWhenSame : turn.keptWhenOpposite);
        }
      }
      turns_.push_back(turn);
    }
  }

  int NodePlace(int node) const { return skeleton_.nodePlace[static_cast<std::size_t>(node)]; }

  static std::size_t Cost(const SharedTurn& turn, bool fromTurned, bool toTurned) {
    const std::size_t pairs = turn.keptWhenSame + turn.keptWhenOpposite;
    return pairs - (fromTurned == toTurned ? turn.keptWhenSame : turn.keptWhenOpposite);
  }

  // The cost of run `r` turned so, against the runs it meets.
  std::size_t CostOf(std::size_t r, bool turned, const std::vector<std::vector<std::size_t>>& at,
                     const std::vector<bool>& decided) const {
    std::size_t cost = 0;
    for (const std::size_t t : at[r]) {
      const SharedTurn& turn = turns_[t];
      const std::size_t other = turn.from == r ? turn.to : turn.from;
      if (decided[other]) {
        cost += turn.from == r ? Cost(turn, turned, turned_[other])
                               : Cost(turn, turned_[other], turned);
      }
    }
    return cost;
  }

  // Greedy, runs with the most lines first, then a few rounds of turning single runs.
  void ChooseTurns() {
    std::vector<std::vector<std::size_t>> at(linesOn_.size());
    for (std::size_t t = 0; t < turns_.size(); ++t) {
      at[turns_[t].from].push_back(t);
      at[turns_[t].to].push_back(t);
    }
    std::vector<std::size_t> order(linesOn_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
      return linesOn_[a].size() > linesOn_[b].size();
    });
    std::vector<bool> decided(linesOn_.size(), false);
    for (const std::size_t r : order) {
      turned_[r] = CostOf(r, true, at, decided) < CostOf(r, false, at, decided);
      decided[r] = true;
    }
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
      bool changed = false;
      for (const std::size_t r : order) {
        if (CostOf(r, !turned_[r], at, decided) < CostOf(r, turned_[r], at, decided)) {
          turned_[r] = !turned_[r];
          changed = true;
        }
      }
      if (!changed) {
        break;
      }
    }
  }

  const SchematicSkeleton& skeleton_;
  std::vector<std::vector<int16_t>> linesOn_;
  std::vector<bool> turned_;
  std::vector<SharedTurn> turns_;
};

MapPoint Plus(MapPoint a, MapPoint b, double times) {
  return {a.x + b.x * times, a.y + b.y * times};
}

// The unit normal to the left of the way from `a` to `b` (y downwards), zero where they meet.
MapPoint LeftOf(MapPoint a, MapPoint b) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (length == 0) {
    return {0, 0};
  }
  return {(b.y - a.y) / length, -(b.x - a.x) / length};
}

// A line's drawn polyline: its points, each segment moved `offsets[i]` to its left. Where two
// segments keep one offset they meet at their corner; elsewhere, and at an interchange (`joint`),
// the stroke steps across.
std::vector<MapPoint> OffsetPolyline(const std::vector<MapPoint>& points,
                                     const std::vector<double>& offsets,
                                     const std::vector<bool>& joint) {
  std::vector<MapPoint> stroke;
  std::size_t last = 0;  // the segment before this point that has a length
  bool haveLast = false;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const MapPoint left = LeftOf(points[i], points[i + 1]);
    if (left == MapPoint{0, 0}) {
      continue;
    }
    const MapPoint start = Plus(points[i], left, offsets[i]);
    if (!haveLast) {
      stroke.push_back(start);
    } else {
      const MapPoint before = LeftOf(points[last], points[last + 1]);
      const double cosine = before.x * left.x + before.y * left.y;
      if (offsets[last] == offsets[i] && !joint[i] && cosine > -0.5) {
        // Where the two offset segments meet.
        const MapPoint mitre{before.x + left.x, before.y + left.y};
        stroke.back() = Plus(points[i], mitre, offsets[i] / (1 + cosine));
      } else {
        stroke.push_back(start);
      }
    }
    stroke.push_back(Plus(points[i + 1], left, offsets[i]));
    last = i;
    haveLast = true;
  }
  return stroke;
}

LinePath PathOf(const Network& network, const NetworkGraph& graph, int16_t line,
                const std::unordered_map<uint64_t, std::size_t>& edgeOf,
                const std::vector<EdgeInRun>& runOf) {
  LinePath path;
  path.places = PlacesAlong(network, graph, line);
  for (std::size_t i = 0; i + 1 < path.places.size(); ++i) {
    const auto edge = edgeOf.find(PairKey(path.places[i], path.places[i + 1]));
    if (edge == edgeOf.end()) {
      path.steps.emplace_back();
      continue;
    }
    const EdgeInRun in = runOf[edge->second];
    const bool firstToSecond = graph.edges[edge->second].first == path.places[i];
    path.steps.push_back(Step{edge->second, in.run, firstToSecond == in.forward});
  }
  return path;
}

}  // namespace

SchematicMap DrawSchematicMap(const Network& network, const NetworkGraph& graph,
                              const SchematicLayout& layout) {
  SchematicMap map;
  map.geometry = PlaceOnMap(network, graph, layout.placeAt, /*branchSpread=*/0);
  map.drawing = DrawMap(network, graph, map.geometry);
  std::unordered_map<uint64_t, std::size_t> edgeOf;
  for (std::size_t e = 0; e < graph.edges.size(); ++e) {
    edgeOf.emplace(PairKey(graph.edges[e].first, graph.edges[e].second), e);
  }
  const SchematicSkeleton skeleton = ContractRuns(graph);
  const std::vector<EdgeInRun> runOf = RunOfEdges(graph, skeleton);
  std::vector<LinePath> paths;
  std::vector<int16_t> lineOfPath;
  for (const MapDrawing::Line& line : map.drawing.lines) {
    paths.push_back(PathOf(network, graph, line.line, edgeOf, runOf));
    lineOfPath.push_back(line.line);
  }
  const StrokeOrder order(skeleton, lineOfPath, paths);
  map.strokeCrossings = order.Crossings();

  // The drawing's y grows downwards.
  auto down = [](MapPoint at) { return MapPoint{at.x, -at.y}; };
  auto isInterchange = [&graph](int place) {
    return graph.places[static_cast<std::size_t>(place)].kind == MapPlace::Kind::kTransferPoint;
  };
  // How far the strokes reach from each interchange's centre.
  std::vector<double> reach(graph.places.size(), 0);
  for (std::size_t k = 0; k < paths.size(); ++k) {
    MapDrawing::Line& line = map.drawing.lines[k];
    const LinePath& path = paths[k];
    std::vector<MapPoint> points;
    std::vector<double> offsets;  // of the segment from each point to the next
    std::vector<bool> joint;      // each point: an interchange's centre
    for (std::size_t i = 0; i < path.places.size(); ++i) {
      points.push_back(down(layout.placeAt[static_cast<std::size_t>(path.places[i])]));
      joint.push_back(isInterchange(path.places[i]));
      if (i + 1 == path.places.size()) {
        offsets.push_back(0);
        break;
      }
      const std::optional<Step>& step = path.steps[i];
      const double offset =
          step ? order.OffsetOn(step->run, line.line) * (step->alongRun ? 1 : -1) : 0;
      offsets.push_back(offset);
      if (!step) {
        continue;
      }
      for (const int end : {path.places[i], path.places[i + 1]}) {
        if (isInterchange(end)) {
          reach[static_cast<std::size_t>(end)] =
              std::max(reach[static_cast<std::size_t>(end)], order.WidestOn(step->run));
        }
      }
      std::vector<MapPoint> corners = layout.bendsAlong[step->edge];
      if (graph.edges[step->edge].first != path.places[i]) {
        std::reverse(corners.begin(), corners.end());
      }
      for (const MapPoint& corner : corners) {
        points.push_back(down(corner));
        offsets.push_back(offset);
        joint.push_back(false);
      }
    }
    line.stroke = OffsetPolyline(points, offsets, joint);
    line.points = std::move(points);
  }
  // Each interchange's mark spans the strokes through it.
  std::unordered_map<int16_t, double> reachOfPoint;
  for (std::size_t p = 0; p < graph.places.size(); ++p) {
    if (reach[p] > 0) {
      reachOfPoint[graph.places[p].point] = reach[p];
    }
  }
  for (MapDrawing::Ring& ring : map.drawing.rings) {
    const auto found = reachOfPoint.find(ring.point);
    if (found != reachOfPoint.end()) {
      ring.radius = std::max(ring.radius, found->second + kStationRadius + 1);
    }
  }
  PlaceLabels(network, map.drawing);
  return map;
}

}  // namespace sorvela
