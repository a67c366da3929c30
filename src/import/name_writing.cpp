// Encoding names for the data files with glibc's iconv, checked against the program's own decoder.
#include "import/name_writing.h"

#include <iconv.h>

#include <cerrno>

#include "core/network/cp932_decoder.h"
#include "core/network/data_file_grammar.h"
#include "core/text/utf8.h"

namespace sorvela {
namespace {

const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);

// The length of the UTF-8 sequence that begins with `lead`; 1 for a byte that begins none, so
// that a broken byte is replaced on its own.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 1;
  if (at + length > text.size()) {
    return 1;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (!IsUtf8Continuation(text[at + k])) {
      return 1;
    }
  }
  return length;
}

}  // namespace

NameWriter::NameWriter() : iconv_(iconv_open("CP932", "UTF-8")) {}

NameWriter::~NameWriter() {
  if (Ready()) {
    iconv_close(static_cast<iconv_t>(iconv_));
  }
}

bool NameWriter::Ready() const {
  return static_cast<iconv_t>(iconv_) != kNoIconv;
}

bool NameWriter::Encode(std::string_view utf8, std::string& out) {
  if (!Ready()) {
    return false;
  }
  const auto cd = static_cast<iconv_t>(iconv_);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string input(utf8);
  char* in = input.data();
  std::size_t inLeft = input.size();
  out.resize(input.size() * 2 + 4);
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  out.resize(out.size() - outLeft);
  return rc != static_cast<std::size_t>(-1) && inLeft == 0;
}

const WritableName& NameWriter::Write(std::string_view utf8) {
  const std::string key(utf8);
  auto found = names_.find(key);
  if (found == names_.end()) {
    found = names_.emplace(key, Make(utf8)).first;
  }
  return found->second;
}

WritableName NameWriter::Make(std::string_view utf8) {
  WritableName name;
  std::string bytes;
  // Most names convert whole and read back as they were; the others go character by character.
  if (Encode(utf8, bytes) && DecodeCp932(bytes) == utf8) {
    name.text = std::string(utf8);
  } else {
    for (std::size_t at = 0; at < utf8.size();) {
      const std::size_t length = SequenceLength(utf8, at);
      const std::string_view character = utf8.substr(at, length);
      at += length;
      std::string cell;
      std::string back;
      if (Encode(character, cell)) {
        back = DecodeCp932(cell);
      }
      if (back == character) {
        name.text += character;
        continue;
      }
      // A character the code page holds only as a look-alike keeps that look-alike, which is
      // what the program will show; one it cannot hold at all gets the stand-in.
      const bool lookAlike = !back.empty() && back != "\xEF\xBF\xBD";
      const std::string shown = lookAlike ? back : std::string(kStandIn);
      const bool validUtf8 = length > 1 || static_cast<unsigned char>(character[0]) < 0x80;
      name.replaced.push_back((validUtf8 ? std::string(character) : std::string("\xEF\xBF\xBD")) +
                              "→" + shown);
      name.text += shown;
    }
  }
  if (IsMarker(name.text)) {
    name.text = name.text == kAnotherGroup ? "＋" : name.text == kEndOfLine ? "／" : "／／";
    name.wasMarker = true;
  }
  // Quoted by the name as it is: a name that began with a quote keeps its quotes.
  const bool quoted = NeedsQuotes(name.text);
  if (!ReadsBackAsItself(name.text)) {
    // A quote inside quotes would end the field early.
    std::string text;
    for (const char c : name.text) {
      text += c == kQuote ? std::string("”") : std::string(1, c);
    }
    name.text = std::move(text);
    name.quotesReplaced = true;
  }
  Encode(name.text, bytes);
  name.field = quoted ? kQuote + bytes + kQuote : bytes;
  return name;
}

}  // namespace sorvela
