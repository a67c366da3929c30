// The line picker, Form2: every line by operator and line name.
#pragma once

#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

class Form2 : public FormWindow {
  Q_OBJECT
 public:
  Form2(Program& program, Forms& forms);

  Label* Label1;  // column header
  ListBox* List1;

 protected:
  void Load() override;

 private:
  void List1Click();
};

}  // namespace sorvela
