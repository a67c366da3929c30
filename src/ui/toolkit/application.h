// The application-wide look: style and the Japanese font every window uses.
#pragma once

class QApplication;

namespace sorvela {

// The font family for all windows; it has kanji, kana and half-width katakana. Its fixed
// pitch (a half-width character is exactly half a full-width one) is what lines up the
// columns of the lists and labels, which are aligned with runs of spaces.
inline constexpr const char* kWindowFontFamily = "IPAGothic";
// In pixels rather than points, so that text keeps its size relative to the twips layout
// whatever DPI the screen reports.
inline constexpr int kWindowFontPixels = 12;

// Call once, before the first window: one style on every platform, the Japanese font, Qt's own
// texts in Japanese, and the end of the program left to the window registry.
void SetUpApplication(QApplication& app);

// Qt's own texts (the file dialog, standard buttons, a line edit's menu) in the interface's
// language, Japanese, whatever the user's locale; false when Qt's translations are not installed.
bool LoadQtTranslations(QApplication& app);

}  // namespace sorvela
