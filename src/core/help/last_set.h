// The per-user file that remembers the set opened last: its name, its content and reading it back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sorvela {

// In the state directory (platform/user_state.h).
inline constexpr std::string_view kLastSetFileName = "last-set";

// The file's content: one comment line saying what the file is, then the path of the set's line
// file on a line of its own, as its bytes. Empty when the path cannot be written so: an empty
// path, or one holding a line break or a NUL.
std::string FormatLastSet(std::string_view lineFilePath);

// The line file's path in `content`: its first line that is neither empty nor a comment (a line
// starting with '#'), up to a LF or CR. nullopt when there is none, or when the file is no text
// of ours (it holds a NUL).
std::optional<std::string> ParseLastSet(std::string_view content);

}  // namespace sorvela
