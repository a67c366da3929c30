// How the program's colours reach a Qt palette.
#pragma once

#include <QColor>

#include "core/colours.h"

namespace sorvela {

inline QColor ToQColor(Rgb rgb) {
  return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace sorvela
