// The overflow message window.
#include "ui/windows/overflow_window.h"

#include "ui/windows/forms.h"

namespace sorvela {

// Builds a one-label message window, fills that label from an overflow code, and wraps the call as
// a callback that loaders and searches can hold without knowing about windows.
Form7::Form7(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = kErrorMessageCaption,
          .clientArea = {4656, 2472, 3768, 540},
          .background = kLightRed});
  Label1 = new Label(this, {120, 120, 3492, 252}, {.border = true, .background = kLightYellow});
}

void ShowOverflowError(Forms& forms, int16_t code) {
  Form7& window = forms.Form7.Show();
  const std::string_view text = OverflowText(code);
  if (!text.empty()) {
    window.Label1->SetCaption(text);
  }
}

OverflowReporter ReportOverflowTo(Forms& forms) {
  // The lambda holds a reference, so forms must outlive the reporter.
  return [&forms](int16_t code) { ShowOverflowError(forms, code); };
}

}  // namespace sorvela
