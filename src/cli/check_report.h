// The check command's report as text (one line per problem, then the counts) and as JSON.
#pragma once

#include <cstdint>
#include <iosfwd>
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

// Of each kind of problem the first this many are listed; the rest are counted, so that the
// report of a file with a fault on every line stays short and its memory small.
inline constexpr int64_t kListedPerKind = 100;
static_assert(kListedPerKind <= kKeptPerKind, "the check keeps every problem listed");

// Each listed problem's message, how many more of a kind were not listed, "no problems found"
// when there is none, then the counts; written line by line.
void WriteText(std::ostream& out, const DataCheckReport& report);
// The same as one JSON document, written problem by problem.
void WriteJson(std::ostream& out, const DataCheckReport& report);

}  // namespace sorvela
