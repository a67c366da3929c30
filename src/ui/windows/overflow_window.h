// The overflow message window, Form7, and ShowOverflowError, which reports a capacity exceeded.
#pragma once

#include <cstdint>

#include "core/network/overflow_codes.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

class Form7 : public FormWindow {
  Q_OBJECT
 public:
  Form7(Program& program, Forms& forms);

  Label* Label1;  // the message
};

// Loads Form7 if needed and shows it, not modally; for codes 1..6 its label then shows that
// code's message, for any other code the text it had. Returns at once.
void ShowOverflowError(Forms& forms, int16_t code);

// The reporter to hand to the loaders and the place-name search.
OverflowReporter ReportOverflowTo(Forms& forms);

}  // namespace sorvela
