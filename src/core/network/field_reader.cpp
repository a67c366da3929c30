// The field reader over the decoded text of one data file.
#include "core/network/field_reader.h"

#include <algorithm>
#include <cstring>

#include "core/network/cp932_decoder.h"
#include "core/network/data_file_grammar.h"

namespace sorvela {
namespace {

// Whether any of the eight bytes of `word` is an ASCII byte below 0x2D, as every separator is.
// Most bytes of Japanese text in UTF-8 are not, so the search for the end of a field can skip
// eight bytes at a time.
static_assert(kFieldSeparator < 0x2D && kCarriageReturn < 0x2D && kLineFeed < 0x2D);
bool MayHoldSeparator(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101U;
  constexpr uint64_t kHighBits = 0x8080808080808080U;
  return ((word - kOnes * 0x2D) & ~word & kHighBits) != 0;
}

}  // namespace

FieldReader::FieldReader(std::string_view cp932Bytes) : text_(DecodeCp932(cp932Bytes)) {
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
  const std::string_view text(text_);
  std::string_view field;
  if (text[pos_] == kQuote) {
    const std::size_t open = pos_ + 1;
    std::size_t close = text.find(kQuote, open);
    if (close == std::string_view::npos) {
      close = text.size();  // an unclosed quote runs to the end of the file
    }
    field = text.substr(open, close - open);
    pos_ = FindSeparator(close == text.size() ? close : close + 1);
  } else {
    const std::size_t end = FindSeparator(pos_);
    std::size_t last = end;
    while (last > pos_ && IsFieldSpace(text[last - 1])) {
      --last;
    }
    field = text.substr(pos_, last - pos_);
    pos_ = end;
  }
  // The field ends at a comma or a line break. A line break is skipped with the blanks before the
  // next field: spaces and whole empty lines belong to no field, and so a comma at the end of a
  // line is followed by the next line's first field, not by an empty one.
  if (pos_ < text.size() && text[pos_] == kFieldSeparator) {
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
  const char* p = text_.data() + from;
  const char* end = text_.data() + text_.size();
  for (uint64_t word = 0; end - p >= 8; p += 8) {
    std::memcpy(&word, p, sizeof word);
    if (MayHoldSeparator(word)) {
      break;
    }
  }
  while (p != end && !IsFieldSeparator(*p)) {
    ++p;
  }
  return static_cast<std::size_t>(p - text_.data());
}

}  // namespace sorvela
