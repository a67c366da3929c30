// Shared pieces of the window tests: a stand-in for windows not at hand, clicking the arrows
// of a vertical scroll bar, running in another current directory, and the program started there.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/network/data_loading.h"
#include "core/program.h"
#include "platform/data_files.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/main_window.h"

namespace sorvela::testing {

// A plain window to put into a slot whose own window class the test does not need.
class StandInWindow : public FormWindow {
 public:
  StandInWindow(Program& program, Forms& forms) : FormWindow(program, forms) {
    Design({.caption = "stand-in", .clientArea = {6000, 6000, 1500, 1500}});
  }
};

inline void ClickUpArrow(VScrollBar* bar) {
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 2));
}

inline void ClickDownArrow(VScrollBar* bar) {
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
}

// Lets queued work (deferred deletion, the end-of-program check) run.
inline void LetEventsRun() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The start-up load reads its set from `directory` instead of the current directory.
inline void StartUpLoadsFrom(Forms& forms, std::filesystem::path directory) {
  forms.startupLoad = [directory = std::move(directory)](
                          Network& network, const std::filesystem::path&,
                          std::string_view lineFileName, const OverflowReporter& report) {
    return LoadFileSet(network, DirectoryFiles(directory), lineFileName, report);
  };
}

// The program reads its network from the current directory at start; this moves there for the
// life of the object and goes back afterwards.
class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& directory)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~InDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

// The program started in `directory` as a user starts it there, its main window shown. The last
// window closing ends nothing, so that the test can go on looking.
class StartedProgram {
 public:
  explicit StartedProgram(const std::filesystem::path& directory) : there(directory) {
    forms.endProgram = [] {};
    main = &forms.Form1.Show();
    LetEventsRun();
  }

  const InDirectory there;
  std::unique_ptr<Program> program = std::make_unique<Program>();
  Forms forms{*program};
  Form1* main = nullptr;
};

}  // namespace sorvela::testing
