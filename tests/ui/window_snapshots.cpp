// Saves pictures of the main window and the overflow message for the README:
// window_snapshots OUTPUT_DIR (run it in a directory with a network, or in an empty one).
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/forms.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/toolkit/application.h"
#include "network/overflow_codes.h"
#include "network/overflow_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_snapshots OUTPUT_DIR\n");
    return 2;
  }
  sorvela::SetUpApplication(app);
  auto program = std::make_unique<sorvela::Program>();
  sorvela::Forms forms(*program);
  forms.endProgram = [] {};
  forms.Form1.Show();
  sorvela::ShowOverflowError(forms, sorvela::kTooManyXferPoints);

  const QDir out(QString::fromLocal8Bit(argv[1]));
  int failures = 0;
  QTimer::singleShot(300, [&] {
    const auto save = [&](QWidget* window, const char* name) {
      const QString path = out.filePath(QString::fromLatin1(name));
      if (!window->grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        ++failures;
      }
    };
    save(forms.Form1.Loaded(), "form1.png");
    save(forms.Form7.Loaded(), "form7.png");
    QApplication::quit();
  });
  QApplication::exec();
  return failures == 0 ? 0 : 1;
}
