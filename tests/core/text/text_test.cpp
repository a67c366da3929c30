// The core's shared text helpers: UTF-8 writing, ASCII case, number texts.
#include <gtest/gtest.h>

#include <string>

#include "core/text/ascii_case.h"
#include "core/text/number_text.h"
#include "core/text/utf8.h"

namespace sorvela {
namespace {

TEST(AppendUtf8, WritesEachLengthAtItsBounds) {
  struct Case {
    char32_t codePoint;
    std::string bytes;
  };
  const Case cases[] = {
      {U'\u0000', std::string(1, '\0')},
      {U'\u007F', "\x7F"},
      {U'\u0080', "\xC2\x80"},
      {U'\u07FF', "\xDF\xBF"},
      {U'\u0800', "\xE0\xA0\x80"},
      {U'\uFF5E', "\xEF\xBD\x9E"},  // the wave dash of the code page
      {U'\uFFFD', "\xEF\xBF\xBD"},
      {U'\U00010000', "\xF0\x90\x80\x80"},
      {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    std::string out = "a";
    AppendUtf8(out, c.codePoint);
    EXPECT_EQ(out, "a" + c.bytes) << static_cast<uint32_t>(c.codePoint);
  }
}

// Each written code point reads back whole, and a broken byte is a character of its own.
TEST(Utf8CharacterLength, CutsCharactersAndTheyReadBack) {
  for (const char32_t code : {U'\u0041', U'\u00E9', U'\u99C5', U'\uFFFD', U'\U0001F683'}) {
    std::string text;
    AppendUtf8(text, code);
    text += "z";
    const std::size_t length = Utf8CharacterLength(text, 0);
    EXPECT_EQ(length, text.size() - 1) << static_cast<uint32_t>(code);
    EXPECT_EQ(Utf8CodePoint(std::string_view(text).substr(0, length)), code);
  }
  const std::string broken =
      "\x80\x80"
      "a\xE9"
      "b";
  EXPECT_EQ(Utf8CharacterLength(broken, 0), 2U);  // a stray continuation runs with the one before
  EXPECT_EQ(Utf8CharacterLength(broken, 2), 1U);
  EXPECT_EQ(Utf8CharacterLength(broken, 3), 1U);  // a lead byte without its continuation
  EXPECT_EQ(Utf8CharacterCount("駅a\xE9"), 3U);
}

TEST(EqualIgnoringAsciiCase, FoldsOnlyAToZ) {
  EXPECT_TRUE(EqualIgnoringAsciiCase("NUVA.CHG", "nuva.chg"));
  EXPECT_TRUE(EqualIgnoringAsciiCase("Nuva.Eki", "nUVA.eKI"));
  EXPECT_TRUE(EqualIgnoringAsciiCase("", ""));
  EXPECT_FALSE(EqualIgnoringAsciiCase("NUVA.CHG", "NUVA.CH"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("@[", "`{"));              // the neighbours of A..Z and a..z
  EXPECT_FALSE(EqualIgnoringAsciiCase("\xC3\x84", "\xC3\xA4"));  // Ä and ä: not ASCII
  EXPECT_FALSE(EqualIgnoringAsciiCase("ＮＵＶＡ", "ｎｕｖａ"));
}

TEST(NumberText, HasThePlaceOfTheSign) {
  EXPECT_EQ(NumberText(7), " 7");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(200), " 200");
  EXPECT_EQ(NumberText(-5), "-5");
  EXPECT_EQ(NumberText(-32768), "-32768");
}

}  // namespace
}  // namespace sorvela
