// Readings folded: kana scripts made one, romaji spelt one way.
#include "core/pickers/reading_folding.h"

#include "core/pickers/place_name_index.h"
#include "core/text/utf8.h"

namespace sorvela {
namespace {

// The plain vowel of a Latin vowel with a macron or a circumflex, either case; else 0.
char PlainVowel(char32_t c) {
  switch (c) {
    case U'ā':
    case U'Ā':
    case U'â':
    case U'Â':
      return 'a';
    case U'ī':
    case U'Ī':
    case U'î':
    case U'Î':
      return 'i';
    case U'ū':
    case U'Ū':
    case U'û':
    case U'Û':
      return 'u';
    case U'ē':
    case U'Ē':
    case U'ê':
    case U'Ê':
      return 'e';
    case U'ō':
    case U'Ō':
    case U'ô':
    case U'Ô':
      return 'o';
    default:
      return 0;
  }
}

bool IsVowel(char c) {
  return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o';
}

// Appends a Latin letter, spelling a long vowel as one and m before b or p as n.
void AppendLatin(std::string& out, char letter) {
  if (IsVowel(letter) && !out.empty()) {
    const char before = out.back();
    if (before == letter || (before == 'o' && letter == 'u')) {
      return;
    }
  }
  if ((letter == 'b' || letter == 'p') && !out.empty() && out.back() == 'm') {
    out.back() = 'n';
  }
  out.push_back(letter);
}

}  // namespace

std::string FoldReading(std::string_view text) {
  const std::string folded = FoldForCompletion(text);
  std::string out;
  out.reserve(folded.size());
  for (std::size_t at = 0; at < folded.size();) {
    const std::size_t length = Utf8CharacterLength(folded, at);
    const std::string_view character = std::string_view(folded).substr(at, length);
    at += length;
    if (length == 1) {
      char c = character[0];
      if (c == '\'' || c == '-' || c == '.') {
        continue;
      }
      if (c >= 'A' && c <= 'Z') {
        c = static_cast<char>(c - 'A' + 'a');
      }
      if (c >= 'a' && c <= 'z') {
        AppendLatin(out, c);
      } else {
        out.push_back(c);
      }
      continue;
    }
    const char32_t point = Utf8CodePoint(character);
    if (const char vowel = PlainVowel(point)) {
      AppendLatin(out, vowel);
    } else if (point >= U'ぁ' && point <= U'ゖ') {
      AppendUtf8(out, point + (U'ァ' - U'ぁ'));
    } else if (point != U'’') {
      out += character;
    }
  }
  return out;
}

bool IsReadAs(const NameReading& reading, std::string_view wanted) {
  if (wanted.empty()) {
    return false;
  }
  // Folding keeps the length of kana and never lengthens romaji: most readings are passed over
  // without being folded.
  if (reading.kana.size() == wanted.size() && FoldReading(reading.kana) == wanted) {
    return true;
  }
  const std::string_view romaji = reading.romaji;
  if (romaji.size() < wanted.size()) {
    return false;
  }
  const char first = romaji.front() >= 'A' && romaji.front() <= 'Z'
                         ? static_cast<char>(romaji.front() - 'A' + 'a')
                         : romaji.front();
  if (first >= 'a' && first <= 'z' && first != 'm' && first != wanted.front()) {
    return false;
  }
  return FoldReading(romaji) == wanted;
}

}  // namespace sorvela
