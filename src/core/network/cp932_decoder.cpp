// Code page 932 decoding by table: glibc's CP932 table, taken from iconv when the program is
// built, plus the few single bytes it leaves out.
#include "core/network/cp932_decoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/network/cp932_bytes.h"
#include "core/text/utf8.h"

namespace sorvela {
namespace {

// kCp932Refused, kCp932Single and kCp932Pairs, written by cp932_table_generator.
#include "core/network/cp932_table.inc"

constexpr char32_t kReplacement = U'\uFFFD';

// The code point of a single byte that iconv refuses: the five that Windows maps, and U+FFFD for
// the rest.
constexpr char32_t RefusedByte(unsigned byte) {
  switch (byte) {
    case 0x80:
      return U'\u0080';
    case 0xA0:
      return U'\uF8F0';
    case 0xFD:
    case 0xFE:
    case 0xFF:
      return static_cast<char32_t>(U'\uF8F1' + (byte - 0xFD));
    default:
      return kReplacement;
  }
}

// One cell as UTF-8, ready to copy: its bytes and how many there are. A length of 0 marks a lead
// byte in the single-byte table, and a second byte that is no trail byte in the pair table.
struct Utf8Cell {
  std::array<char, 3> bytes{};
  uint8_t length = 0;
};

constexpr Utf8Cell CellOf(char32_t codePoint) {
  char bytes[4] = {};
  Utf8Cell cell;
  cell.length = static_cast<uint8_t>(PutUtf8(codePoint, bytes));
  cell.bytes = {bytes[0], bytes[1], bytes[2]};
  return cell;
}

constexpr std::array<Utf8Cell, 256> MakeSingleCells() {
  std::array<Utf8Cell, 256> cells{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    if (!IsCp932LeadByte(byte)) {
      const char16_t codePoint = kCp932Single[byte];
      cells[byte] = CellOf(codePoint == kCp932Refused ? RefusedByte(byte) : codePoint);
    }
  }
  return cells;
}

// A pair iconv refuses is one undefined cell when its second byte can follow a lead byte;
// otherwise the lead byte stands alone, so that a comma or line break after it is still read.
constexpr std::array<std::array<Utf8Cell, 256>, 60> MakePairCells() {
  std::array<std::array<Utf8Cell, 256>, 60> cells{};
  for (std::size_t lead = 0; lead < cells.size(); ++lead) {
    for (unsigned second = 0; second < 256; ++second) {
      const char16_t codePoint = kCp932Pairs[lead][second];
      if (codePoint != kCp932Refused) {
        cells[lead][second] = CellOf(codePoint);
      } else if (IsCp932TrailByte(second)) {
        cells[lead][second] = CellOf(kReplacement);
      }
    }
  }
  return cells;
}

constexpr std::array<uint8_t, 256> MakeLeadIndex() {
  std::array<uint8_t, 256> index{};
  uint8_t next = 0;
  for (unsigned byte = 0; byte < 256; ++byte) {
    if (IsCp932LeadByte(byte)) {
      index[byte] = next++;
    }
  }
  return index;
}

constexpr std::array<Utf8Cell, 256> kSingleCells = MakeSingleCells();
constexpr std::array<std::array<Utf8Cell, 256>, 60> kPairCells = MakePairCells();
constexpr std::array<uint8_t, 256> kLeadIndex = MakeLeadIndex();
constexpr Utf8Cell kReplacementCell = CellOf(kReplacement);

struct Progress {
  std::size_t read = 0;
  std::size_t written = 0;
  bool stopped = false;  // at one of the stop bytes, which `read` points to
};

// Whether any byte of `word`, all of them ASCII, is below kStopBytesBelow.
bool MayHoldStop(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101U;
  constexpr uint64_t kHighBits = 0x8080808080808080U;
  return ((word - kOnes * kStopBytesBelow) & ~word & kHighBits) != 0;
}

// Decodes the cells of `bytes` that begin before `stop` (the last may end one byte after it, and
// a run of ASCII up to seven) into `out`, from where `at` says, or up to the first of `stops`.
// Each cell is copied as three bytes, so `out` needs room for three bytes a byte read, and two
// beyond.
template <bool kStops>
Progress DecodeUpTo(std::string_view bytes, std::size_t stop, char* out, Progress at,
                    StopBytes stops) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t read = at.read;
  std::size_t written = at.written;
  while (read < stop) {
    // Runs of ASCII (fields of digits, separators, line breaks) go eight bytes at a time.
    if (in[read] < 0x80 && size - read >= 8) {
      uint64_t word = 0;
      std::memcpy(&word, in + read, sizeof word);
      if ((word & 0x8080808080808080U) == 0 && (!kStops || !MayHoldStop(word))) {
        std::memcpy(out + written, in + read, sizeof word);
        read += sizeof word;
        written += sizeof word;
        continue;
      }
    }
    const unsigned char byte = in[read];
    if (kStops && byte < kStopBytesBelow && ((stops >> byte) & 1) != 0) {
      return {read, written, true};
    }
    const Utf8Cell* cell = &kSingleCells[byte];
    std::size_t used = 1;
    if (cell->length == 0) {  // a lead byte
      const Utf8Cell* pair =
          read + 1 < size ? &kPairCells[kLeadIndex[byte]][in[read + 1]] : nullptr;
      if (pair != nullptr && pair->length != 0) {
        cell = pair;
        used = 2;
      } else {
        cell = &kReplacementCell;  // cut off, or no trail byte follows: the lead byte stands alone
      }
    }
    std::memcpy(out + written, cell->bytes.data(), cell->bytes.size());
    written += cell->length;
    read += used;
  }
  return {read, written};
}

// Decodes all of `bytes` into `out` piece by piece: Japanese text takes about half as much room
// again in UTF-8 as in this code page, but a single byte may take three, so `out` grows only
// where it needs the room. Its size may end above what was written.
std::size_t DecodeGrowing(std::string_view bytes, std::string& out) {
  constexpr std::size_t kPiece = 1 << 14;
  Progress at;
  while (at.read < bytes.size()) {
    const std::size_t stop = std::min(bytes.size(), at.read + kPiece);
    const std::size_t room = (stop - at.read + 8) * 3 + 2;
    if (out.size() - at.written < room) {
      out.resize(std::max(out.size() + out.size() / 2, at.written + room));
    }
    at = DecodeUpTo<false>(bytes, stop, out.data(), at, 0);
  }
  return at.written;
}

}  // namespace

std::string DecodeCp932(std::string_view bytes) {
  std::string out;
  out.resize(bytes.size() + bytes.size() / 2 + 16);
  out.resize(DecodeGrowing(bytes, out));
  return out;
}

std::size_t DecodeCp932Into(std::string_view bytes, char* out) {
  return DecodeUpTo<false>(bytes, bytes.size(), out, Progress{}, 0).written;
}

DecodedPiece DecodeCp932Until(std::string_view bytes, std::size_t from, std::size_t stop,
                              StopBytes stops, char* out) {
  const Progress at = DecodeUpTo<true>(bytes, std::min(stop, bytes.size()), out, {from, 0}, stops);
  return {at.read, at.written, at.stopped};
}

}  // namespace sorvela
