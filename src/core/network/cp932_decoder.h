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

// The most bytes of UTF-8 that `n` bytes of code page 932 decode to, plus the two that the
// decoding may write past its text: room enough for DecodeCp932Into.
constexpr std::size_t DecodedRoom(std::size_t n) {
  return 3 * n + 2;
}

// Decodes all of `bytes` into `out`, which has room for DecodedRoom(bytes.size()) bytes, and
// returns how many it wrote: a reader that has found a field's end on the file's bytes decodes
// the field straight into the place that keeps it.
std::size_t DecodeCp932Into(std::string_view bytes, char* out);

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

struct DecodedPiece {
  std::size_t read;     // where the decoding stopped: at a stop byte, at or just past `stop`, or
                        // at the end of the bytes
  std::size_t written;  // how many bytes it wrote
  bool stopped;         // at one of the stop bytes, which `read` points to
};

// Decodes `bytes` from `from` into `out` up to the first of `stops`, or until the cells that
// begin before `stop` are done (with a run of ASCII up to seven bytes beyond): a reader decodes a
// field while it looks for its end. `out` needs room for DecodedRoom(stop - from + 8) bytes.
DecodedPiece DecodeCp932Until(std::string_view bytes, std::size_t from, std::size_t stop,
                              StopBytes stops, char* out);

}  // namespace sorvela
