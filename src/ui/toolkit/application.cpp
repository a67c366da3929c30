// The application-wide look.
#include "ui/toolkit/application.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace sorvela {

bool LoadQtTranslations(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

void SetUpApplication(QApplication& app) {
  if (QStyle* style = QStyleFactory::create("Fusion")) {
    QApplication::setStyle(style);
  }
  QFont font(kWindowFontFamily);
  font.setPixelSize(kWindowFontPixels);
  font.setStyleHint(QFont::SansSerif);
  QApplication::setFont(font);
  // Without them (Debian's qt6-translations-l10n) the standard dialogs stay in English.
  LoadQtTranslations(app);
  // Windows are hidden and deleted by their slots, not closed; the registry decides when the
  // program ends (see Forms::WindowUnloaded).
  app.setQuitOnLastWindowClosed(false);
}

}  // namespace sorvela
