// The words of the check command's report: one line per problem, and the closing counts.
#pragma once

#include <string>
#include <string_view>

#include "core/network/data_check.h"

namespace sorvela {

// A short name for each kind of problem, as the JSON report gives it ("unmatched-branch").
std::string_view ProblemKindName(ProblemKind kind);

// "FILE:LINE: what is wrong, and what the program makes of it".
std::string ProblemMessage(const DataCheckReport& report, const DataProblem& problem);

// "lines 15, stations 163, transfer points 28, landmarks 22".
std::string CountsLine(const DataCheckReport& report);

}  // namespace sorvela
