// Test helper: UTF-8 to code page 932 through iconv.
#include "support/cp932_encode.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <vector>

namespace sorvela::testing {

std::string EncodeCp932(std::string_view utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv has no CP932";
    return {};
  }
  std::string out;
  std::vector<char> input(utf8.begin(), utf8.end());
  char* in = input.data();
  std::size_t inLeft = input.size();
  char buffer[4096];
  // iconv moves `in` and `inLeft` past what it has converted. E2BIG only means that the 4096-byte
  // buffer is full, so the loop goes round again with the rest. Any other error fails the test,
  // and the text encoded up to there is returned. Empty input skips the loop.
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      ADD_FAILURE() << "not encodable in code page 932 at: " << std::string(in, inLeft);
      break;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace sorvela::testing
