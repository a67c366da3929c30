// A number as the lists and labels show it.
#pragma once

#include <string>

namespace sorvela {

// The place of the sign (a blank, or "-"), then the digits.
inline std::string NumberText(int value) {
  if (value < 0) {
    return std::to_string(value);
  }
  std::string text(1, ' ');
  text += std::to_string(value);
  return text;
}

}  // namespace sorvela
