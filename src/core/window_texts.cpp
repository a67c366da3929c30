// The route count as the main window shows it.
#include "core/window_texts.h"

namespace sorvela {

std::string RouteCountText(int16_t multiplicity) {
  return std::to_string(multiplicity);
}

}  // namespace sorvela
