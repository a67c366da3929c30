// Test helper: write fixtures as UTF-8 and turn them into the code page 932 bytes of a data file.
#pragma once

#include <string>
#include <string_view>

namespace sorvela::testing {

// Encodes UTF-8 text to code page 932; fails the running test on a character it cannot encode.
std::string EncodeCp932(std::string_view utf8);

}  // namespace sorvela::testing
