// Decoding code page 932 (Windows Japanese) text to UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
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

}  // namespace sorvela
