// Program start: one Program object, the window registry, the main window, the event loop.
#include <QApplication>
#include <memory>

#include "ui/windows/forms.h"
#include "ui/windows/main_window.h"
#include "core/program.h"
#include "ui/toolkit/application.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  sorvela::SetUpApplication(app);
  // The Program is several megabytes; the windows refer to it and to the registry, which
  // goes first at the end and takes every window with it.
  auto program = std::make_unique<sorvela::Program>();
  sorvela::Forms forms(*program);
  forms.Form1.Show();
  return QApplication::exec();
}
