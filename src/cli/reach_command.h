// The reach command: how many stations a place reaches with 0, 1, 2 ... transfers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/json_output.h"
#include "cli/place_syntax.h"
#include "core/search/reach.h"

namespace sorvela {

struct ReachAnswer {
  Place from;
  std::string text;  // PlaceText
  std::vector<ReachRow> rows;
};

ReachAnswer AnswerReach(const Network& network, const Place& from, int16_t maxTransfers);
// "TRANSFERS<tab>STATIONS<tab>FARTHEST<tab>STOPS" per row; the last two empty when nothing is
// reached.
std::string RenderText(const ReachAnswer& answer);
Json RenderJson(const ReachAnswer& answer);

std::unique_ptr<Command> MakeReachCommand();

}  // namespace sorvela
