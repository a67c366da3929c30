// Printing an answer: its text, or its JSON document under the format version.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/command.h"
#include "cli/reporting.h"

namespace sorvela {

using Json = nlohmann::ordered_json;

// The version of the JSON documents' shape; it changes when a key changes its meaning or goes
// away, and when route gained its conditions and each route its transfers (2).
inline constexpr int kJsonFormat = 3;

// Prints one document: `{"format": kJsonFormat}` followed by the members of `document`.
void PrintJson(std::ostream& out, const Json& document);
// The same under a format of its own, for documents versioned apart from the others.
void PrintJson(std::ostream& out, const Json& document, int format);

// Every answer type has a RenderText and a RenderJson beside it. The text is made safe for a
// terminal; the JSON escapes control characters itself.
template <class Answer>
void PrintAnswer(const Invocation& invocation, const Answer& answer) {
  if (invocation.options.json) {
    PrintJson(invocation.out, RenderJson(answer));
  } else {
    invocation.out << TerminalSafe(RenderText(answer));
  }
}

}  // namespace sorvela
