// The station picker, Form3: the stations of the line chosen in the line picker.
#pragma once

#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

class Form3 : public FormWindow {
  Q_OBJECT
 public:
  Form3(Program& program, Forms& forms);

  ListBox* List1;

 private:
  void List1Click();
};

}  // namespace sorvela
