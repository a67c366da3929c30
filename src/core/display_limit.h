// The longest text a window shows in one row or caption, and the cut that keeps texts within it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sorvela {

// In characters. A row or caption longer than this is shown cut, so that a name of any length
// cannot stall the windows; the tables, the searches and sorvela-cli keep every name whole.
inline constexpr std::size_t kDisplayLimit = 1000;
inline constexpr std::string_view kCutMark = "…";

// Whether a text is made for a window (kShown, cut to the display limit) or for sorvela-cli
// (kWhole).
enum class TextLength : int8_t { kShown, kWhole };

// `text` (UTF-8) itself when it has at most kDisplayLimit characters; otherwise its first
// kDisplayLimit - 1 characters followed by "…". Bytes that are no UTF-8 count one character
// each. With kWhole, `text` itself.
std::string CutForDisplay(std::string text, TextLength length);

}  // namespace sorvela
