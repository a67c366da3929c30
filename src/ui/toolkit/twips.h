// Window designs are measured in twips; this turns them into Qt's logical pixels.
#pragma once

#include <QRect>

namespace sorvela {

// 1440 twips to the inch at 96 logical pixels to the inch. Qt's high-DPI scaling takes the
// logical pixels on from there, so a design keeps its proportions at any scale.
inline constexpr int kTwipsPerPixel = 15;

// Left, top, width and height of a control inside its parent, or of a window's client area on
// the screen, in twips.
struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

constexpr int TwipsToPixels(int twips) {
  // Rounded to the nearest pixel, halves away from zero.
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                    : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

inline QRect ToPixels(TwipsRect rect) {
  return QRect(TwipsToPixels(rect.left), TwipsToPixels(rect.top), TwipsToPixels(rect.width),
               TwipsToPixels(rect.height));
}

}  // namespace sorvela
