// Code page 932 decoding, cell by cell, including the cells where it differs from plain Shift_JIS.
#include "core/network/cp932_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace sorvela {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string utf8;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.name;
}

class DecodeCp932Test : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeCp932Test, DecodesAsWindowsDoes) {
  EXPECT_EQ(DecodeCp932(GetParam().bytes), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, DecodeCp932Test,
    ::testing::Values(
        DecodeCase{"Empty", "", ""}, DecodeCase{"Ascii", "NUVA,EKI/+", "NUVA,EKI/+"},
        // 0x5C and 0x7E stay backslash and tilde, not yen sign and overline.
        DecodeCase{"BackslashAndTilde", "\x5C\x7E", "\\~"},
        DecodeCase{"Kanji", "\x8A\xBF\x8E\x9A\x89\x77", "漢字駅"},
        DecodeCase{"Hiragana", "\x82\xA0\x82\xF1", "あん"},
        DecodeCase{"Katakana", "\x83\x41\x83\x93\x81\x5B", "アンー"},
        DecodeCase{"HalfWidthKatakana", "\xA1\xB1\xDE\xDF", "｡ｱﾞﾟ"},
        DecodeCase{"IdeographicSpace", "\x81\x40", "\u3000"},
        // The cells where this code page parts from JIS: wave dash, double vertical line, minus,
        // cent, pound and not signs.
        DecodeCase{"WaveDash", "\x81\x60", "\uFF5E"},
        DecodeCase{"DoubleVerticalLine", "\x81\x61", "\u2225"},
        DecodeCase{"MinusSign", "\x81\x7C", "\uFF0D"},
        DecodeCase{"CentPoundNot", "\x81\x91\x81\x92\x81\xCA", "\uFFE0\uFFE1\uFFE2"},
        DecodeCase{"NecRow13", "\x87\x40\x87\x54\x87\x82\x87\x90\x87\x9C", "①Ⅰ№≒∪"},
        DecodeCase{"NecSelectedIbmExtension", "\xED\x40\xEE\xEF\xEE\xF9\xEE\xFC",
                   "\u7E8A\u2170\uFFE2\uFF02"},
        DecodeCase{"IbmExtension", "\xFA\x40\xFA\x54\xFA\x55\xFC\x4B", "\u2170\uFFE2\uFFE4\u9ED1"},
        DecodeCase{"UserDefinedArea", "\xF0\x40\xF0\xFC\xF9\xFC", "\uE000\uE0BB\uE757"},
        // The five single bytes glibc refuses and Windows maps.
        DecodeCase{"Byte80", "a\x80z", "a\u0080z"}, DecodeCase{"ByteA0", "a\xA0z", "a\uF8F0z"},
        DecodeCase{"BytesFDtoFF", "\xFD\xFE\xFF", "\uF8F1\uF8F2\uF8F3"},
        // Control bytes are characters like any other (other decoders swap 0x1A, 0x1C and 0x7F).
        DecodeCase{"ControlBytes", "\x1A\x1C\x7F", "\x1A\x1C\x7F"},
        // An undefined pair is one cell; a lead byte before a byte that cannot follow it stands
        // alone, so the comma or line break after it survives.
        DecodeCase{"UndefinedPair", "\x82\xA0\x85\x40\x82\xA2", "あ\uFFFDい"},
        DecodeCase{"UnusedLeadBytes", "\xEB\x40\xEF\x9F", "\uFFFD\uFFFD"},
        DecodeCase{"PairPastTheLastCell", "\xFC\xFC", "\uFFFD"},
        DecodeCase{"LeadBeforeComma", "\x81,b", "\uFFFD,b"},
        DecodeCase{"LeadBeforeLineBreak", "\x9F\r\nb", "\uFFFD\r\nb"},
        DecodeCase{"LeadBeforeSingleByteCell", "\x81\xFD", "\uFFFD\uF8F1"},
        DecodeCase{"TruncatedLeadAtEnd", "\x82\xA0\x82", "あ\uFFFD"},
        DecodeCase{"ManyErrorsInARow", "\x85\x40\x85\x40\x80\x80", "\uFFFD\uFFFD\u0080\u0080"}),
    [](const ::testing::TestParamInfo<DecodeCase>& cell) { return cell.param.name; });

TEST(DecodeCp932, GoesOnAfterAnErrorDeepInALongText) {
  const std::string run(100000, 'a');
  EXPECT_EQ(DecodeCp932(run + "\x85\x40" + run + "\x82\xA0"), run + "\uFFFD" + run + "あ");
}

}  // namespace
}  // namespace sorvela
