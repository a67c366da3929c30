// Decoding code page 932 (Windows Japanese) text to UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sorvela {

// Decodes `bytes` cell for cell as Windows does. A byte or byte pair that is no character of the
// code page becomes U+FFFD and decoding goes on; so does a lead byte cut off by the end.
std::string DecodeCp932(std::string_view bytes);

// Bytes at which a decoding stops, as a set of bits: bit b for byte b. Only bytes below 0x2D may
// be in it; none of them is ever the second byte of a pair, so each is a cell of its own and the
// text before it decodes as it would as part of the whole.
using StopBytes = uint64_t;
constexpr StopBytes StopAt(std::initializer_list<char> bytes) {
  StopBytes stops = 0;
  for (const char byte : bytes) {
    stops |= StopBytes{1} << static_cast<unsigned char>(byte);
  }
  return stops;
}
inline constexpr unsigned kStopBytesBelow = 0x2D;

// Decodes one piece of text after another into one buffer, which grows to the longest: a reader
// decodes each field as it finds its end, in one pass over the file's bytes.
class Cp932Decoder {
 public:
  struct Piece {
    std::string_view text;  // UTF-8, valid until the next Decode
    std::size_t end;        // where the decoding stopped: at a stop byte or the end of `bytes`
  };

  // The text of `bytes` from `from` up to the first of `stops` or the end.
  Piece Decode(std::string_view bytes, std::size_t from, StopBytes stops);

 private:
  std::string buffer_;
};

}  // namespace sorvela
