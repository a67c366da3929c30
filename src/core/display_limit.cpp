// Cutting window texts to the display limit.
#include "core/display_limit.h"

#include "core/text/utf8.h"

namespace sorvela {

std::string CutForDisplay(std::string text, TextLength length) {
  if (length == TextLength::kWhole || text.size() <= kDisplayLimit) {
    return text;  // no more bytes than the limit, so no more characters either
  }
  // Where the character after the first kDisplayLimit - 1 begins, if the text has one more.
  std::size_t characters = 0;
  std::size_t cut = std::string::npos;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (IsUtf8Continuation(text[at])) {
      continue;
    }
    ++characters;
    if (characters == kDisplayLimit) {
      cut = at;
    } else if (characters > kDisplayLimit) {
      text.resize(cut);
      text += kCutMark;
      return text;
    }
  }
  return text;
}

}  // namespace sorvela
