// Build tool: writes the code page 932 decoding table as C++, asking glibc's iconv cell by cell.
// Usage: cp932_table_generator OUTPUT_FILE
//
// For every byte that is no lead byte, and for every lead byte followed by every possible byte,
// iconv's answer is written down: the one code point it gives, or kCp932Refused. The build fails
// where iconv answers in a way the table cannot hold (two code points for a cell, a pair whose
// second byte is no trail byte, a code point beyond U+FFFE), so the table is iconv's own.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/network/cp932_bytes.h"

namespace {

constexpr unsigned kRefused = 0xFFFF;  // a noncharacter: no cell of the code page gives it

// What iconv makes of exactly these bytes: the code point, kRefused when it refuses the first
// byte (or, for a pair, the pair), or -1 when its answer fits no table cell.
long Decode(iconv_t cd, const unsigned char* bytes, std::size_t length) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[2] = {static_cast<char>(bytes[0]), length > 1 ? static_cast<char>(bytes[1]) : '\0'};
  unsigned char out[16] = {};
  char* inPtr = in;
  std::size_t inLeft = length;
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t outLeft = sizeof out;
  const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  const std::size_t produced = (sizeof out - outLeft) / 4;
  if (rc == static_cast<std::size_t>(-1)) {
    return (errno == EILSEQ || errno == EINVAL) && produced == 0 && inLeft == length ? kRefused
                                                                                     : -1;
  }
  const unsigned long codePoint = out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24);
  if (produced != 1 || inLeft != 0 || codePoint >= kRefused) {
    return -1;
  }
  return static_cast<long>(codePoint);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cp932_table_generator OUTPUT_FILE\n");
    return 2;
  }
  // UTF-32, four bytes a code point, little-endian and with no byte-order mark.
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::perror("iconv_open CP932");
    return 1;
  }
  std::string text =
      "// Generated at build time by cp932_table_generator from glibc's iconv \"CP932\"; not to "
      "be edited.\n"
      "// kCp932Single: the code point of each byte that is no lead byte (lead bytes: "
      "kCp932Refused).\n"
      "// kCp932Pairs: for each lead byte in order (0x81..0x9F, 0xE0..0xFC), the code point of "
      "the pair\n"
      "// it makes with each second byte 0x00..0xFF; kCp932Refused where iconv refuses.\n"
      "inline constexpr char16_t kCp932Refused = 0xFFFF;\n"
      "inline constexpr char16_t kCp932Single[256] = {";
  char cell[32];
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<unsigned char>(byte);
    long codePoint = kRefused;
    if (!sorvela::IsCp932LeadByte(byte)) {
      codePoint = Decode(cd, &b, 1);
      if (codePoint < 0) {
        std::fprintf(stderr, "iconv gives byte 0x%02X no single code point\n", byte);
        return 1;
      }
    }
    std::snprintf(cell, sizeof cell, "%s0x%04lX,", byte % 8 == 0 ? "\n    " : " ", codePoint);
    text += cell;
  }
  text += "\n};\ninline constexpr char16_t kCp932Pairs[60][256] = {";
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (!sorvela::IsCp932LeadByte(lead)) {
      continue;
    }
    std::snprintf(cell, sizeof cell, "\n    {  // 0x%02X", lead);
    text += cell;
    for (unsigned second = 0; second < 256; ++second) {
      const unsigned char pair[2] = {static_cast<unsigned char>(lead),
                                     static_cast<unsigned char>(second)};
      const long codePoint = Decode(cd, pair, 2);
      if (codePoint < 0 || (codePoint != kRefused && !sorvela::IsCp932TrailByte(second))) {
        std::fprintf(stderr, "iconv reads 0x%02X 0x%02X in a way the decoder cannot hold\n", lead,
                     second);
        return 1;
      }
      std::snprintf(cell, sizeof cell, "%s0x%04lX,", second % 8 == 0 ? "\n        " : " ",
                    codePoint);
      text += cell;
    }
    text += "\n    },";
  }
  text += "\n};\n";
  iconv_close(cd);

  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
      std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
