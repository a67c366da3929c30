// The 到達範囲 window: how many stations the origin reaches with 0 to 3 transfers, and the
// farthest of them.
#pragma once

#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

class ReachWindow : public FormWindow {
  Q_OBJECT
 public:
  ReachWindow(Program& program, Forms& forms);

  // Fills the table for the origin as it is picked now; empty without one.
  void ShowOrigin();

  Label* Label1;   // the origin
  Label* Label2;   // the heads
  ListBox* List1;  // one row per number of transfers

 protected:
  std::string CopyText() const override;
};

}  // namespace sorvela
