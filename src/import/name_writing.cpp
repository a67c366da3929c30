// Encoding names for the data files with glibc's iconv, checked against the program's own decoder,
// and ICU's transliterators for the characters it cannot hold.
#include "import/name_writing.h"

#include <iconv.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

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

// The code point of one well-formed UTF-8 sequence.
UChar32 CodePoint(std::string_view character) {
  return icu::UnicodeString::fromUTF8(
             icu::StringPiece(character.data(), static_cast<int32_t>(character.size())))
      .char32At(0);
}

bool IsHan(std::string_view character) {
  UErrorCode status = U_ZERO_ERROR;
  return uscript_getScript(CodePoint(character), &status) == USCRIPT_HAN && U_SUCCESS(status);
}

bool IsWhiteSpace(std::string_view character) {
  return character.size() == 1 ? character[0] == ' ' || character[0] == '\t' ||
                                     character[0] == '\r' || character[0] == '\n'
                               : u_isUWhiteSpace(CodePoint(character)) != 0;
}

// Without white space at its ends, and with every inner run of it but a single space (or
// ideographic space) made one space.
std::string TidySpaces(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    characters.push_back(text.substr(at, length));
    at += length;
  }
  std::size_t first = 0;
  std::size_t last = characters.size();
  while (first < last && IsWhiteSpace(characters[first])) {
    ++first;
  }
  while (last > first && IsWhiteSpace(characters[last - 1])) {
    --last;
  }
  std::string tidy;
  for (std::size_t k = first; k < last;) {
    if (!IsWhiteSpace(characters[k])) {
      tidy += characters[k++];
      continue;
    }
    std::size_t end = k;
    while (end < last && IsWhiteSpace(characters[end])) {
      ++end;
    }
    const bool single = end == k + 1 && (characters[k] == " " || characters[k] == "\u3000");
    tidy += single ? characters[k] : std::string_view(" ");
    k = end;
  }
  return tidy;
}

// The length of the control character at `at`, 0 when there is none: a C0 byte, DEL, or C1
// (U+0080 to U+009F, C2 80 to C2 9F in UTF-8).
std::size_t ControlLength(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x20 || byte == 0x7F) {
    return 1;
  }
  if (byte == 0xC2 && at + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[at + 1]);
    return next >= 0x80 && next <= 0x9F ? 2 : 0;
  }
  return 0;
}

}  // namespace

bool HasControlCharacters(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (ControlLength(text, at) > 0) {
      return true;
    }
  }
  return false;
}

std::string WithoutControlCharacters(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = ControlLength(text, at);
    if (length == 0) {
      kept += text[at++];
      continue;
    }
    if (text[at] == '\t' || text[at] == '\n' || text[at] == '\r' || text[at] == '\v' ||
        text[at] == '\f') {
      kept += ' ';
    }
    at += length;
  }
  return kept;
}

struct NameWriter::Icu {
  // Each null when ICU lacks it: the next way, or the stand-in, then.
  std::unique_ptr<icu::Transliterator> withoutMarks;
  std::unique_ptr<icu::Transliterator> toLatin;
};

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

std::string NameWriter::Writable(std::string_view character) {
  std::string cell;
  if (!Encode(character, cell)) {
    return {};
  }
  std::string back = DecodeCp932(cell);
  return back == "\xEF\xBF\xBD" ? std::string() : back;
}

