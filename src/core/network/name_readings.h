// How riders may type the names of a set: each name's kana reading and its romaji, as a file of
// our own beside the set holds them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/data_source.h"

namespace sorvela {

struct NameReading {
  std::string name;    // a station's or a landmark's name, as the data files hold it
  std::string kana;    // its reading in hiragana: しんじゅく
  std::string romaji;  // the reading in Latin letters: shinjuku
  friend bool operator==(const NameReading&, const NameReading&) = default;
};

// The file's first line; a file of another version is not read.
inline constexpr std::string_view kNameReadingsHeader = "sorvela name readings 1";
// Far above a full set's names (fewer than 100 000) and their readings.
inline constexpr std::size_t kMaxNameReadings = 200'000;
inline constexpr std::size_t kMaxReadingFieldBytes = 256;

// The set's reading file, named as the transfer file is with "RDG" (NUVA.EKI gives NUVA.RDG).
std::string NameReadingsFileName(std::string_view lineFileName);

// Whether `text` may be a field of the file: not empty, at most kMaxReadingFieldBytes, whole
// UTF-8 without a control character (C0 or C1) and so without a TAB or a line end.
bool FitsReadingField(std::string_view text);

// The file: the header line, then one line a name, "name TAB kana TAB romaji", in UTF-8, each
// line ended by LF.
std::string FormatNameReadings(const std::vector<NameReading>& readings);

// The readings of a file, or why it is refused whole (`error`, in English): another header, a
// line without its three fields, an empty or overlong field, a control character, bytes that are
// not UTF-8, a last line without its end, more lines than kMaxNameReadings.
struct ParsedNameReadings {
  std::vector<NameReading> readings;
  std::string error;
};
ParsedNameReadings ParseNameReadings(std::string_view bytes);

// The readings of the set whose line file is `lineFileName`: none when it has no reading file;
// none, and why, when its file cannot be read or is refused. Throws nothing but std::bad_alloc.
struct LoadedNameReadings {
  std::vector<NameReading> readings;
  std::string refusal;  // "NUVA.RDG: why", when a file was there but not taken
  // When refused: the file as looked for, and why it could not be read (kNone: it was read
  // and is no reading file).
  std::string path;
  FileError error = FileError::kNone;
  std::uintmax_t size = 0;
};
LoadedNameReadings LoadNameReadings(const DataFileSource& files, std::string_view lineFileName);

}  // namespace sorvela
