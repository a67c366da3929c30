// The schematic layout: runs contracted, the skeleton laid out by Graphviz and snapped to a grid,
// each run routed by A* on the octilinear grid graph with bend, sharing and crossing costs (through
// another node only at a high one), its stations spread evenly along the route.
#include "map/schematic_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>
#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "map/map_layout.h"

namespace sorvela {
namespace {

// ---------------------------------------------------------------------------------------------
// Rough positions of the skeleton.

// A run of many stations asks for a long edge, so that they find room along it.
double RunInches(const SchematicSkeleton::Run& run) {
  return 0.35 * static_cast<double>(run.places.size());
}

std::optional<std::vector<MapPoint>> RoughPositions(const NetworkGraph& graph,
                                                    const SchematicSkeleton& skeleton) {
  NetworkGraph rough;
  for (const int place : skeleton.nodePlace) {
    MapPlace node;
    node.kind = graph.places[static_cast<std::size_t>(place)].kind;
    rough.places.push_back(node);
  }
  // Parallel runs between the same two nodes are one edge to Graphviz, of the shortest's length.
  std::map<std::pair<int, int>, double> inches;
  for (const SchematicSkeleton::Run& run : skeleton.runs) {
    const std::pair<int, int> ends{std::min(run.from, run.to), std::max(run.from, run.to)};
    const auto [at, added] = inches.emplace(ends, RunInches(run));
    if (!added) {
      at->second = std::min(at->second, RunInches(run));
    }
  }
  std::vector<double> lengths;
  for (const auto& [ends, length] : inches) {
    rough.edges.push_back(ends);
    lengths.push_back(length);
  }
  return LayOutGraph(rough, LayoutEngine::kNeato, lengths);
}

// ---------------------------------------------------------------------------------------------
// The octilinear grid.

struct Cell {
  int x = 0;
  int y = 0;
  friend bool operator==(Cell, Cell) = default;
};

// East first, anticlockwise.
constexpr std::array<Cell, 8> kDirections = {
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
constexpr int kNoDirection = 8;

// The costs a route pays, in cells of length.
constexpr std::array<double, 5> kTurnCost = {0, 0.6, 2.0, 5.0, 0};  // by eighths turned
constexpr double kSharedEdgeCost = 8;  // running along another run's grid edge
constexpr double kCrossingCost = 2;    // through a cell another run passes
// Through another node's spot: dearer than most detours, cheaper than the long way round a
// crowded grid, which would cross many more runs.
constexpr double kThroughNodeCost = 40;
constexpr double kMostCells = 200000;  // the grid's size at most: 12 bytes a cell and direction

class Grid {
 public:
  Grid(int width, int height)
      : width_(width),
        height_(height),
        node_(Size(), -1),
        passes_(Size(), 0),
        best_(Size() * 9, std::numeric_limits<float>::infinity()),
        from_(Size() * 9, -1),
        stamp_(Size() * 9, 0) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
  std::size_t Index(Cell c) const {
    return static_cast<std::size_t>(c.y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(c.x);
  }
  bool Free(Cell c) const { return Inside(c) && node_[Index(c)] < 0 && passes_[Index(c)] == 0; }
  void PutNode(Cell c, int node) { node_[Index(c)] = node; }
  // Whether a route passes another node's cell between its ends.
  bool PassesANode(const std::vector<Cell>& route) const {
    for (std::size_t i = 1; i + 1 < route.size(); ++i) {
      if (node_[Index(route[i])] >= 0) {
        return true;
      }
    }
    return false;
  }

  // The cells of a route from `source` to `target` (both nodes' cells), or empty for none; it
  // may pass another node's cell, at a high cost.
  std::vector<Cell> Route(Cell source, Cell target) {
    ++generation_;
    using Entry = std::pair<double, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const std::size_t start = State(source, kNoDirection);
    Reach(start, 0, -1);
    open.emplace(Estimate(source, target), start);
    while (!open.empty()) {
      const auto [estimate, state] = open.top();
      open.pop();
      const Cell at = CellOf(state);
      const int arrivedBy = static_cast<int>(state % 9);
      const double cost = Best(state);
      if (estimate > cost + Estimate(at, target) + 1e-9) {
        continue;  // a better way here was found after this entry
      }
      if (at == target) {
        return Path(state);
      }
      for (int d = 0; d < 8; ++d) {
        const Cell next{at.x + kDirections[static_cast<std::size_t>(d)].x,
                        at.y + kDirections[static_cast<std::size_t>(d)].y};
        if (!Inside(next)) {
          continue;
        }
        const bool otherNode = node_[Index(next)] >= 0 && !(next == target);
        const double step = StepCost(at, next, arrivedBy, d) + (otherNode ? kThroughNodeCost : 0);
        if (step < 0) {
          continue;
        }
        const std::size_t nextState = State(next, d);
        // Rounded as the table keeps it, so that the entry is not taken for an outdated one
        // when it comes off the queue: on a large grid a cost in double exceeds its float.
        const double reached = static_cast<float>(cost + step);
        if (reached < Best(nextState)) {
          Reach(nextState, reached, static_cast<long long>(state));
          open.emplace(reached + Estimate(next, target), nextState);
        }
      }
    }
    return {};
  }

  // Marks a route's cells and edges as used by it.
  void Take(const std::vector<Cell>& route) {
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
      if (i > 0) {
        ++passes_[Index(route[i])];
      }
      ++edgeUses_[EdgeKey(route[i], route[i + 1])];
      const Cell a = route[i];
      const Cell b = route[i + 1];
      if (a.x != b.x && a.y != b.y) {
        diagonals_.insert(EdgeKey(a, b));
      }
    }
  }

  std::size_t SharedEdges() const {
    std::size_t shared = 0;
    for (const auto& [edge, uses] : edgeUses_) {
      shared += uses > 1 ? 1 : 0;
    }
    return shared;
  }

 private:
  static constexpr double kUnreached = std::numeric_limits<double>::infinity();

  std::size_t Size() const {
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  }
  std::size_t State(Cell c, int direction) const {
    return Index(c) * 9 + static_cast<std::size_t>(direction);
  }
  Cell CellOf(std::size_t state) const {
    const std::size_t index = state / 9;
    return {static_cast<int>(index % static_cast<std::size_t>(width_)),
            static_cast<int>(index / static_cast<std::size_t>(width_))};
  }
  double Best(std::size_t state) const {
    return stamp_[state] == generation_ ? static_cast<double>(best_[state]) : kUnreached;
  }
  void Reach(std::size_t state, double cost, long long from) {
    stamp_[state] = generation_;
    best_[state] = static_cast<float>(cost);
    from_[state] = static_cast<int32_t>(from);
  }
  uint64_t EdgeKey(Cell a, Cell b) const {
    const uint64_t i = Index(a);
    const uint64_t j = Index(b);
    return std::min(i, j) << 32 | std::max(i, j);
  }
  // Octile distance: no route is shorter.
  static double Estimate(Cell a, Cell b) {
    const double dx = std::abs(a.x - b.x);
    const double dy = std::abs(a.y - b.y);
    return std::max(dx, dy) + (std::sqrt(2.0) - 1) * std::min(dx, dy);
  }

  // The cost of the step from `at` to `next` in direction `d`, arrived at `at` by `arrivedBy`;
  // negative when it may not be taken (turning back).
  double StepCost(Cell at, Cell next, int arrivedBy, int d) const {
    double cost = (at.x != next.x && at.y != next.y) ? std::sqrt(2.0) : 1.0;
    if (arrivedBy != kNoDirection) {
      const int turn = std::abs(d - arrivedBy);
      const int eighths = std::min(turn, 8 - turn);
      if (eighths == 4) {
        return -1;
      }
      cost += kTurnCost[static_cast<std::size_t>(eighths)];
    }
    if (const auto used = edgeUses_.find(EdgeKey(at, next)); used != edgeUses_.end()) {
      cost += kSharedEdgeCost * used->second;
    }
    if (node_[Index(next)] < 0) {
      cost += kCrossingCost * passes_[Index(next)];
    }
    // Two diagonals of one square cross in its middle.
    if (at.x != next.x && at.y != next.y &&
        diagonals_.contains(EdgeKey({at.x, next.y}, {next.x, at.y}))) {
      cost += kCrossingCost;
    }
    return cost;
  }

  std::vector<Cell> Path(std::size_t state) const {
    std::vector<Cell> cells;
    for (long long s = static_cast<long long>(state); s >= 0;
         s = from_[static_cast<std::size_t>(s)]) {
      cells.push_back(CellOf(static_cast<std::size_t>(s)));
    }
    std::reverse(cells.begin(), cells.end());
    return cells;
  }

  int width_;
  int height_;
  std::vector<int> node_;
  std::vector<int> passes_;
  std::vector<float> best_;
  std::vector<int32_t> from_;
  std::vector<uint32_t> stamp_;
  uint32_t generation_ = 0;
  std::unordered_map<uint64_t, int> edgeUses_;
  std::unordered_set<uint64_t> diagonals_;
};

// The grid's cell size, in the rough layout's points: about half its median skeleton edge, made
// larger where the grid would be too large.
struct GridFrame {
  MapPoint least;
  double cell = 1;
  int width = 1;
  int height = 1;
  static constexpr int kMargin = 3;
};

GridFrame FrameFor(const SchematicSkeleton& skeleton, const std::vector<MapPoint>& rough) {
  GridFrame frame;
  std::vector<double> lengths;
  for (const SchematicSkeleton::Run& run : skeleton.runs) {
    const MapPoint a = rough[static_cast<std::size_t>(run.from)];
    const MapPoint b = rough[static_cast<std::size_t>(run.to)];
    lengths.push_back(std::hypot(a.x - b.x, a.y - b.y));
  }
  MapPoint most{-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
  frame.least = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  for (const MapPoint& at : rough) {
    frame.least = {std::min(frame.least.x, at.x), std::min(frame.least.y, at.y)};
    most = {std::max(most.x, at.x), std::max(most.y, at.y)};
  }
  if (!lengths.empty()) {
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<long>(lengths.size() / 2),
                     lengths.end());
    frame.cell = std::max(lengths[lengths.size() / 2] / 2, 1.0);
  }
  const double spanX = rough.empty() ? 0 : most.x - frame.least.x;
  const double spanY = rough.empty() ? 0 : most.y - frame.least.y;
  auto cells = [&] {
    return (spanX / frame.cell + 2 * GridFrame::kMargin + 1) *
           (spanY / frame.cell + 2 * GridFrame::kMargin + 1);
  };
  while (cells() > kMostCells) {
    frame.cell *= 1.25;
  }
  // Room for every node on a cell of its own.
  while (cells() < 2.0 * static_cast<double>(rough.size()) + 16) {
    frame.cell /= 1.25;
  }
  frame.width = static_cast<int>(spanX / frame.cell) + 2 * GridFrame::kMargin + 1;
  frame.height = static_cast<int>(spanY / frame.cell) + 2 * GridFrame::kMargin + 1;
  return frame;
}

// Each node on the free cell nearest its rough position, the nodes of most runs first.
std::vector<Cell> SnapNodes(const SchematicSkeleton& skeleton, const std::vector<MapPoint>& rough,
                            const GridFrame& frame, Grid& grid) {
  std::vector<int> runsAt(skeleton.nodePlace.size(), 0);
  for (const SchematicSkeleton::Run& run : skeleton.runs) {
    ++runsAt[static_cast<std::size_t>(run.from)];
    ++runsAt[static_cast<std::size_t>(run.to)];
  }
  std::vector<int> order(skeleton.nodePlace.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&runsAt](int a, int b) {
    return runsAt[static_cast<std::size_t>(a)] > runsAt[static_cast<std::size_t>(b)];
  });
  std::vector<Cell> cellOf(skeleton.nodePlace.size());
  for (const int node : order) {
    const MapPoint at = rough[static_cast<std::size_t>(node)];
    const double gx = (at.x - frame.least.x) / frame.cell + GridFrame::kMargin;
    const double gy = (at.y - frame.least.y) / frame.cell + GridFrame::kMargin;
    const Cell centre{static_cast<int>(std::lround(gx)), static_cast<int>(std::lround(gy))};
    Cell best = centre;
    double bestDistance = std::numeric_limits<double>::max();
    // Ring by ring; a ring further out cannot be nearer than half a cell less than its radius.
    for (int radius = 0; radius < std::max(grid.Width(), grid.Height()); ++radius) {
      if (bestDistance < radius - 0.5) {
        break;
      }
      for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          if (std::max(std::abs(dx), std::abs(dy)) != radius) {
            continue;
          }
          const Cell c{centre.x + dx, centre.y + dy};
          const double distance = std::hypot(c.x - gx, c.y - gy);
          if (grid.Free(c) && distance < bestDistance) {
            best = c;
            bestDistance = distance;
          }
        }
      }
    }
    grid.PutNode(best, node);
    cellOf[static_cast<std::size_t>(node)] = best;
  }
  return cellOf;
}

