// Decoding code page 932 (Windows Japanese) text to UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace sorvela {

// Decodes `bytes` cell for cell as Windows does. A byte or byte pair that is no character of the
// code page becomes U+FFFD and decoding goes on; so does a lead byte cut off by the end.
std::string DecodeCp932(std::string_view bytes);

}  // namespace sorvela
