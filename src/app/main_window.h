// The main window.
#pragma once

#include <QWidget>

namespace sorvela {

struct Program;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(Program& program, QWidget* parent = nullptr);

 private:
  Program& program_;
};

}  // namespace sorvela
