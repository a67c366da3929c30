// The field reader over the bytes of one data file, decoding each field as it reads it.
#include "core/network/field_reader.h"

#include <algorithm>
#include <utility>

#include "core/network/data_file_grammar.h"

namespace sorvela {
namespace {

// Every byte that ends a field is one the decoder can stop at.
static_assert(kFieldSeparator < kStopBytesBelow && kCarriageReturn < kStopBytesBelow &&
              kLineFeed < kStopBytesBelow && kQuote < kStopBytesBelow);
constexpr StopBytes kFieldEnds = StopAt({kFieldSeparator, kCarriageReturn, kLineFeed});
constexpr StopBytes kQuoteEnds = StopAt({kQuote});

}  // namespace

FieldReader::FieldReader(std::string cp932Bytes) : text_(std::move(cp932Bytes)) {
  if (!text_.empty() && text_.back() == kEndOfFileMark) {
    text_.pop_back();
  }
  pos_ = SkipBlanks(0);
}

std::optional<std::string_view> FieldReader::ReadField() {
  if (AtEnd()) {
    return std::nullopt;
  }
  fieldStart_ = pos_;
  std::string_view field;
  if (text_[pos_] == kQuote) {
    // An unclosed quote runs to the end of the file.
    const Cp932Decoder::Piece quoted = decoder_.Decode(text_, pos_ + 1, kQuoteEnds);
    field = quoted.text;
    pos_ = FindSeparator(quoted.end == text_.size() ? quoted.end : quoted.end + 1);
  } else {
    // Spaces and tabs decode to themselves, so trimming the text trims the field's bytes.
    const Cp932Decoder::Piece unquoted = decoder_.Decode(text_, pos_, kFieldEnds);
    field = unquoted.text;
    while (!field.empty() && IsFieldSpace(field.back())) {
      field.remove_suffix(1);
    }
    pos_ = unquoted.end;
  }
  // The field ends at a comma or a line break. A line break is skipped with the blanks before the
  // next field: spaces and whole empty lines belong to no field, and so a comma at the end of a
  // line is followed by the next line's first field, not by an empty one.
  if (pos_ < text_.size() && text_[pos_] == kFieldSeparator) {
    ++pos_;
  }
  pos_ = SkipBlanks(pos_);
  return field;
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

std::size_t FieldReader::FindSeparator(std::size_t from) const {
  while (from < text_.size() && !IsFieldSeparator(text_[from])) {
    ++from;
  }
  return from;
}

}  // namespace sorvela
