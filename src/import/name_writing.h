// Names as the data files hold them: code page 932 through iconv, and fields that read back
// exactly.
#pragma once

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
  // Each character the code page cannot hold as it is, as "X→Y" with what stands for it.
  std::vector<std::string> replaced;
  bool wasMarker = false;       // the name alone was "/", "//" or "+": written full-width
  bool quotesReplaced = false;  // a name that needs quotes held '"': written as '”'
};

// Makes names writable, each distinct name once.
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

  void* iconv_;  // iconv_t, from UTF-8 to CP932
  std::unordered_map<std::string, WritableName> names_;
};

}  // namespace sorvela
