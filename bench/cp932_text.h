// The benchmarks' sets are written as UTF-8 and stored as the code page 932 bytes of data files.
#pragma once

#include <iconv.h>

#include <string>

namespace sorvela::bench {

inline std::string EncodeCp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string out(utf8.size(), '\0');  // never longer than its UTF-8
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace sorvela::bench
