// The field reader over the bytes of one data file, decoding each field as it reads it.
#include "core/network/field_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/network/data_file_grammar.h"

namespace sorvela {
namespace {

// Every byte that ends a field is below this one, and so is never the second byte of a character:
// a field's end is found on the file's bytes, eight at a time.
constexpr unsigned char kFieldEndsBelow = 0x2D;
static_assert(kFieldSeparator < kFieldEndsBelow && kCarriageReturn < kFieldEndsBelow &&
              kLineFeed < kFieldEndsBelow && kQuote < kFieldEndsBelow);

// The high bit of each byte of `word` (read little-endian) that may be below kFieldEndsBelow: a
// borrow runs only upwards from a byte that is, so none is flagged below the first such byte,
// and it always is.
uint64_t LowBytes(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101U;
  constexpr uint64_t kHighBits = 0x8080808080808080U;
  return (word - kOnes * kFieldEndsBelow) & ~word & kHighBits;
}

constexpr StopBytes kFieldEnds = StopAt({kFieldSeparator, kCarriageReturn, kLineFeed});
static_assert(kFieldSeparator < kStopBytesBelow && kCarriageReturn < kStopBytesBelow &&
              kLineFeed < kStopBytesBelow);

// How many bytes of an unquoted field are decoded in place before its end is found; nearly every
// name is shorter, and a longer one is read again, its end found first.
constexpr std::size_t kMostDecodedInPlace = 64;
// The most room a longer field's name is given in its block (a shared block's longest text); a
// field longer still is decoded into room that grows as it is needed, as a field may be a whole
// file of text.
constexpr std::size_t kMostRoomInPlace = 4096;

}  // namespace

FieldReader::FieldReader(std::string cp932Bytes) : text_(std::move(cp932Bytes)) {
  if (!text_.empty() && text_.back() == kEndOfFileMark) {
    text_.pop_back();
  }
  pos_ = SkipBlanks(0);
}

std::optional<std::string_view> FieldReader::ReadField() {
  const std::optional<std::string_view> coded = ReadCodedField();
  if (!coded) {
    return std::nullopt;
  }
  // Decoded into room that grows as it is needed: a field may be a whole file of text.
  decoded_ = DecodeCp932(*coded);
  return decoded_;
}

std::optional<std::string_view> FieldReader::ReadCodedField() {
  if (AtEnd()) {
    return std::nullopt;
  }
  fieldStart_ = pos_;
  std::string_view field;
  if (text_[pos_] == kQuote) {
    // An unclosed quote runs to the end of the file.
    const std::size_t close = text_.find(kQuote, pos_ + 1);
    const std::size_t end = close == std::string::npos ? text_.size() : close;
    field = std::string_view(text_).substr(pos_ + 1, end - pos_ - 1);
    pos_ = FindSeparator(end == text_.size() ? end : end + 1);
  } else {
    // Spaces and tabs are never the second byte of a character: trimming the bytes trims the text.
    const std::size_t end = FindFieldEnd(pos_);
    field = std::string_view(text_).substr(pos_, end - pos_);
    while (!field.empty() && IsFieldSpace(field.back())) {
      field.remove_suffix(1);
    }
    pos_ = end;
  }
  PassFieldEnd(pos_);
  return field;
}

std::optional<Name> FieldReader::ReadName() {
  if (AtEnd()) {
    return std::nullopt;
  }
  if (text_[pos_] != kQuote) {
    const std::size_t start = pos_;
    DecodedPiece piece{};
    bool ended = false;
    Name name = Name::Written(DecodedRoom(kMostDecodedInPlace + 8), [&](char* place) {
      piece = DecodeCp932Until(text_, start, start + kMostDecodedInPlace, kFieldEnds, place);
      ended = piece.stopped || piece.read >= text_.size();
      if (!ended) {
        return std::size_t{0};
      }
      // Spaces and tabs decode to themselves, and no other cell ends in one of their bytes.
      while (piece.written > 0 && IsFieldSpace(place[piece.written - 1])) {
        --piece.written;
      }
      return piece.written;
    });
    if (ended) {
      fieldStart_ = start;
      PassFieldEnd(piece.read);
      return name;
    }
  }
  const std::optional<std::string_view> coded = ReadCodedField();
  if (!coded) {
    return std::nullopt;
  }
  if (DecodedRoom(coded->size()) > kMostRoomInPlace) {
    return Name(DecodeCp932(*coded));  // room that grows as it is needed, for a long field
  }
  return Name::Written(DecodedRoom(coded->size()),
                       [&](char* place) { return DecodeCp932Into(*coded, place); });
}

// The field ends at a comma or a line break. A line break is skipped with the blanks before the
// next field: spaces and whole empty lines belong to no field, and so a comma at the end of a
// line is followed by the next line's first field, not by an empty one.
void FieldReader::PassFieldEnd(std::size_t end) {
  pos_ = end;
  if (pos_ < text_.size() && text_[pos_] == kFieldSeparator) {
    ++pos_;
  }
  pos_ = SkipBlanks(pos_);
}

int32_t FieldReader::LineAt(std::size_t offset) const {
  if (!lineBreaksFound_) {
    for (std::size_t i = 0; i < text_.size(); ++i) {
      const bool crOfCrLf =
          text_[i] == kCarriageReturn && i + 1 < text_.size() && text_[i + 1] == kLineFeed;
      if (IsLineBreak(text_[i]) && !crOfCrLf) {
        lineBreaks_.push_back(i);
      }
    }
    lineBreaksFound_ = true;
  }
  const auto before = std::lower_bound(lineBreaks_.begin(), lineBreaks_.end(), offset);
  return 1 + static_cast<int32_t>(before - lineBreaks_.begin());
}

std::size_t FieldReader::SkipBlanks(std::size_t from) const {
  while (from < text_.size() && IsFieldBlank(text_[from])) {
    ++from;
  }
  return from;
}

std::size_t FieldReader::FindFieldEnd(std::size_t from) const {
  const std::size_t size = text_.size();
  while (size - from >= 8) {
    uint64_t word = 0;
    std::memcpy(&word, text_.data() + from, sizeof word);
    const uint64_t low = LowBytes(word);
    if (low == 0) {
      from += sizeof word;
      continue;
    }
    // The lowest flagged byte is the first one below the bound; it may be a space or a quote.
    from += static_cast<std::size_t>(std::countr_zero(low)) / 8;
    if (IsFieldSeparator(text_[from])) {
      return from;
    }
    ++from;
  }
  while (from < size && !IsFieldSeparator(text_[from])) {
    ++from;
  }
  return from;
}

std::size_t FieldReader::FindSeparator(std::size_t from) const {
  while (from < text_.size() && !IsFieldSeparator(text_[from])) {
    ++from;
  }
  return from;
}

}  // namespace sorvela