std::string NameWriter::Transliterate(std::string_view run) {
  if (!icu_) {
    icu_ = std::make_unique<Icu>();
    const auto make = [](const char* id) {
      UErrorCode status = U_ZERO_ERROR;
      std::unique_ptr<icu::Transliterator> made(
          icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
      return U_SUCCESS(status) ? std::move(made) : nullptr;
    };
    icu_->withoutMarks = make("NFD; [:Nonspacing Mark:] Remove; NFC");
    icu_->toLatin = make("Any-Latin; Latin-ASCII");
  }
  const auto apply = [&](const std::unique_ptr<icu::Transliterator>& transliterator) {
    if (!transliterator) {
      return std::string();
    }
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(run.data(), static_cast<int32_t>(run.size())));
    transliterator->transliterate(text);
    std::string out;
    text.toUTF8String(out);
    return out;
  };
  // Its own letters without their accents where the code page has them (ά → α), else Latin.
  std::string bare = apply(icu_->withoutMarks);
  bool writable = !bare.empty();
  for (std::size_t at = 0; writable && at < bare.size();) {
    const std::size_t length = SequenceLength(bare, at);
    writable = Writable(std::string_view(bare).substr(at, length)) == bare.substr(at, length);
    at += length;
  }
  return writable ? bare : apply(icu_->toLatin);
}

WritableName NameWriter::Make(std::string_view given) {
  WritableName name;
  std::string bytes;
  const std::string withoutControls = WithoutControlCharacters(given);
  // Tab and line breaks are white space, tidied below like any other; the rest is no text.
  for (std::size_t at = 0; at < given.size() && !name.controlsDropped; ++at) {
    name.controlsDropped =
        ControlLength(given, at) > 0 && given[at] != '\t' && given[at] != '\n' && given[at] != '\r';
  }
  const std::string_view utf8 = withoutControls;
  // Most names convert whole and read back as they were; the others go character by character.
  if (Encode(utf8, bytes) && DecodeCp932(bytes) == utf8) {
    name.text = std::string(utf8);
  } else {
    // Composed first, so that a letter and its accent given apart are one character.
    std::string composed(utf8);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status)) {
      icu::UnicodeString text = icu::UnicodeString::fromUTF8(
          icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
      const icu::UnicodeString normal = nfc->normalize(text, status);
      if (U_SUCCESS(status) && normal.indexOf(static_cast<char16_t>(0xFFFD)) < 0) {
        composed.clear();
        normal.toUTF8String(composed);
      }
    }
    std::string run;  // characters the code page lacks, waiting for their base letters
    const auto flushRun = [&] {
      if (run.empty()) {
        return;
      }
      const std::string shown = Transliterate(run);
      // What the transliteration gives is written as far as it can be; nothing at all, or
      // only what is still unwritable, leaves the stand-in.
      std::string written;
      bool any = false;
      for (std::size_t at = 0; at < shown.size();) {
        const std::size_t length = SequenceLength(shown, at);
        const std::string back = Writable(shown.substr(at, length));
        at += length;
        written += back.empty() ? std::string(kStandIn) : back;
        any = any || !back.empty();
      }
      if (!any) {
        written.clear();
        for (std::size_t at = 0; at < run.size(); at += SequenceLength(run, at)) {
          written += kStandIn;
        }
      }
      name.replaced.push_back(run + "→" + written);
      name.text += written;
      run.clear();
    };
    for (std::size_t at = 0; at < composed.size();) {
      const std::size_t length = SequenceLength(composed, at);
      const std::string_view character = std::string_view(composed).substr(at, length);
      at += length;
      const bool validUtf8 = length > 1 || static_cast<unsigned char>(character[0]) < 0x80;
      const std::string back = validUtf8 ? Writable(character) : std::string();
      if (back == character) {
        flushRun();
        name.text += character;
        continue;
      }
      // A character the code page holds only as a look-alike keeps that look-alike, which is
      // what the program will show; a Han character or a broken byte, which no transliteration
      // reads right, gets the stand-in; the others wait for their base letters.
      if (!back.empty() || !validUtf8 || IsHan(character)) {
        flushRun();
        const std::string shown = !back.empty() ? back : std::string(kStandIn);
        name.replaced.push_back((validUtf8 ? std::string(character) : std::string("\xEF\xBF\xBD")) +
                                "→" + shown);
        name.text += shown;
        continue;
      }
      run += character;
    }
    flushRun();
  }
  std::string tidy = TidySpaces(name.text);
  if (tidy != name.text) {
    name.text = std::move(tidy);
    name.spacesChanged = true;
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
