// Building the network's graph: places, edges along the lines, transfer points, landmarks.
#include "map/network_graph.h"

#include <algorithm>
#include <set>

namespace sorvela {

// Turns the network tables into the places and edges that a layout engine works on.
// BuildNetworkGraph first gives the stations of each chosen line a place, then joins the
// neighbours in each LineRun, and last adds the landmarks. That order is needed because both later
// steps find their places through stationPlace, which the first step fills. The transfer and
// access indices it reads are those the linking passes store, so linking has to come first.
std::vector<std::pair<int16_t, int16_t>> LineRun(const Network& network, int16_t line) {
  std::vector<std::pair<int16_t, int16_t>> run;
  const LineRecord& record = network.Lines[line];
  const int16_t count = std::clamp<int16_t>(record.StationCount, 0, kMaxStations);
  for (int16_t s = 1; s <= count; ++s) {
    run.emplace_back(line, s);
  }
  // Two stations have one track between them, loop or not.
  if (record.IsLoop == 1 && count >= 3) {
    // Three stations give the run 1, 2, 3, 1, so code that walks neighbouring pairs gets the
    // closing track 3-1 without a special case.
    run.emplace_back(line, int16_t{1});
  }
  return run;
}

std::vector<std::string> Operators(const Network& network) {
  std::vector<std::string> operators;
  for (int16_t l = 1; l <= network.LineCount && l <= kMaxLines; ++l) {
    const std::string& name = network.Lines[l].OperatorName;
    // A linear search keeps the order of first appearance: lines of A, B, A give A, B.
    if (std::find(operators.begin(), operators.end(), name) == operators.end()) {
      operators.push_back(name);
    }
  }
  return operators;
}

NetworkGraph BuildNetworkGraph(const Network& network, std::string_view operatorName) {
  NetworkGraph graph;
  const int16_t lineCount = std::clamp<int16_t>(network.LineCount, 0, kMaxLines);
  graph.stationPlace.assign(static_cast<std::size_t>(lineCount) + 1, {});
  // Indexed by transfer point; -1 means that no branch of the point has been met yet.
  std::vector<int> pointPlace(static_cast<std::size_t>(kMaxXferPoints) + 1, -1);

  for (int16_t l = 1; l <= lineCount; ++l) {
    const LineRecord& line = network.Lines[l];
    // A skipped line keeps an empty row in stationPlace, which the landmark step below relies on.
    if (!operatorName.empty() && line.OperatorName != operatorName) {
      continue;
    }
    graph.lines.push_back(l);
    const int16_t count = std::clamp<int16_t>(line.StationCount, 0, kMaxStations);
    std::vector<int>& places = graph.stationPlace[static_cast<std::size_t>(l)];
    places.assign(static_cast<std::size_t>(count) + 1, -1);
    for (int16_t s = 1; s <= count; ++s) {
      const int16_t point = line.XferPoint[s];
      // A point number outside the table leaves the station an ordinary place of its own.
      if (point > 0 && point <= network.XferPointCount && point <= kMaxXferPoints) {
        // A reference, so the new index is remembered for later branches. The first branch met
        // creates the place and lends it its line, station and name; a branch on another line then
        // gets the same index.
        int& place = pointPlace[static_cast<std::size_t>(point)];
        if (place < 0) {
          place = static_cast<int>(graph.places.size());
          graph.places.push_back({MapPlace::Kind::kTransferPoint, l, s, point, 0,
                                  std::string(line.StationName[s].view())});
        }
        places[static_cast<std::size_t>(s)] = place;
      } else {
        places[static_cast<std::size_t>(s)] = static_cast<int>(graph.places.size());
        graph.places.push_back(
            {MapPlace::Kind::kStation, l, s, 0, 0, std::string(line.StationName[s].view())});
      }
    }
  }

  std::set<std::pair<int, int>> edges;
  auto join = [&edges](int a, int b) {
    // Equal ends occur when neighbouring stations share a transfer point; they would make an edge
    // from a place to itself.
    if (a >= 0 && b >= 0 && a != b) {
      // Ordering the ends makes (5, 2) and (2, 5) the same entry, so two lines running between the
      // same places give one edge.
      edges.emplace(std::min(a, b), std::max(a, b));
    }
  };
  for (const int16_t l : graph.lines) {
    const auto run = LineRun(network, l);
    for (std::size_t i = 1; i < run.size(); ++i) {
      const std::vector<int>& places = graph.stationPlace[static_cast<std::size_t>(l)];
      join(places[static_cast<std::size_t>(run[i - 1].second)],
           places[static_cast<std::size_t>(run[i].second)]);
    }
  }

  const int16_t landmarkCount = std::clamp<int16_t>(network.LandmarkCount, 0, kMaxLandmarks);
  graph.landmarkPlace.assign(static_cast<std::size_t>(landmarkCount) + 1, -1);
  for (int16_t m = 1; m <= landmarkCount; ++m) {
    const LandmarkRecord& landmark = network.Landmarks[m];
    std::vector<int> served;
    for (int16_t a = 1; a <= landmark.AccessCount && a <= kMaxAccess; ++a) {
      const int16_t l = landmark.AccessLineIndex[a];
      const int16_t s = landmark.AccessStationIndex[a];
      if (l < 1 || l > lineCount) {
        continue;
      }
      const std::vector<int>& places = graph.stationPlace[static_cast<std::size_t>(l)];
      // The size test also drops stations of lines left out by operator, since their rows are
      // empty.
      if (s >= 1 && static_cast<std::size_t>(s) < places.size() && places[s] >= 0) {
        served.push_back(places[static_cast<std::size_t>(s)]);
      }
    }
    // Without a station on the map the landmark keeps -1 and adds no unconnected place to the
    // graph.
    if (served.empty()) {
      continue;
    }
    // Taken before the push, so it is the index the new place is about to get.
    const int place = static_cast<int>(graph.places.size());
    graph.landmarkPlace[static_cast<std::size_t>(m)] = place;
    graph.places.push_back({MapPlace::Kind::kLandmark, 0, 0, 0, m, landmark.LandmarkName});
    for (const int station : served) {
      join(place, station);
    }
  }
  graph.edges.assign(edges.begin(), edges.end());
  return graph;
}

}  // namespace sorvela
