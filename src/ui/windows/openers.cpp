// The three openers of the main window.
#include "ui/windows/openers.h"

#include "core/pickers/endpoint_picking.h"
#include "core/program.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/landmark_picker_window.h"
#include "ui/windows/line_picker_window.h"
#include "ui/windows/place_search_window.h"

namespace sorvela {
namespace {

template <typename Picker>
void Open(Program& program, Forms& forms, FormSlot<Picker>& picker) {
  {
    // Only the picker takes the focus: two windows taking turns are each announced.
    const FocusStays stays;
    forms.Form4.Show();
  }
  forms.CloseWindowsFor(ClosingCommand::kOpenPicker);
  picker.Show();  // a picker already loaded keeps its rows
  forms.Form4->ApplyFrameColours(AdvancePickState(program.endpoints));
}

}  // namespace

void OpenLinePicker(Program& program, Forms& forms) {
  Open(program, forms, forms.Form2);
}

void OpenLandmarkPicker(Program& program, Forms& forms) {
  Open(program, forms, forms.Form8);
}

void OpenPlaceSearch(Program& program, Forms& forms) {
  Open(program, forms, forms.Form9);
  // Ready for the next name, also when the window was open with the last one and its hits:
  // Enter must search, not pick an old hit.
  if (Form9* search = forms.Form9.Loaded()) {
    search->Text1->setFocus(Qt::OtherFocusReason);
    search->Text1->selectAll();
  }
}

}  // namespace sorvela
