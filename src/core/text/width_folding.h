// Folding a name's spaces and widths, so that names that differ only by them compare equal.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/utf8.h"

namespace sorvela {
namespace width_folding {

// Full-width katakana for the half-width forms U+FF61..U+FF9F, in order.
inline constexpr std::array<char32_t, 63> kFullWidthKana = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
    0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB,
    0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1,
    0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5,
    0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9,
    0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C};

inline constexpr char32_t kHalfWidthVoiced = 0xFF9E;
inline constexpr char32_t kHalfWidthSemiVoiced = 0xFF9F;

inline bool IsHaRow(char32_t kana) {
  return kana == 0x30CF || kana == 0x30D2 || kana == 0x30D5 || kana == 0x30D8 || kana == 0x30DB;
}

// The one character a half-width kana and its following sound mark make, if they make one.
inline std::optional<char32_t> WithSoundMark(char32_t kana, char32_t mark) {
  if (mark == kHalfWidthVoiced) {
    if (kana == 0x30A6) {
      return 0x30F4;  // ウ -> ヴ
    }
    if ((kana >= 0x30AB && kana <= 0x30C8 && kana != 0x30C3) || IsHaRow(kana)) {
      return kana + 1;
    }
  }
  if (mark == kHalfWidthSemiVoiced && IsHaRow(kana)) {
    return kana + 2;
  }
  return std::nullopt;
}

// The names are decoded text, so every character is whole UTF-8.
inline std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, i);
    out.push_back(Utf8CodePoint(text.substr(i, length)));
    i += length;
  }
  return out;
}

}  // namespace width_folding

// `name` without its spaces (half-width, full-width, tabs), with full-width ASCII made
// half-width and half-width katakana full-width: two names that differ only by spaces or width
// fold to the same text.
inline std::string FoldSpacesAndWidth(std::string_view name) {
  const std::vector<char32_t> codes = width_folding::DecodeUtf8(name);
  std::string folded;
  folded.reserve(name.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    char32_t code = codes[i];
    if (code == U' ' || code == U'\t' || code == 0x3000) {
      continue;
    }
    if (code >= 0xFF01 && code <= 0xFF5E) {
      code = code - 0xFF01 + 0x21;
    } else if (code >= 0xFF61 && code <= 0xFF9F) {
      code = width_folding::kFullWidthKana[code - 0xFF61];
      if (i + 1 < codes.size()) {
        if (const std::optional<char32_t> marked =
                width_folding::WithSoundMark(code, codes[i + 1])) {
          code = *marked;
          ++i;
        }
      }
    }
    AppendUtf8(folded, code);
  }
  return folded;
}

}  // namespace sorvela
