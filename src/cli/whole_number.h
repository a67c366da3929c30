// Reading a whole decimal number from an argument, as indices and counts are written.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace sorvela {

// The value of `text` as a whole decimal number, nullopt for anything else or out of int range.
inline std::optional<int> ParseNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

}  // namespace sorvela
