// The application-wide look.
#include "ui/toolkit/application.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace sorvela {

void SetUpApplication(QApplication& app) {
  if (QStyle* style = QStyleFactory::create("Fusion")) {
    QApplication::setStyle(style);
  }
  QFont font(kWindowFontFamily);
  font.setPixelSize(kWindowFontPixels);
  font.setStyleHint(QFont::SansSerif);
  QApplication::setFont(font);
  // Windows are hidden and deleted by their slots, not closed; the registry decides when the
  // program ends (see Forms::WindowUnloaded).
  app.setQuitOnLastWindowClosed(false);
}

}  // namespace sorvela
