// Code page 932 decoding, cell by cell, including the cells where it differs from plain Shift_JIS.
#include "core/network/cp932_decoder.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "core/text/utf8.h"
#include "support/case_name.h"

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
    testing::CaseName());

// The decoder as it was before the table: iconv over the text, and where iconv stops, the five
// single bytes Windows maps, U+FFFD for a pair or a lone byte. The table decoder must give the
// same text for every input.
class IconvDecoder {
 public:
  IconvDecoder() : cd_(iconv_open("UTF-8", "CP932")) {}
  ~IconvDecoder() { iconv_close(cd_); }
  IconvDecoder(const IconvDecoder&) = delete;
  IconvDecoder& operator=(const IconvDecoder&) = delete;

  std::string Decode(std::string_view bytes) const {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out(bytes.size() * 3 + 4, '\0');
    std::size_t written = 0;
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
      char* outPtr = out.data() + written;
      std::size_t outLeft = out.size() - written;
      const std::size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
      written = static_cast<std::size_t>(outPtr - out.data());
      if (rc != static_cast<std::size_t>(-1)) {
        break;
      }
      const auto* cell = reinterpret_cast<const unsigned char*>(in);
      std::size_t length = 1;
      char32_t codePoint = U'\uFFFD';
      if (cell[0] == 0x80) {
        codePoint = U'\u0080';
      } else if (cell[0] == 0xA0) {
        codePoint = U'\uF8F0';
      } else if (cell[0] >= 0xFD) {
        codePoint = static_cast<char32_t>(U'\uF8F1' + (cell[0] - 0xFD));
      } else if (IsLead(cell[0]) && inLeft > 1 && IsTrail(cell[1])) {
        length = 2;
      }
      written += PutUtf8(codePoint, out.data() + written);
      in += length;
      inLeft -= length;
    }
    out.resize(written);
    return out;
  }

 private:
  static bool IsLead(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
  }
  static bool IsTrail(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
  }
  iconv_t cd_;
};

std::string Bytes(std::initializer_list<unsigned> bytes) {
  std::string out;
  for (unsigned byte : bytes) {
    out += static_cast<char>(byte);
  }
  return out;
}

TEST(DecodeCp932, AsIconvForEverySingleByteAndEveryPair) {
  const IconvDecoder iconv;
  for (unsigned first = 0; first < 256; ++first) {
    const std::string single = Bytes({first});
    ASSERT_EQ(DecodeCp932(single), iconv.Decode(single)) << "byte " << first;
    for (unsigned second = 0; second < 256; ++second) {
      const std::string pair = Bytes({first, second});
      ASSERT_EQ(DecodeCp932(pair), iconv.Decode(pair)) << "bytes " << first << " " << second;
    }
  }
}

// Cells one after another, the ASCII runs that go eight bytes at a time among them: random
// texts of bytes drawn mostly from lead, trail and separator bytes.
TEST(DecodeCp932, AsIconvForRandomTexts) {
  const IconvDecoder iconv;
  const std::string pool =
      Bytes({0x81, 0x82, 0x88, 0x9F, 0xE0, 0xEA, 0xFC, 0x40, 0x7E, 0x7F, 0x80, 0xA0, 0xA1,
             0xDF, 0xFD, 0xFF, 0x2C, 0x0D, 0x0A, 0x22, 0x00, 0x41, 0x5C, 0xFA, 0x55});
  uint32_t seed = 1;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (uint32_t k = 0, length = next() % 40; k < length; ++k) {
      text += next() % 4 == 0 ? std::string(next() % 12, 'a')
                              : std::string(1, pool[next() % pool.size()]);
    }
    ASSERT_EQ(DecodeCp932(text), iconv.Decode(text)) << "round " << round;
  }
}

// Long texts are decoded piece by piece into a text that grows as it needs: a pair across the
// end of a piece, and cells that take three bytes each, come out whole.
TEST(DecodeCp932, LongTextsOfPairsAndOfThreeByteCells) {
  std::string pairs = "a";
  std::string hiragana = "a";
  std::string halfWidth;
  std::string katakana;
  for (int i = 0; i < 40000; ++i) {
    pairs += "\x82\xA0";
    hiragana += "あ";
    halfWidth += "\xB1";
    katakana += "ｱ";
  }
  EXPECT_EQ(DecodeCp932(pairs), hiragana);
  EXPECT_EQ(DecodeCp932(halfWidth), katakana);
}

TEST(DecodeCp932, GoesOnAfterAnErrorDeepInALongText) {
  const std::string run(100000, 'a');
  EXPECT_EQ(DecodeCp932(run + "\x85\x40" + run + "\x82\xA0"), run + "\uFFFD" + run + "あ");
}

}  // namespace
}  // namespace sorvela
