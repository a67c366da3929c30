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
