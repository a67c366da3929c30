// Names as the data files hold them: code page 932 through iconv, ICU's transliteration for
// what it cannot hold, and fields that read back exactly.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sorvela {

// The stand-in for a character that code page 932 cannot hold.
inline constexpr std::string_view kStandIn = "〓";

// A name made fit for a data file.
struct WritableName {
  std::string text;   // UTF-8, exactly as the field reader reads it back
  std::string field;  // the code page 932 bytes of its field, in quotes where it needs them
  // Each character (or run of them) the code page cannot hold as it is, as "X→Y" with what
  // stands for it: a look-alike the code page has, its base letters, or the stand-in.
  std::vector<std::string> replaced;
  bool spacesChanged = false;    // white space at its ends trimmed, or an inner run made one
  bool wasMarker = false;        // the name alone was "/", "//" or "+": written full-width
  bool quotesReplaced = false;   // a name that needs quotes held '"': written as '”'
  bool controlsDropped = false;  // it held control characters, which are left out
};

// Whether `text` holds a control character: C0 (tab and line breaks too), DEL or C1.
bool HasControlCharacters(std::string_view text);

// `text` without its control characters, which would act on a terminal that shows the name
// (colours, a bell, the cursor moved) and no rider can type; one that is white space (tab, line
// breaks) becomes a space, the others go.
std::string WithoutControlCharacters(std::string_view text);

// Makes names writable, each distinct name once. A character that code page 932 holds is written
// as it is (Japanese, Greek and Cyrillic among them); one that it holds only as a look-alike
// becomes that; a run of others falls back to its base letters through ICU's Any-Latin and
// Latin-ASCII transliterators (Čaňa → Cana, 서울 → seoul), except Han characters, whose reading
// depends on the language; what is still left becomes the stand-in. Control characters go first.
// White space at the ends of a name goes, and an inner run of it that is more than one space
// becomes one.
class NameWriter {
 public:
  NameWriter();
  ~NameWriter();
  NameWriter(const NameWriter&) = delete;
  NameWriter& operator=(const NameWriter&) = delete;

  // Whether iconv converts to code page 932 on this system; nothing can be written without it.
  bool Ready() const;
  // The reference stays valid as long as the writer lives.
  const WritableName& Write(std::string_view utf8);

 private:
  WritableName Make(std::string_view utf8);
  // The code page 932 bytes of `utf8`, or nothing when iconv cannot convert it all.
  bool Encode(std::string_view utf8, std::string& out);
  // `character` as the program will read it back from code page 932: itself, a look-alike, or
  // empty when the code page has nothing for it.
  std::string Writable(std::string_view character);
  // The base letters of `run`, through the transliterators; empty when there are none.
  std::string Transliterate(std::string_view run);

  struct Icu;
  void* iconv_;               // iconv_t, from UTF-8 to CP932
  std::unique_ptr<Icu> icu_;  // made on the first name that needs it
  std::unordered_map<std::string, WritableName> names_;
};

}  // namespace sorvela
