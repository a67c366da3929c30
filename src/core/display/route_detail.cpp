// Route detail: rebuilding, end-transfer marks, and the rows and summary of the shown route.
#include "core/display/route_detail.h"

#include <cstdlib>

#include "core/pickers/endpoint_picking.h"
#include "core/text/number_text.h"

namespace sorvela {
namespace {

// Turns a found route of the search into the numbered rows and summary of the route window.
// SelectFoundRoute runs the steps in their required order: RebuildRoute writes the stops into the
// caller's routePath, MarkRouteChanges sets the end marks there, and ListRoute reads both to build
// the view. The table is shared and reused from route to route, so listing before marking would
// use marks left by an earlier one. Each step accepts only 2 to kMaxRouteStops stops.
bool IsStopCount(int stopCount) {
  return stopCount >= 2 && stopCount <= kMaxRouteStops;
}

// Only keeps later table lookups in bounds. Index 0 passes, so a true result does not mean that
// the stop names a station.
bool IsStopInTables(const SearchRecord& record) {
  return record.Line >= 0 && record.Line <= kMaxLines && record.Station >= 0 &&
         record.Station <= kMaxStations;
}

// A marked stop shows no number; its blank is one space wider while the numbers have two digits.
std::string FirstColumn(bool marked, int stopNumber) {
  if (marked) {
    return stopNumber >= 10 && stopNumber <= 99 ? "     " : "    ";
  }
  std::string text = NumberText(stopNumber);
  // Each further digit takes one blank fewer, so that the station names line up for numbers of up
  // to three digits.
  if (stopNumber <= 9) {
    text += "  ";
  } else if (stopNumber <= 99) {
    text += " ";
  }
  return text;
}

int16_t XferPointOf(const Network& network, const RouteStop& stop) {
  return network.Lines[stop.Line].XferPoint[stop.Station];
}

}  // namespace

int16_t RebuildRoute(const SearchState& search, int16_t route, RoutePathTable& routePath) {
  // The route is checked against the table size as well as FoundCount, because it indexes
  // FoundRoutes next.
  if (route < 1 || route > search.FoundCount || route > kMaxFoundRoutes) {
    return 0;
  }
  const FoundRoute& found = search.FoundRoutes[route];
  const int16_t stopCount = found.Depth;
  if (!IsStopCount(stopCount)) {
    return 0;
  }

  // Walk the chain once before writing, so that a broken one leaves the shown route alone.
  Table<int16_t, kMaxRouteStops> chain{};
  int r = found.LastRecord;
  // Parents lead from the destination back to the origin, so the chain is filled from the top
  // down: with 3 stops, LastRecord goes to chain[3] and the origin to chain[1]. The count ends the
  // walk, and the origin's own Parent is never followed.
  for (int j = stopCount; j >= 1; --j) {
    if (r < 0 || r > kMaxSearchRecords || !IsStopInTables(search.SearchRecords[r])) {
      return 0;
    }
    chain[j] = static_cast<int16_t>(r);
    r = std::abs(static_cast<int>(search.SearchRecords[r].Parent));
  }

  // ChangeHere is not written here, so it keeps its old value until MarkRouteChanges runs.
  for (int j = 1; j <= stopCount; ++j) {
    const SearchRecord& record = search.SearchRecords[chain[j]];
    routePath[j].Line = record.Line;
    routePath[j].Station = record.Station;
  }
  return stopCount;
}

void MarkRouteChanges(int16_t N, const Network& network, RoutePathTable& routePath) {
  if (!IsStopCount(N)) {
    return;
  }
  for (int i = 1; i <= N; ++i) {
    routePath[i].ChangeHere = 0;
  }

  int16_t a = XferPointOf(network, routePath[1]);
  int16_t b = XferPointOf(network, routePath[2]);
  // Transfer point 0 means none, so two stops that both have 0 do not count as sharing one. With N
  // = 2 both tests compare the same pair, and either both stops are marked or neither is.
  if (a == b && a != 0) {
    routePath[1].ChangeHere = 1;
  }
  a = XferPointOf(network, routePath[N]);
  b = XferPointOf(network, routePath[N - 1]);
  if (a == b && a != 0) {
    routePath[N].ChangeHere = 1;
  }
}

RouteDetailView ListRoute(const Network& network, const Endpoints& endpoints,
                          const RoutePathTable& routePath, int16_t stopCount, TextLength length) {
  RouteDetailView view;
  if (!IsStopCount(stopCount)) {
    return view;
  }

  auto landmarkRow = [&](int16_t landmark) {
    if (landmark > 0 && landmark <= kMaxLandmarks) {
      view.rows.push_back(CutForDisplay(
          std::string(kLandmarkRowIndent) + network.Landmarks[landmark].LandmarkName, length));
    }
  };

  int operatorChanges = 0;
  int lineChanges = 0;
  int stopNumber = 0;
  // The first stop's names are the starting base, so that stop itself never counts as a change.
  const LineRecord& firstLine = network.Lines[routePath[1].Line];
  std::string previousOperator = firstLine.OperatorName;
  std::string previousLine = firstLine.LineName;

  landmarkRow(endpoints.OriginLandmark);
  for (int i = 1; i <= stopCount; ++i) {
    const RouteStop& stop = routePath[i];
    const LineRecord& line = network.Lines[stop.Line];
    const std::string& op = line.OperatorName;
    const std::string& ln = line.LineName;
    const bool marked = stop.ChangeHere == 1;

    if (i == 2 && routePath[1].ChangeHere == 1) {
      // The route starts with a transfer: its second line is the base, and counting starts here.
      previousOperator = op;
      previousLine = ln;
      ++stopNumber;
    } else if (marked) {
      // A marked stop moves the base without counting a change or a station. A transfer at the
      // very end therefore does not add its line to the totals.
      previousOperator = op;
      previousLine = ln;
    } else {
      // The same line name under another operator is another line.
      if (ln != previousLine) {
        // For Main of operator A followed by Main of operator B, this branch counts the line
        // change and the next test the operator change. previousOperator must stay unchanged until
        // both comparisons are done.
        ++lineChanges;
        previousLine = ln;
      } else if (op != previousOperator) {
        ++lineChanges;
      }
      if (op != previousOperator) {
        ++operatorChanges;
        previousOperator = op;
      }
      // Both ends of a change in the middle of the route are unmarked, so each takes a number.
      ++stopNumber;
    }

    view.rows.push_back(
        CutForDisplay(FirstColumn(marked, stopNumber) + " " +
                          StationText(network, stop.Line, stop.Station, TextLength::kWhole),
                      length));
  }
  landmarkRow(endpoints.DestLandmark);

  // Changes are one fewer than the things changed between: unmarked stops on lines X, X, Y of one
  // operator give 1 operator, 2 lines and 3 stations.
  view.summary = "      " + NumberText(operatorChanges + 1) + "   " + NumberText(lineChanges + 1) +
                 "   " + NumberText(stopNumber) + "  ";
  view.operatorCount = static_cast<int16_t>(operatorChanges + 1);
  view.lineCount = static_cast<int16_t>(lineChanges + 1);
  view.stationCount = static_cast<int16_t>(stopNumber);
  return view;
}

std::optional<RouteDetailView> SelectFoundRoute(const Network& network, const Endpoints& endpoints,
                                                const SearchState& search, int row,
                                                RoutePathTable& routePath, TextLength length) {
  // The range is tested while row is still an int, before the narrowing cast below could alter a
  // large value.
  if (row < 0 || row >= kMaxFoundRoutes) {
    return std::nullopt;
  }
  const int16_t stopCount = RebuildRoute(search, static_cast<int16_t>(row + 1), routePath);
  if (stopCount == 0) {
    return std::nullopt;
  }
  MarkRouteChanges(stopCount, network, routePath);
  return ListRoute(network, endpoints, routePath, stopCount, length);
}

std::string RouteDetailText(const RouteDetailView& view) {
  std::string text;
  for (const std::string& row : view.rows) {
    text += row + "\n";
  }
  text += std::string(kOperatorLineStationHeads) + "\n";
  text += view.summary + "\n";
  return text;
}

}  // namespace sorvela
