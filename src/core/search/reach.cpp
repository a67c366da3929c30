// How far one gets from a place, by number of transfers.
#include "core/search/reach.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>

#include "core/text/number_text.h"

namespace sorvela {
namespace {

// Larger than any real stop count, so std::min lets every found path win. One is never added to
// it, because only reached states are queued.
constexpr int kUnreached = std::numeric_limits<int>::max();

// Stations numbered densely, line by line, for the breadth-first search.
class Nodes {
 public:
  explicit Nodes(const Network& network) {
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      first_.push_back(count_);
      count_ += network.Lines[l].StationCount;
    }
  }
  // Unchecked: a station past its line's end would give a node of the next line, so callers test
  // IsLoaded first.
  int Of(int16_t line, int16_t station) const { return first_[line - 1] + station - 1; }
  int count() const { return count_; }

 private:
  std::vector<int> first_;
  int count_ = 0;
};

bool IsLoaded(const Network& network, int16_t line, int16_t station) {
  return line >= 1 && line <= network.LineCount && station >= 1 &&
         station <= network.Lines[line].StationCount;
}

}  // namespace

// Searches over pairs of station and transfers used, then folds the layers into one row per
// transfer limit, from 0 to maxTransfers.
std::vector<ReachRow> ReachTable(const Network& network, const std::vector<StationRef>& origins,
                                 int16_t maxTransfers) {
  maxTransfers = std::clamp<int16_t>(maxTransfers, 0, kMaxReachTransfers);
  const Nodes nodes(network);
  const auto layers = static_cast<std::size_t>(maxTransfers) + 1;
  // stops[t][node]: fewest stops to the node with exactly t transfers.
  std::vector<std::vector<int>> stops(layers, std::vector<int>(nodes.count(), kUnreached));
  struct State {
    int16_t line;
    int16_t station;
    int16_t transfers;
  };
  std::deque<State> queue;
  for (const StationRef& origin : origins) {
    // An origin counts as stop 1, and one listed twice is queued once.
    if (IsLoaded(network, origin.line, origin.station) &&
        stops[0][nodes.Of(origin.line, origin.station)] == kUnreached) {
      stops[0][nodes.Of(origin.line, origin.station)] = 1;
      queue.push_back({origin.line, origin.station, 0});
    }
  }
  // Every move adds one stop, so a plain queue visits the states in order of their stops.
  while (!queue.empty()) {
    const State at = queue.front();
    queue.pop_front();
    const int next = stops[at.transfers][nodes.Of(at.line, at.station)] + 1;
    const auto visit = [&](int16_t line, int16_t station, int16_t transfers) {
      int& known = stops[transfers][nodes.Of(line, station)];
      // The first arrival has the fewest stops, so later ones are dropped; this also ends the
      // search on loops.
      if (known == kUnreached) {
        known = next;
        queue.push_back({line, station, transfers});
      }
    };
    const LineRecord& line = network.Lines[at.line];
    const int16_t n = line.StationCount;
    // On a loop the last station leads on to station 1, and below, station 1 leads back to the
    // last.
    if (at.station < n) {
      visit(at.line, static_cast<int16_t>(at.station + 1), at.transfers);
    } else if (line.IsLoop == 1 && n > 1) {
      visit(at.line, 1, at.transfers);
    }
    if (at.station > 1) {
      visit(at.line, static_cast<int16_t>(at.station - 1), at.transfers);
    } else if (line.IsLoop == 1 && n > 1) {
      visit(at.line, n, at.transfers);
    }
    const int16_t point = line.XferPoint[at.station];
    // A transfer costs one stop as well. The limit keeps the layer index inside the table.
    if (point != 0 && at.transfers < maxTransfers) {
      const TransferPointRecord& xfer = network.XferPoints[point];
      for (int16_t b = 1; b <= xfer.BranchCount; ++b) {
        const int16_t toLine = xfer.BranchLineIndex[b];
        const int16_t toStation = xfer.BranchStationIndex[b];
        // The station's own branch is skipped, as it would only repeat this place with one more
        // transfer.
        if (b != line.XferSlot[at.station] && IsLoaded(network, toLine, toStation)) {
          visit(toLine, toStation, static_cast<int16_t>(at.transfers + 1));
        }
      }
    }
  }

  std::vector<std::string_view> originNames;
  for (const StationRef& origin : origins) {
    if (IsLoaded(network, origin.line, origin.station)) {
      // Origins are left out by name, so a station of the same name on another line is not counted
      // either.
      originNames.push_back(network.Lines[origin.line].StationName[origin.station]);
    }
  }
  std::vector<ReachRow> rows;
  std::vector<int> best(nodes.count(), kUnreached);
  for (int16_t t = 0; t <= maxTransfers; ++t) {
    // The fewest stops to each name with at most t transfers, in table order of first reach.
    std::vector<std::pair<std::string_view, int>> names;
    std::map<std::string_view, std::size_t> known;
    for (int16_t l = 1; l <= network.LineCount; ++l) {
      for (int16_t s = 1; s <= network.Lines[l].StationCount; ++s) {
        const int node = nodes.Of(l, s);
        // Carried over from row to row: a node at 9 stops without transfers and 6 with one counts
        // as 9 in row 0 and 6 from row 1 on.
        best[node] = std::min(best[node], stops[t][node]);
        const std::string_view name = network.Lines[l].StationName[s];
        if (best[node] == kUnreached ||
            std::find(originNames.begin(), originNames.end(), name) != originNames.end()) {
          continue;
        }
        // A name found on several lines counts as one station, with the fewest stops among them.
        auto [it, added] = known.try_emplace(name, names.size());
        if (added) {
          names.emplace_back(name, best[node]);
        } else {
          names[it->second].second = std::min(names[it->second].second, best[node]);
        }
      }
    }
    ReachRow row{t, static_cast<int>(names.size()), {}, 0};
    for (const auto& [name, fewest] : names) {
      // The strict comparison keeps the first name on a tie; with no names the row keeps an empty
      // name and 0 stops.
      if (fewest > row.farthestStops) {
        row.farthestName = std::string(name);
        row.farthestStops = fewest;
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The numbers stand right under the last character of their heads, the name under its own.
std::string ReachRowText(const ReachRow& row) {
  // Text wider than its column is kept whole; the test stops the unsigned subtraction from
  // wrapping.
  const auto rightAligned = [](const std::string& text, std::size_t width) {
    return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
  };
  // The transfers end in column 5, the station count in column 12, and the name starts in column
  // 16.
  std::string text = rightAligned(NumberText(row.transfers), 5) +
                     rightAligned(NumberText(row.stationCount), 7) + "   ";
  if (!row.farthestName.empty()) {
    text += row.farthestName + " (" + NumberText(row.farthestStops) + ")";
  }
  return text;
}

}  // namespace sorvela
