// The application-wide look: style and the Japanese font every window uses.
#pragma once

class QApplication;

namespace sorvela {

// The font family for all windows; it has kanji, kana and half-width katakana.
inline constexpr const char* kWindowFontFamily = "IPAexGothic";
// In pixels rather than points, so that text keeps its size relative to the twips layout
// whatever DPI the screen reports.
inline constexpr int kWindowFontPixels = 12;

// Call once, before the first window: one style on every platform, the Japanese font, and
// the end of the program left to the window registry.
void SetUpApplication(QApplication& app);

}  // namespace sorvela
