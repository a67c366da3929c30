// The stations command: every station of one line, in order along it.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/json_output.h"
#include "cli/lines_command.h"

namespace sorvela {

struct StationsAnswer {
  LineEntry line;
  std::vector<std::string> names;  // station k + 1 is names[k]
};

// A line by its index, or by "OPERATOR/LINE"; 0 after saying why there is none.
int16_t ResolveLine(std::ostream& err, const Network& network, const std::string& text);

StationsAnswer AnswerStations(const Network& network, int16_t line);
std::string RenderText(const StationsAnswer& answer);  // "INDEX<tab>NAME" per station
Json RenderJson(const StationsAnswer& answer);

std::unique_ptr<Command> MakeStationsCommand();

}  // namespace sorvela
