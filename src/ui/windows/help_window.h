// The user guide: opened in the desktop's browser, or shown in a window of its own where no
// browser opens it.
#pragma once

#include <QTextBrowser>
#include <filesystem>

#include "ui/toolkit/form_window.h"

namespace sorvela {

class HelpWindow : public FormWindow {
  Q_OBJECT
 public:
  HelpWindow(Program& program, Forms& forms);

  QTextBrowser* Browser;  // the guide, or the list of shortcuts when the guide is not installed

 protected:
  void Load() override;

 private:
  void FitToPage();
};

// The guide installed with a program in `programDirectory` (../share/doc/sorvela/guide.html),
// or empty when it is not there.
std::filesystem::path InstalledUserGuide(const std::filesystem::path& programDirectory);

// F1: the guide in the browser (forms.openUrl); the help window when there is no guide or the
// browser does not open.
void OpenUserGuide(Forms& forms);

}  // namespace sorvela
