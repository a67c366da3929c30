// What sorvela-cli says on standard error (a failure's one-line reason, warnings, candidates), and
// any text it prints made safe for a terminal.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/overflow_codes.h"

namespace sorvela {

// `text` with every control character but tab and line feed shown as \xNN (its code in hex, so
// U+009B is \x9B), and so every byte that is no part of a UTF-8 character: a name read from a
// file cannot move the cursor, recolour or retitle the terminal, or ring its bell.
std::string TerminalSafe(std::string_view text);

// "sorvela-cli: MESSAGE"; returns `status`.
int Fail(std::ostream& err, std::string_view message, int status);
int UsageError(std::ostream& err, std::string_view message);

// "sorvela-cli: warning: MESSAGE".
void Warn(std::ostream& err, std::string_view message);

// " (see sorvela-cli COMMAND --help)", or of the usage when `command` is empty.
std::string SeeHelp(std::string_view command);

// Candidates after an error line, indented, with how many more there were in all (`count`).
void ListCandidates(std::ostream& err, const std::vector<std::string>& candidates,
                    std::size_t count);

// The capacity messages that the windows would show in the overflow window.
OverflowReporter OverflowToStderr(std::ostream& err);

}  // namespace sorvela