// ---------------------------------------------------------------------------------------------
// Stations along their routes.

// A route as points in the layout's points, its corners only.
std::vector<MapPoint> Corners(const std::vector<Cell>& route, double cell) {
  std::vector<MapPoint> corners;
  for (std::size_t i = 0; i < route.size(); ++i) {
    const bool turns = i == 0 || i + 1 == route.size() ||
                       route[i].x - route[i - 1].x != route[i + 1].x - route[i].x ||
                       route[i].y - route[i - 1].y != route[i + 1].y - route[i].y;
    if (turns) {
      corners.push_back({route[i].x * cell, route[i].y * cell});
    }
  }
  return corners;
}

class Polyline {
 public:
  explicit Polyline(std::vector<MapPoint> points) : points_(std::move(points)) {
    along_.push_back(0);
    for (std::size_t i = 1; i < points_.size(); ++i) {
      along_.push_back(along_.back() + std::hypot(points_[i].x - points_[i - 1].x,
                                                  points_[i].y - points_[i - 1].y));
    }
  }
  double Length() const { return along_.back(); }
  MapPoint At(double distance) const {
    const std::size_t i = Segment(distance);
    const double length = along_[i + 1] - along_[i];
    const double t = length > 0 ? (distance - along_[i]) / length : 0;
    return {points_[i].x + t * (points_[i + 1].x - points_[i].x),
            points_[i].y + t * (points_[i + 1].y - points_[i].y)};
  }
  // The corners strictly between two distances along it, in order.
  std::vector<MapPoint> CornersBetween(double from, double to) const {
    std::vector<MapPoint> corners;
    for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
      if (along_[i] > from + 1e-9 && along_[i] < to - 1e-9) {
        corners.push_back(points_[i]);
      }
    }
    return corners;
  }

 private:
  std::size_t Segment(double distance) const {
    if (points_.size() < 2) {
      return 0;
    }
    const auto it = std::upper_bound(along_.begin(), along_.end(), distance);
    const auto i = static_cast<std::size_t>(std::max<long>(it - along_.begin() - 1, 0));
    return std::min(i, points_.size() - 2);
  }

  std::vector<MapPoint> points_;
  std::vector<double> along_;
};

