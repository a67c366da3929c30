// A number as the lists and labels show it.
#pragma once

#include <string>

namespace sorvela {

// The place of the sign (a blank, or "-"), then the digits.
inline std::string NumberText(int value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

}  // namespace sorvela
