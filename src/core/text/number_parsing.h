// Reading a number that makes up the whole of a text, as arguments and feed fields write them.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace sorvela {

// The value of `text` as a decimal number of type Number (an int unless told), nullopt for an
// empty text, anything more than the number, or a value out of Number's range.
template <typename Number = int>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

}  // namespace sorvela
