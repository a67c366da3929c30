// Cutting window texts to the display limit.
#include "core/display_limit.h"

namespace sorvela {
namespace {

bool StartsCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

std::string CutForDisplay(std::string text, TextLength length) {
  if (length == TextLength::kWhole || text.size() <= kDisplayLimit) {
    return text;  // no more bytes than the limit, so no more characters either
  }
  // Where the character after the first kDisplayLimit - 1 begins, if the text has one more.
  std::size_t characters = 0;
  std::size_t cut = std::string::npos;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!StartsCharacter(text[at])) {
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
