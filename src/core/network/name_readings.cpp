// The reading file of a set: written by the tools that make it, read strictly by every load.
#include "core/network/name_readings.h"

#include <new>

#include "core/network/data_loading.h"
#include "core/network/load_failure_texts.h"

namespace sorvela {
namespace {

// Whether `text` is whole UTF-8 in its shortest forms, with no control character.
bool IsCleanUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x20 || lead == 0x7F) {
      return false;
    }
    std::size_t length = 1;
    char32_t least = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      least = 0x10000;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      least = 0x800;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      least = 0x80;
    } else if (lead >= 0x80) {
      return false;
    }
    if (at + length > text.size()) {
      return false;
    }
    char32_t point = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[at + k]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      point = (point << 6) | (next & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF) ||
        (point >= 0x80 && point < 0xA0)) {
      return false;
    }
    at += length;
  }
  return true;
}

ParsedNameReadings Refused(std::size_t line, std::string_view why) {
  return {{}, "line " + std::to_string(line) + ": " + std::string(why)};
}

}  // namespace

bool FitsReadingField(std::string_view text) {
  return !text.empty() && text.size() <= kMaxReadingFieldBytes && IsCleanUtf8(text);
}

std::string NameReadingsFileName(std::string_view lineFileName) {
  // Named as the timetable is, with another ending.
  std::string name = TimetableFileName(lineFileName);
  name.replace(name.size() - 3, 3, "RDG");
  return name;
}

std::string FormatNameReadings(const std::vector<NameReading>& readings) {
  std::string text(kNameReadingsHeader);
  text += '\n';
  for (const NameReading& reading : readings) {
    text += reading.name + '\t' + reading.kana + '\t' + reading.romaji + '\n';
  }
  return text;
}

ParsedNameReadings ParseNameReadings(std::string_view bytes) {
  const std::size_t headerEnd = bytes.find('\n');
  if (headerEnd == std::string_view::npos || bytes.substr(0, headerEnd) != kNameReadingsHeader) {
    return {{},
            "not a reading file of this version (its first line is not \"" +
                std::string(kNameReadingsHeader) + "\")"};
  }
  ParsedNameReadings parsed;
  std::size_t line = 1;
  for (std::size_t at = headerEnd + 1; at < bytes.size();) {
    ++line;
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) {
      return Refused(line, "the file ends inside the line");
    }
    if (parsed.readings.size() == kMaxNameReadings) {
      return Refused(line, "more than " + std::to_string(kMaxNameReadings) + " names");
    }
    const std::string_view text = bytes.substr(at, end - at);
    at = end + 1;
    std::string_view fields[3];
    std::size_t from = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t tab = k < 2 ? text.find('\t', from) : text.size();
      if (tab == std::string_view::npos) {
        return Refused(line, "a line holds a name, its kana and its romaji");
      }
      fields[k] = text.substr(from, tab - from);
      from = tab + 1;
      if (!FitsReadingField(fields[k])) {
        return Refused(line,
                       "a field is empty, longer than " + std::to_string(kMaxReadingFieldBytes) +
                           " bytes, or holds a control character or bytes that are not UTF-8");
      }
    }
    parsed.readings.push_back(
        {std::string(fields[0]), std::string(fields[1]), std::string(fields[2])});
  }
  return parsed;
}

LoadedNameReadings LoadNameReadings(const DataFileSource& files, std::string_view lineFileName) {
  if (lineFileName.empty()) {
    return {};
  }
  const std::string name = NameReadingsFileName(lineFileName);
  DataFileContent content = files.Read(name);
  if (content.error == FileError::kNotFound) {
    return {};
  }
  const std::string& path = content.path.empty() ? name : content.path;
  if (content.error != FileError::kNone) {
    LoadOutcome unread;
    unread.end = LoadEnd::kUnreadable;
    unread.fileError = content.error;
    unread.fileSize = content.size;
    return {{}, path + ": it " + LoadFailureReason(unread), path, content.error, content.size};
  }
  ParsedNameReadings parsed = ParseNameReadings(content.bytes);
  if (!parsed.error.empty()) {
    return {{}, path + ": " + parsed.error, path, FileError::kNone, 0};
  }
  return {std::move(parsed.readings), {}, {}, FileError::kNone, 0};
}

}  // namespace sorvela
