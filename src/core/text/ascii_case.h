// Comparing names with the case of A to Z ignored, as the data files' home system compares them.
#pragma once

#include <algorithm>
#include <string_view>

namespace sorvela {

// Only A to Z fold: every other byte, a UTF-8 one included, stays as it is.
constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace sorvela
