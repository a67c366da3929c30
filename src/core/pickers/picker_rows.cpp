// The rows of the line, station and landmark pickers, and what a click on a row picks.
#include "core/pickers/picker_rows.h"

#include <algorithm>
#include <utility>

#include "core/window_texts.h"

namespace sorvela {
namespace {

// The table index a row shows, or nothing when the row cannot be one of `capacity` entries.
std::optional<int16_t> EntryOfRow(int row, int16_t capacity) {
  // Rows count from 0 and table entries from 1. The bound is the size of the table, not the number
  // of entries loaded into it.
  if (row < 0 || row >= capacity) {
    return std::nullopt;
  }
  // Row 0 gives entry 1, and row capacity - 1 gives entry capacity, so the result always fits an
  // int16_t.
  return static_cast<int16_t>(row + 1);
}

}  // namespace

std::vector<std::string> LineRows(const Network& network, TextLength length) {
  const int16_t count = network.LineCount;
  std::vector<std::string> rows;
  // A negative count cast to size_t would ask for an enormous reservation, so it is raised to 0;
  // the loop then adds no rows either.
  rows.reserve(static_cast<std::size_t>(std::max<int16_t>(count, 0)));
  for (int16_t i = 1; i <= count; ++i) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(i)];
    std::string row = line.OperatorName;
    row += kNameSeparator;
    row += line.LineName;
    rows.push_back(CutForDisplay(std::move(row), length));
  }
  return rows;
}

std::vector<std::string> StationRows(const Network& network, int16_t line, TextLength length) {
  std::vector<std::string> rows;
  // SelectedLine is 0 until a line is chosen, and entries count from 1, so 0 gives an empty list
  // here.
  if (line < 1 || line > kMaxLines) {
    return rows;
  }
  const LineRecord& record = network.Lines[static_cast<std::size_t>(line)];
  const int16_t count = record.StationCount;
  rows.reserve(static_cast<std::size_t>(std::max<int16_t>(count, 0)));
  for (int16_t i = 1; i <= count; ++i) {
    rows.push_back(CutForDisplay(record.StationName[static_cast<std::size_t>(i)], length));
  }
  return rows;
}

std::vector<std::string> LandmarkRows(const Network& network, TextLength length) {
  const int16_t count = network.LandmarkCount;
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(std::max<int16_t>(count, 0)));
  for (int16_t i = 1; i <= count; ++i) {
    // The prefix goes on before the cut, so it is part of the text that is measured against the
    // display limit.
    std::string row(kLandmarkRowPrefix);
    row += network.Landmarks[static_cast<std::size_t>(i)].LandmarkName;
    rows.push_back(CutForDisplay(std::move(row), length));
  }
  return rows;
}

std::optional<std::vector<std::string>> ClickLineRow(Endpoints& endpoints, const Network& network,
                                                     int row) {
  const std::optional<int16_t> line = EntryOfRow(row, kMaxLines);
  if (!line) {
    return std::nullopt;
  }
  // A station row carries no line of its own, so ClickStationRow reads the line from here; a line
  // must be clicked first.
  endpoints.SelectedLine = *line;
  // A line without stations gives an empty list, which differs from the nullopt of a rejected row.
  return StationRows(network, *line, TextLength::kShown);
}

std::optional<EndpointCaption> ClickStationRow(Endpoints& endpoints, const Network& network,
                                               int row) {
  const std::optional<int16_t> station = EntryOfRow(row, kMaxStations);
  if (!station) {
    return std::nullopt;
  }
  // The station is remembered even when PickState selects no endpoint and PickStation therefore
  // returns nothing.
  endpoints.SelectedStation = *station;
  return PickStation(endpoints, network, endpoints.SelectedLine, endpoints.SelectedStation);
}

std::optional<EndpointCaption> ClickLandmarkRow(Endpoints& endpoints, const Network& network,
                                                int row) {
  const std::optional<int16_t> landmark = EntryOfRow(row, kMaxLandmarks);
  if (!landmark) {
    return std::nullopt;
  }
  // The caption comes from the table rather than from the row's text, so it lacks the row prefix
  // and is not yet cut.
  return PickLandmark(endpoints, network, *landmark,
                      network.Landmarks[static_cast<std::size_t>(*landmark)].LandmarkName);
}

}  // namespace sorvela
