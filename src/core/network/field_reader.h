// Reading a data file field by field, by the rules of data_file_grammar.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/cp932_decoder.h"
#include "core/network/name.h"

namespace sorvela {

// The fields of one data file in code page 932. The rules below are found on the file's bytes
// (no byte they name is ever the second byte of a character), and each field is decoded to UTF-8
// as it is read: the file's text is never held decoded as a whole.
//
// - A field ends at a comma or a line break (CR LF, LF or a lone CR).
// - Spaces and tabs around an unquoted field are not part of it.
// - A field that begins with a double quote runs to the next double quote and is returned
//   without the quotes; anything after the closing quote up to the next separator is dropped.
// - Empty lines are skipped, and a comma at the end of a line adds no empty field; `a,,b` does
//   give an empty field between a and b.
// - The end is reached when only spaces, tabs and line breaks are left; a Ctrl-Z as the very
//   last byte is no part of the text.
class FieldReader {
 public:
  explicit FieldReader(std::string cp932Bytes);

  bool AtEnd() const { return pos_ == text_.size(); }

  // The next field in UTF-8, valid until the next ReadField; nullopt when no field is left.
  std::optional<std::string_view> ReadField();
  // The next field's own bytes, still in code page 932 (without its quotes or the blanks around
  // it), for the caller to decode where it keeps them; valid as long as the reader.
  std::optional<std::string_view> ReadCodedField();
  // The next field as a name, decoded straight into its block while its end is looked for.
  std::optional<Name> ReadName();

  // Where the field most recently read begins, as an offset into the file's bytes.
  std::size_t FieldStart() const { return fieldStart_; }
  // The line (from 1) that holds `offset` of the file's bytes; any line break counts once.
  int32_t LineAt(std::size_t offset) const;

 private:
  std::size_t SkipBlanks(std::size_t from) const;
  std::size_t FindSeparator(std::size_t from) const;
  std::size_t FindFieldEnd(std::size_t from) const;
  void PassFieldEnd(std::size_t end);

  std::string text_;     // the file's bytes
  std::string decoded_;  // the field ReadField returned last
  std::size_t pos_ = 0;  // where the next field begins: blanks before it are already skipped
  std::size_t fieldStart_ = 0;
  // Where each counted line break stands, found on the first LineAt: a reading that asks for
  // every field's line then takes no longer than one that does not.
  mutable std::vector<std::size_t> lineBreaks_;
  mutable bool lineBreaksFound_ = false;
};

}  // namespace sorvela
