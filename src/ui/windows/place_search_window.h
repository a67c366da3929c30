// The place-name search window, Form9: a text, the search button and the hits.
#pragma once

#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

class Form9 : public FormWindow {
  Q_OBJECT
 public:
  Form9(Program& program, Forms& forms);

  Frame* Frame1;
  TextBox* Text1;  // inside Frame1
  CommandButton* Command1;
  ListBox* List1;

 private:
  void Command1Click();
  void List1Click();
};

}  // namespace sorvela
