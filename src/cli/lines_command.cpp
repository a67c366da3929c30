// The lines command: its answer, its text and JSON, and its place on the command line.
#include "cli/lines_command.h"

#include <utility>

#include "cli/network_loading.h"
#include "core/pickers/picker_rows.h"

namespace sorvela {

// Turns the network's line table into entries and renders them as text or JSON. AnswerLines joins
// each record with its row from the line list through MakeLineEntry, and the renderers read those
// copies, not the network. MakeLineEntry and LineJson are declared in the header as well, so a
// change to them reaches beyond this listing.
LineEntry MakeLineEntry(const Network& network, int16_t line, std::string row) {
  const LineRecord& record = network.Lines[static_cast<std::size_t>(line)];
  return {.index = line,
          .row = std::move(row),
          .operatorName = record.OperatorName,
          .lineName = record.LineName,
          .stationCount = record.StationCount,
          .isLoop = record.IsLoop != 0};
}

Json LineJson(const LineEntry& line) {
  return {{"index", line.index},
          {"row", line.row},
          {"operatorName", line.operatorName},
          {"lineName", line.lineName},
          {"stationCount", line.stationCount},
          {"isLoop", line.isLoop}};
}

LinesAnswer AnswerLines(const Network& network) {
  LinesAnswer answer;
  const std::vector<std::string> rows = LineRows(network, TextLength::kWhole);
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    answer.lines.push_back(MakeLineEntry(network, l, rows[static_cast<std::size_t>(l - 1)]));
  }
  return answer;
}

std::string RenderText(const LinesAnswer& answer) {
  std::string text;
  for (const LineEntry& line : answer.lines) {
    text += std::to_string(line.index) + "\t" + line.row + "\n";
  }
  return text;
}

Json RenderJson(const LinesAnswer& answer) {
  Json lines = Json::array();
  for (const LineEntry& line : answer.lines) {
    lines.push_back(LineJson(line));
  }
  return {{"lines", lines}};
}

namespace {

constexpr CommandTexts kLinesTexts = {
    .name = "lines",
    .synopsis = "lines",
    .summary = "every line: index and the line list's row",
    .help = R"(Usage: sorvela-cli [--dir DIR] [--eki NAME] [--json] lines

Prints every line of the network, one per row: its index, a tab, and the row
the line list shows (operator and line name).
)"};

}  // namespace

std::unique_ptr<Command> MakeLinesCommand() {
  // A load that stops in a file after the line file leaves this listing whole, so the command
  // still succeeds.
  return std::make_unique<ListingCommand<AnswerLines, DataFile::kLineFile>>(kLinesTexts, "line");
}

}  // namespace sorvela
