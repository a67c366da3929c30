// The lines command: every line of the network with the row the line list shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/json_output.h"
#include "core/network/network_tables.h"

namespace sorvela {

// A line as lines and stations print it.
struct LineEntry {
  int16_t index = 0;
  std::string row;  // the line list's row
  std::string operatorName;
  std::string lineName;
  int16_t stationCount = 0;
  bool isLoop = false;
};

// `row` is the line list's row of `line`.
LineEntry MakeLineEntry(const Network& network, int16_t line, std::string row);
Json LineJson(const LineEntry& line);

struct LinesAnswer {
  std::vector<LineEntry> lines;
};

LinesAnswer AnswerLines(const Network& network);
std::string RenderText(const LinesAnswer& answer);  // "INDEX<tab>ROW" per line
Json RenderJson(const LinesAnswer& answer);

std::unique_ptr<Command> MakeLinesCommand();

}  // namespace sorvela
