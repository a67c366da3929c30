// The field reader over the decoded text of one data file.
#include "network/field_reader.h"

#include <algorithm>

#include "network/cp932_decoder.h"

namespace sorvela {
namespace {

constexpr char kCtrlZ = '\x1A';

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}
bool IsLineBreak(char c) {
  return c == '\r' || c == '\n';
}
bool IsSeparator(char c) {
  return c == ',' || IsLineBreak(c);
}

}  // namespace

FieldReader::FieldReader(std::string_view cp932Bytes) : text_(DecodeCp932(cp932Bytes)) {
  if (!text_.empty() && text_.back() == kCtrlZ) {
    text_.pop_back();
  }
}

bool FieldReader::AtEnd() const {
  return SkipBlanks(pos_) == text_.size();
}

std::optional<std::string_view> FieldReader::ReadField() {
  // Leading spaces and whole empty lines belong to no field.
  pos_ = SkipBlanks(pos_);
  if (pos_ == text_.size()) {
    return std::nullopt;
  }
  fieldStart_ = pos_;
  const std::string_view text(text_);
  std::string_view field;
  if (text[pos_] == '"') {
    const std::size_t open = pos_ + 1;
    std::size_t close = text.find('"', open);
    if (close == std::string_view::npos) {
      close = text.size();  // an unclosed quote runs to the end of the file
    }
    field = text.substr(open, close - open);
    pos_ = FindSeparator(close == text.size() ? close : close + 1);
  } else {
    const std::size_t end = FindSeparator(pos_);
    std::size_t last = end;
    while (last > pos_ && IsSpace(text[last - 1])) {
      --last;
    }
    field = text.substr(pos_, last - pos_);
    pos_ = end;
  }
  SkipSeparator();
  return field;
}

int32_t FieldReader::LineAt(std::size_t offset) const {
  if (!lineBreaksFound_) {
    for (std::size_t i = 0; i < text_.size(); ++i) {
      const bool crOfCrLf = text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n';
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
  while (from < text_.size() && (IsSpace(text_[from]) || IsLineBreak(text_[from]))) {
    ++from;
  }
  return from;
}

std::size_t FieldReader::FindSeparator(std::size_t from) const {
  while (from < text_.size() && !IsSeparator(text_[from])) {
    ++from;
  }
  return from;
}

// A comma, or one whole line break. What follows a comma up to the end of its line is skipped
// with the blanks before the next field, so a comma at the end of a line adds no empty field.
void FieldReader::SkipSeparator() {
  if (pos_ == text_.size()) {
    return;
  }
  if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
    pos_ += 2;
  } else {
    ++pos_;
  }
}

}  // namespace sorvela
