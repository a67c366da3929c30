// Which bytes begin and which may end a code page 932 pair: shared by the decoder and the build
// tool that writes its table, so both cut text into cells alike.
#pragma once

namespace sorvela {

constexpr bool IsCp932LeadByte(unsigned byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

constexpr bool IsCp932TrailByte(unsigned byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

}  // namespace sorvela
