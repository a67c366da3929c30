// The grammar of the data files, for the reader and the writer alike: separators, markers, quoting.
#pragma once

#include <string>
#include <string_view>

namespace sorvela {

// Fields are separated by a comma or a line break (CR LF, LF or a lone CR); spaces and tabs
// around an unquoted field are no part of it. Every byte named here is below 0x40, so none of
// them is ever the second byte of a code page 932 character: the rules read the same on the
// file's bytes as on their UTF-8 decoding.
inline constexpr char kFieldSeparator = ',';
inline constexpr char kCarriageReturn = '\r';
inline constexpr char kLineFeed = '\n';
// The line break the writer ends a record with.
inline constexpr std::string_view kRecordBreak = "\r\n";
// A field that begins with it runs to the next one and is read without the two.
inline constexpr char kQuote = '"';
// As the very last byte of a file, no part of its text.
inline constexpr char kEndOfFileMark = '\x1A';

// A field alone of one of these closes a record or joins another group to it.
inline constexpr std::string_view kEndOfLine = "/";       // closes a line in the line file
inline constexpr std::string_view kEndOfLoopLine = "//";  // closes a line that is a loop
inline constexpr std::string_view kEndOfRecord = "/";     // closes a transfer point or landmark
inline constexpr std::string_view kAnotherGroup = "+";    // another branch or access follows

constexpr bool IsFieldSpace(char c) {
  return c == ' ' || c == '\t';
}
constexpr bool IsLineBreak(char c) {
  return c == kCarriageReturn || c == kLineFeed;
}
constexpr bool IsFieldBlank(char c) {
  return IsFieldSpace(c) || IsLineBreak(c);
}
constexpr bool IsFieldSeparator(char c) {
  return c == kFieldSeparator || IsLineBreak(c);
}

// Whether a field of this text is read as a marker rather than as a name.
constexpr bool IsMarker(std::string_view field) {
  return field == kEndOfLine || field == kEndOfLoopLine || field == kEndOfRecord ||
         field == kAnotherGroup;
}

// Whether `text` reads back as itself only in quotes: it is empty (an empty field at the end of a
// line is no field), holds a separator, begins or ends with a space or tab, or begins with a quote.
constexpr bool NeedsQuotes(std::string_view text) {
  if (text.empty()) {
    return true;
  }
  for (const char c : text) {
    if (IsFieldSeparator(c)) {
      return true;
    }
  }
  return IsFieldSpace(text.front()) || IsFieldSpace(text.back()) || text.front() == kQuote;
}

// Whether a field of `text` reads back as `text`: no marker, and no quote inside quotes, which
// the reader would take for the field's end.
constexpr bool ReadsBackAsItself(std::string_view text) {
  return !IsMarker(text) && (!NeedsQuotes(text) || text.find(kQuote) == std::string_view::npos);
}

// Appends the field of `text` (bytes of the file or UTF-8 alike), in quotes where it needs them.
// `text` must read back as itself.
inline void AppendField(std::string& out, std::string_view text) {
  if (NeedsQuotes(text)) {
    out += kQuote;
    out += text;
    out += kQuote;
  } else {
    out += text;
  }
}

}  // namespace sorvela
