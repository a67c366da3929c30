// Writing a code point as UTF-8, the core's one text encoding, and telling its characters apart.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace sorvela {

// Writes `codePoint` (at most U+10FFFF) as UTF-8 into `out`, which has room for four bytes;
// returns the bytes written.
constexpr std::size_t PutUtf8(char32_t codePoint, char* out) {
  if (codePoint < 0x80) {
    out[0] = static_cast<char>(codePoint);
    return 1;
  }
  if (codePoint < 0x800) {
    out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
    out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 2;
  }
  if (codePoint < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (codePoint >> 18));
  out[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
  return 4;
}

inline void AppendUtf8(std::string& out, char32_t codePoint) {
  char bytes[4] = {};
  out.append(bytes, PutUtf8(codePoint, bytes));
}

// A byte that carries on a character begun before it (10xxxxxx), so begins none.
constexpr bool IsUtf8Continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The length in bytes of the character that begins at `at` (before text.size()): its first byte
// and the continuation bytes after it.
constexpr std::size_t Utf8CharacterLength(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && IsUtf8Continuation(text[end])) {
    ++end;
  }
  return end - at;
}

// The code point of one character as Utf8CharacterLength cuts it: the lead byte's bits, then six
// of each continuation byte's.
constexpr char32_t Utf8CodePoint(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character.front());
  char32_t code = lead >= 0xF0   ? lead & 0x07U
                  : lead >= 0xE0 ? lead & 0x0FU
                  : lead >= 0xC0 ? lead & 0x1FU
                                 : lead;
  for (std::size_t k = 1; k < character.size(); ++k) {
    code = (code << 6) | (static_cast<unsigned char>(character[k]) & 0x3FU);
  }
  return code;
}

// The characters of `text`: every byte that is no continuation byte begins one.
inline std::size_t Utf8CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return !IsUtf8Continuation(byte); }));
}

}  // namespace sorvela
