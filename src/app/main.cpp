// Program start: one Program object, the main window, the event loop.
#include <QApplication>
#include <memory>

#include "app/main_window.h"
#include "app/program.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  auto program = std::make_unique<sorvela::Program>();
  sorvela::MainWindow window(*program);
  window.show();
  return app.exec();
}