// Station spots, to keep two stations off one spot: no two closer than kApart.
class Spots {
 public:
  static constexpr double kApart = 1;

  bool Take(MapPoint at) {
    const long long bx = Bucket(at.x);
    const long long by = Bucket(at.y);
    for (long long x = bx - 1; x <= bx + 1; ++x) {
      for (long long y = by - 1; y <= by + 1; ++y) {
        const auto found = taken_.find(Key(x, y));
        if (found == taken_.end()) {
          continue;
        }
        for (const MapPoint& other : found->second) {
          if (std::hypot(other.x - at.x, other.y - at.y) < kApart) {
            return false;
          }
        }
      }
    }
    taken_[Key(bx, by)].push_back(at);
    return true;
  }

 private:
  static long long Bucket(double value) {
    return static_cast<long long>(std::floor(value / kApart));
  }
  static uint64_t Key(long long x, long long y) {
    return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(y);
  }
  std::unordered_map<uint64_t, std::vector<MapPoint>> taken_;
};

bool Octilinear(MapPoint a, MapPoint b) {
  const double dx = std::abs(b.x - a.x);
  const double dy = std::abs(b.y - a.y);
  const double tolerance = 1e-6 * std::max({dx, dy, 1.0});
  return dx <= tolerance || dy <= tolerance || std::abs(dx - dy) <= tolerance;
}

