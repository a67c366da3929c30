// The file of the set opened last, written and read.
#include "core/help/last_set.h"

namespace sorvela {
namespace {

// The leading '#' makes ParseLastSet skip this line, and the line break at its end keeps the path
// off it.
constexpr std::string_view kComment =
    "# Sorvela: the line file of the set opened last by \"sorvela --resume\"\n";

}  // namespace

std::string FormatLastSet(std::string_view lineFilePath) {
  // The explicit length 3 keeps the NUL in the set; built from the pointer alone, the view would
  // end before it.
  if (lineFilePath.empty() ||
      lineFilePath.find_first_of(std::string_view("\n\r\0", 3)) != std::string_view::npos) {
    return {};
  }
  std::string content(kComment);
  content.append(lineFilePath);
  content.push_back('\n');
  return content;
}

std::optional<std::string> ParseLastSet(std::string_view content) {
  if (content.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  while (!content.empty()) {
    const std::size_t end = content.find_first_of("\r\n");
    const std::string_view line = content.substr(0, end);
    if (!line.empty() && line.front() != '#') {
      return std::string(line);
    }
    if (end == std::string_view::npos) {
      break;
    }
    // Drops a single break character: after CRLF the leftover LF reads as an empty line and is
    // skipped, so "#a\r\n/x" yields "/x".
    content.remove_prefix(end + 1);
  }
  return std::nullopt;
}

}  // namespace sorvela
