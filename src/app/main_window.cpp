// The main window.
#include "app/main_window.h"

#include "app/program.h"

namespace sorvela {

MainWindow::MainWindow(Program& program, QWidget* parent) : QWidget(parent), program_(program) {
  setWindowTitle("Sorvela");
}

}  // namespace sorvela