// Where a station may go along its run, in shares of the spacing from its even spot: the even
// spot, then a few clear steps aside, then every small step up to half the spacing either way
// (where routes share grid edges, a few stations need them).
std::vector<double> StationShifts() {
  std::vector<double> shifts = {0.0, 0.3, -0.3, 0.45, -0.45};
  for (int step = 1; step < 25; ++step) {
    shifts.push_back(step / 50.0);
    shifts.push_back(-step / 50.0);
  }
  return shifts;
}

// Puts the run's inner stations evenly along its route, moved a little along it where another
// station has the spot; gives each of its edges the corners between its two places.
void SpreadAlong(const NetworkGraph& graph, const SchematicSkeleton::Run& run,
                 const Polyline& route, Spots& spots, SchematicLayout& layout) {
  const std::size_t count = run.places.size();
  const double spacing = route.Length() / static_cast<double>(count - 1);
  std::vector<double> distance(count);
  for (std::size_t i = 0; i < count; ++i) {
    distance[i] = spacing * static_cast<double>(i);
    if (i == 0 || i + 1 == count) {
      continue;
    }
    static const std::vector<double> shifts = StationShifts();
    for (const double shift : shifts) {
      const double tried = distance[i] + shift * spacing;
      if (spots.Take(route.At(tried))) {
        distance[i] = tried;
        layout.quality.stationsMoved += shift != 0 ? 1 : 0;
        break;
      }
    }
    layout.placeAt[static_cast<std::size_t>(run.places[i])] = route.At(distance[i]);
  }
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const std::size_t edge = run.edges[i];
    std::vector<MapPoint> corners = route.CornersBetween(distance[i], distance[i + 1]);
    if (graph.edges[edge].first != run.places[i]) {
      std::reverse(corners.begin(), corners.end());
    }
    layout.bendsAlong[edge] = std::move(corners);
  }
}

