// The landmark picker, Form8: every landmark by name.
#pragma once

#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

class Form8 : public FormWindow {
  Q_OBJECT
 public:
  Form8(Program& program, Forms& forms);

  ListBox* List1;

 protected:
  void Load() override;

 private:
  void List1Click();
};

}  // namespace sorvela
