// The landmark picker, Form8.
#include "ui/windows/landmark_picker_window.h"

#include "core/pickers/picker_rows.h"
#include "core/program.h"
#include "core/window_texts.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/window_commands.h"

namespace sorvela {

// Lists the landmarks and turns a click into a pick. Load fills the rows from the network, and a
// click sends the row's index with the program's endpoints through ClickLandmarkRow, whose result
// is shown in Form4.
Form8::Form8(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = kLandmarkFullWidthCaption, .clientArea = {1092, 5616, 3480, 2616}});
  List1 = new ListBox(this, {240, 240, 3012, 2184});
  List1->setAccessibleName(windowTitle());
  WidenForRows(List1);
  connect(List1, &ListBox::Click, this, &Form8::List1Click);
  // Rows count from 0, the third number of a RowPlace from 1: row 0 becomes {0, 0, 1}.
  AddRowCommands(forms, *List1, [](int row) -> std::optional<RowPlace> {
    return RowPlace{0, 0, static_cast<int16_t>(row + 1)};
  });
}

void Form8::Load() {
  List1->SetRows(LandmarkRows(program_.network, TextLength::kShown));
}

void Form8::List1Click() {
  ShowPickInForm4(forms_,
                  ClickLandmarkRow(program_.endpoints, program_.network, List1->ListIndex()));
}

}  // namespace sorvela