// The length of a grid cell in points: kSchematicCell, or more where a run's stations would
// otherwise come closer than kStationSpacing along its route.
constexpr double kStationSpacing = 8;

double CellPoints(const SchematicSkeleton& skeleton, const std::vector<std::vector<Cell>>& routes) {
  double cell = kSchematicCell;
  for (std::size_t r = 0; r < routes.size(); ++r) {
    double cells = 0;
    for (std::size_t i = 1; i < routes[r].size(); ++i) {
      cells += std::hypot(routes[r][i].x - routes[r][i - 1].x, routes[r][i].y - routes[r][i - 1].y);
    }
    const double gaps = static_cast<double>(skeleton.runs[r].places.size() - 1);
    if (cells > 0) {
      cell = std::max(cell, kStationSpacing * gaps / cells);
    }
  }
  return cell;
}

// Each landmark beside the middle of the stations it serves.
void PlaceLandmarks(const NetworkGraph& graph, double cell, SchematicLayout& layout) {
  std::vector<MapPoint> sum(graph.places.size());
  std::vector<int> count(graph.places.size(), 0);
  for (const auto& [a, b] : graph.edges) {
    for (const auto& [landmark, station] : {std::pair{a, b}, std::pair{b, a}}) {
      if (graph.places[static_cast<std::size_t>(landmark)].kind == MapPlace::Kind::kLandmark &&
          graph.places[static_cast<std::size_t>(station)].kind != MapPlace::Kind::kLandmark) {
        const MapPoint at = layout.placeAt[static_cast<std::size_t>(station)];
        sum[static_cast<std::size_t>(landmark)].x += at.x;
        sum[static_cast<std::size_t>(landmark)].y += at.y;
        ++count[static_cast<std::size_t>(landmark)];
      }
    }
  }
  for (std::size_t p = 0; p < graph.places.size(); ++p) {
    if (graph.places[p].kind == MapPlace::Kind::kLandmark && count[p] > 0) {
      const double n = count[p];
      layout.placeAt[p] = {sum[p].x / n + cell / 2, sum[p].y / n + cell / 2};
    }
  }
}

