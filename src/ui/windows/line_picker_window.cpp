// The line picker, Form2.
#include "ui/windows/line_picker_window.h"

#include "core/pickers/picker_rows.h"
#include "core/program.h"
#include "core/window_texts.h"
#include "ui/windows/forms.h"
#include "ui/windows/station_picker_window.h"

namespace sorvela {

// Lists the lines and leads from a clicked one to its stations. Load fills the rows from the
// network; a click hands the row's index to ClickLineRow, and the rows that come back fill the
// list of Form3.
Form2::Form2(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = kLinesCaption, .clientArea = {1800, 5664, 2508, 2964}});
  Label1 = new Label(this, {360, 120, 1824, 252}, {.border = true, .background = kLightYellow},
                     kOperatorAndLineNameHeads);
  List1 = new ListBox(this, {240, 600, 2052, 2184});
  List1->setAccessibleName(windowTitle());
  List1->setAccessibleDescription(Label1->text().simplified());
  WidenForRows(List1);
  connect(List1, &ListBox::Click, this, &Form2::List1Click);
}

void Form2::Load() {
  List1->SetRows(LineRows(program_.network, TextLength::kShown));
}

void Form2::List1Click() {
  const auto rows = ClickLineRow(program_.endpoints, program_.network, List1->ListIndex());
  // Without rows the click ends here, and Form3 is neither shown nor refilled.
  if (!rows) {
    return;
  }
  forms_.Form3.Show().List1->SetRows(*rows);
}

}  // namespace sorvela
