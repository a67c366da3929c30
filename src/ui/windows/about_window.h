// The About window: the version, the licence, the open set and where the data files' format is
// described.
#pragma once

#include <vector>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

class AboutWindow : public FormWindow {
  Q_OBJECT
 public:
  AboutWindow(Program& program, Forms& forms);

  // One label per line of AboutLines, in order.
  std::vector<Label*> Lines;

  // Writes what is true now: the set open may have changed since the window was loaded.
  void Refresh();

 protected:
  void Load() override;
};

// Shows the About window, up to date.
void ShowAbout(Forms& forms);

}  // namespace sorvela