void MeasureSegments(const NetworkGraph& graph, SchematicLayout& layout, std::size_t runs,
                     std::size_t corners) {
  std::size_t segments = 0;
  std::size_t octilinear = 0;
  for (std::size_t e = 0; e < graph.edges.size(); ++e) {
    const auto [a, b] = graph.edges[e];
    if (graph.places[static_cast<std::size_t>(a)].kind == MapPlace::Kind::kLandmark ||
        graph.places[static_cast<std::size_t>(b)].kind == MapPlace::Kind::kLandmark) {
      continue;
    }
    MapPoint from = layout.placeAt[static_cast<std::size_t>(a)];
    std::vector<MapPoint> points = layout.bendsAlong[e];
    points.push_back(layout.placeAt[static_cast<std::size_t>(b)]);
    for (const MapPoint& to : points) {
      ++segments;
      octilinear += Octilinear(from, to) ? 1 : 0;
      from = to;
    }
  }
  layout.quality.octilinearShare =
      segments == 0 ? 1 : static_cast<double>(octilinear) / static_cast<double>(segments);
  layout.quality.bendsPerRun =
      runs == 0 ? 0 : static_cast<double>(corners) / static_cast<double>(runs);
}

}  // namespace

std::optional<SchematicLayout> LayOutSchematic(const NetworkGraph& graph) {
  const SchematicSkeleton skeleton = ContractRuns(graph);
  SchematicLayout layout;
  layout.placeAt.resize(graph.places.size());
  layout.bendsAlong.resize(graph.edges.size());
  if (skeleton.nodePlace.empty()) {
    return layout;
  }
  const std::optional<std::vector<MapPoint>> rough = RoughPositions(graph, skeleton);
  if (!rough) {
    return std::nullopt;
  }
  const GridFrame frame = FrameFor(skeleton, *rough);
  Grid grid(frame.width, frame.height);
  const std::vector<Cell> cellOf = SnapNodes(skeleton, *rough, frame, grid);
  // The longest runs first: they need the straightest routes.
  std::vector<std::size_t> order(skeleton.runs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&skeleton](std::size_t a, std::size_t b) {
    return skeleton.runs[a].places.size() > skeleton.runs[b].places.size();
  });
  std::vector<std::vector<Cell>> routes(skeleton.runs.size());
  for (const std::size_t r : order) {
    const SchematicSkeleton::Run& run = skeleton.runs[r];
    const Cell source = cellOf[static_cast<std::size_t>(run.from)];
    const Cell target = cellOf[static_cast<std::size_t>(run.to)];
    routes[r] = grid.Route(source, target);
    layout.quality.runsThroughNodes += grid.PassesANode(routes[r]) ? 1 : 0;
    if (routes[r].empty()) {
      routes[r] = {source, target};  // none found: drawn straight, and counted so
    }
    grid.Take(routes[r]);
  }
  const double cell = CellPoints(skeleton, routes);
  Spots spots;
  for (std::size_t n = 0; n < skeleton.nodePlace.size(); ++n) {
    const MapPoint at{cellOf[n].x * cell, cellOf[n].y * cell};
    layout.placeAt[static_cast<std::size_t>(skeleton.nodePlace[n])] = at;
    spots.Take(at);
  }
  std::size_t corners = 0;
  for (const std::size_t r : order) {
    const std::vector<MapPoint> points = Corners(routes[r], cell);
    corners += points.size() - 2;
    SpreadAlong(graph, skeleton.runs[r], Polyline(points), spots, layout);
  }
  PlaceLandmarks(graph, cell, layout);
  layout.quality.sharedGridEdges = grid.SharedEdges();
  MeasureSegments(graph, layout, skeleton.runs.size(), corners);
  return layout;
}

}  // namespace sorvela
