// The window registry and the end of the program.
#include "ui/windows/forms.h"

#include <QCoreApplication>
#include <QTimer>

#include "core/network/data_loading.h"
#include "platform/file_system.h"

namespace sorvela {

Forms::Forms(Program& program)
    : Form1(program, *this),
      Form2(program, *this),
      Form3(program, *this),
      Form4(program, *this),
      Form5(program, *this),
      Form6(program, *this),
      Form7(program, *this),
      Form8(program, *this),
      Form9(program, *this),
      Form10(program, *this),
      startupLoad([](Network& network, const std::filesystem::path& directory,
                     const OverflowReporter& report) {
        LoadFileSet(network, directory, kDefaultLineFileName, report);
      }),
      endProgram([] { QCoreApplication::quit(); }),
      mountedVolumes(MountedVolumes) {}

Forms::~Forms() {
  ending_ = true;
  // The slots delete loaded windows as they go; windows unloaded earlier may still wait for
  // their deferred deletion, which must happen before the Program they refer to goes.
  for (FormSlotBase* slot : slots_) {
    slot->Unload();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Forms::End() {
  if (ending_) {
    return;
  }
  ending_ = true;
  for (FormSlotBase* slot : slots_) {
    slot->Unload();
  }
  endProgram();
  ending_ = false;
}

void Forms::WindowUnloaded() {
  if (ending_ || checkPending_) {
    return;
  }
  // Checked later: a handler that unloads the last window may go on to show another one.
  checkPending_ = true;
  QTimer::singleShot(0, &checks_, [this] { EndIfNoWindowShown(); });
}

void Forms::EndIfNoWindowShown() {
  checkPending_ = false;
  for (FormSlotBase* slot : slots_) {
    if (slot->IsLoaded() && slot->Window()->isVisible()) {
      return;
    }
  }
  // A window loaded but never shown (a control was touched) cannot be reached by the user;
  // it does not keep the program running.
  End();
}

}  // namespace sorvela
