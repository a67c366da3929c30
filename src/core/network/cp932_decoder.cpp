// Code page 932 decoding: glibc's CP932 table, plus the few single bytes it leaves out.
#include "core/network/cp932_decoder.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "core/text/utf8.h"

namespace sorvela {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsTrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// A cell that iconv refused: the code point Windows gives it and how many bytes it takes.
// A lead byte with a proper trail byte is one undefined cell; a lead byte before anything else
// stands alone, so that a comma or line break after it is still read as one.
struct Cell {
  char32_t codePoint;
  std::size_t length;
};

Cell DecodeRefusedCell(const unsigned char* bytes, std::size_t left) {
  const unsigned char byte = bytes[0];
  switch (byte) {
    case 0x80:
      return {U'\u0080', 1};
    case 0xA0:
      return {U'\uF8F0', 1};
    case 0xFD:
    case 0xFE:
    case 0xFF:
      return {static_cast<char32_t>(U'\uF8F1' + (byte - 0xFD)), 1};
    default:
      break;
  }
  if (byte < 0x80) {
    return {byte, 1};  // only reached when iconv is missing altogether
  }
  if (IsLeadByte(byte) && left > 1 && IsTrailByte(bytes[1])) {
    return {kReplacement, 2};
  }
  return {kReplacement, 1};
}

class Converter {
 public:
  Converter() : cd_(iconv_open("UTF-8", "CP932")) {}
  ~Converter() {
    if (IsOpen()) {
      iconv_close(cd_);
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Handle() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace

std::string DecodeCp932(std::string_view bytes) {
  // Every cell of the code page, and U+FFFD, takes at most three bytes of UTF-8.
  constexpr std::size_t kMaxGrowth = 3;
  std::string out(bytes.size() * kMaxGrowth, '\0');
  std::size_t written = 0;

  Converter converter;
  // iconv's interface takes a non-const input pointer but does not write through it.
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    if (converter.IsOpen()) {
      char* outPtr = out.data() + written;
      std::size_t outLeft = out.size() - written;
      const std::size_t rc = iconv(converter.Handle(), &in, &inLeft, &outPtr, &outLeft);
      written = static_cast<std::size_t>(outPtr - out.data());
      if (rc != static_cast<std::size_t>(-1)) {
        break;
      }
      if (errno == E2BIG) {  // not expected with the room above, but never write past the end
        out.resize(out.size() * 2 + 16);
        continue;
      }
    }
    // iconv stopped at a cell it refuses (EILSEQ) or at a lead byte cut off by the end (EINVAL).
    const Cell cell = DecodeRefusedCell(reinterpret_cast<const unsigned char*>(in), inLeft);
    if (out.size() - written < kMaxGrowth) {
      out.resize(out.size() * 2 + 16);
    }
    written += PutUtf8(cell.codePoint, out.data() + written);
    in += cell.length;
    inLeft -= cell.length;
  }
  out.resize(written);
  return out;
}

}  // namespace sorvela
