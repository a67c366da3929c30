// The station picker, Form3.
#include "ui/windows/station_picker_window.h"

#include "core/pickers/picker_rows.h"
#include "core/program.h"
#include "core/window_texts.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/window_commands.h"

namespace sorvela {

// Lists the stations of one line and turns a click on a row into a pick shown in Form4, while the
// row menu gets each row's place from the line selected at that moment.
Form3::Form3(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = kStationCaption, .clientArea = {4788, 3816, 2856, 3552}});
  List1 = new ListBox(this, {240, 120, 2412, 3264});
  List1->setAccessibleName(windowTitle());
  WidenForRows(List1);
  connect(List1, &ListBox::Click, this, &Form3::List1Click);
  AddRowCommands(forms, *List1, [&program](int row) -> std::optional<RowPlace> {
    // Rows count from 0 and stations from 1: row 0 is station 1.
    return RowPlace{program.endpoints.SelectedLine, static_cast<int16_t>(row + 1), 0};
  });
}

void Form3::List1Click() {
  ShowPickInForm4(forms_,
                  ClickStationRow(program_.endpoints, program_.network, List1->ListIndex()));
}

}  // namespace sorvela
