// The find command: the place-name search's rows for a text, and the place behind each.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/json_output.h"
#include "cli/place_syntax.h"
#include "core/network/overflow_codes.h"
#include "core/program.h"

namespace sorvela {

struct PlaceHit {
  Place place;      // a station, or a landmark
  std::string row;  // the search list's row
};

struct FindAnswer {
  std::string text;
  // The search met more hits than its table holds; it then lists nothing.
  bool tooManyHits = false;
  std::vector<std::string> rows;  // the search list's rows (" ありません " alone for no hit)
  std::vector<PlaceHit> hits;
};

// Runs the place-name search over `program` as its window does; a full table is reported
// through `report`.
FindAnswer AnswerFind(Program& program, const std::string& text, const OverflowReporter& report);
// "station<tab>LINE:STATION<tab>ROW" or "landmark<tab>@LANDMARK<tab>ROW" per hit, the one row
// when there is none, nothing when there were too many.
std::string RenderText(const FindAnswer& answer);
Json RenderJson(const FindAnswer& answer);

std::unique_ptr<Command> MakeFindCommand();

}  // namespace sorvela
