// The check command's report as text (one line per problem, then the counts) and as JSON.
#pragma once

#include <string>
#include <string_view>

#include "cli/json_output.h"
#include "core/network/data_check.h"

namespace sorvela {

// A short name for each kind of problem, as the JSON report gives it ("unmatched-branch").
std::string_view ProblemKindName(ProblemKind kind);

// "FILE:LINE: what is wrong, and what the program makes of it".
std::string ProblemMessage(const DataCheckReport& report, const DataProblem& problem);

// "lines 15, stations 163, transfer points 28, landmarks 22".
std::string CountsLine(const DataCheckReport& report);

// Each problem's message, "no problems found" when there is none, then the counts.
std::string RenderText(const DataCheckReport& report);
Json RenderJson(const DataCheckReport& report);

}  // namespace sorvela
