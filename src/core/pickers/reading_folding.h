// Matching a typed text against names' readings: kana of either script and romaji, folded alike.
#pragma once

#include <string>
#include <string_view>

#include "core/network/name_readings.h"

namespace sorvela {

// The form a reading and a typed text are compared in: spaces, widths and small kana as the
// completer folds them (FoldForCompletion), hiragana as katakana; in Latin letters, capitals as
// small ones, vowels with a macron or circumflex as the plain ones, a long vowel as one (ou, oo,
// uu, aa, ii, ee), m before b or p as n, apostrophes, hyphens and full stops left out. So
// しんじゅく, シンジュク, ｼﾝｼﾞｭｸ and Shinjuku fold alike, and tokyo, toukyou and Tōkyō too.
std::string FoldReading(std::string_view text);

// Whether `wanted` (a text as FoldReading folds it) is the kana or the romaji of `reading`.
bool IsReadAs(const NameReading& reading, std::string_view wanted);

}  // namespace sorvela
