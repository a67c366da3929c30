// Shared pieces of the programs that save window pictures for the README: the program set up as
// at start, and a folder that takes the pictures and counts those it could not write.
#pragma once

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string_view>

#include "core/program.h"
#include "ui/toolkit/application.h"
#include "ui/windows/forms.h"

namespace sorvela::testing {

// Says how the picture program is called; its exit code for wrong arguments.
inline int Usage(const char* usage) {
  std::fprintf(stderr, "usage: %s\n", usage);
  return 2;
}

// The program with its windows, styled as the real one; closing the last window ends nothing, so
// that the pictures can be taken in any order, and a message box is told on standard error
// rather than waiting for a click that no one gives.
class SnapshotProgram {
 public:
  explicit SnapshotProgram(QApplication& app) {
    SetUpApplication(app);
    forms.endProgram = [] {};
    forms.messageBox = [](std::string_view prompt, std::string_view title) {
      std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                   static_cast<int>(prompt.size()), prompt.data());
    };
  }

  std::unique_ptr<Program> program = std::make_unique<Program>();
  Forms forms{*program};
};

class PictureFolder {
 public:
  explicit PictureFolder(const char* folder) : out_(QString::fromLocal8Bit(folder)) {}

  // `name` is taken inside the folder unless it is an absolute path.
  void Save(const QPixmap& picture, const QString& name) {
    const QString path = out_.filePath(name);
    if (!picture.save(path)) {
      std::fprintf(stderr, "could not write %s\n", qPrintable(path));
      ++failures_;
    }
  }
  // A window that is not there is a picture that could not be written.
  void Save(QWidget* window, const QString& name) {
    Save(window != nullptr ? window->grab() : QPixmap(), name);
  }
  void Fail() { ++failures_; }

  int ExitCode() const { return failures_ == 0 ? 0 : 1; }

 private:
  QDir out_;
  int failures_ = 0;
};

}  // namespace sorvela::testing
