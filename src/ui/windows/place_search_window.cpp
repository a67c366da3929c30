// The place-name search window, Form9.
#include "ui/windows/place_search_window.h"

#include "core/pickers/place_search.h"
#include "core/program.h"
#include "core/window_texts.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/overflow_window.h"
#include "ui/windows/window_commands.h"

namespace sorvela {

Form9::Form9(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = kPlaceNameSearchCaption, .clientArea = {4704, 3888, 3900, 3336}});
  Frame1 = new Frame(this, {240, 120, 2172, 612}, kPlaceNameCaption);
  Text1 = new TextBox(Frame1, {360, 240, 1572, 264}, kLightCyan);
  Command1 = new CommandButton(this, kLookUpCaption, {2640, 240, 972, 372});
  List1 = new ListBox(this, {240, 960, 3372, 2184});
  // The box is labelled by the caption of its frame.
  Text1->setAccessibleName(ToQString(Frame1->Caption()));
  List1->setAccessibleName(windowTitle());
  WidenForRows(List1);
  connect(Command1, &QPushButton::clicked, this, &Form9::Command1Click);
  // Enter in the text box searches, as the button does.
  connect(Text1, &QLineEdit::returnPressed, this, &Form9::Command1Click);
  connect(List1, &ListBox::Click, this, &Form9::List1Click);
  AddRowCommands(forms, *List1, [&program](int row) -> std::optional<RowPlace> {
    const PlaceHitTable& places = program.places;
    if (row < 0 || row >= places.PlaceHitCount) {
      return std::nullopt;  // the row that says there is no hit
    }
    const PlaceHitRecord& hit = places.PlaceHits[static_cast<std::size_t>(row + 1)];
    if (hit.HitKind == kLandmarkHit) {
      return RowPlace{0, 0, hit.HitLandmarkIndex};
    }
    return RowPlace{hit.HitLineIndex, hit.HitStationIndex, 0};
  });
}

void Form9::Command1Click() {
  const PlaceSearchOutcome outcome =
      SearchPlaceNames(program_.places, program_.network, Text1->Text(), ReportOverflowTo(forms_),
                       TextLength::kShown);
  if (outcome.overflowed) {
    return;  // the rows shown still match the hits kept
  }
  List1->SetRows(outcome.rows);
  // Heard at once in the box the user typed in, and again in the list.
  const QString hits = ToQString(PlaceHitsReading(program_.places.PlaceHitCount));
  Text1->setAccessibleDescription(hits);
  List1->setAccessibleDescription(hits);
}

void Form9::List1Click() {
  ShowPickInForm4(forms_, ClickPlaceHitRow(program_.endpoints, program_.network, program_.places,
                                           List1->ListIndex()));
}

}  // namespace sorvela
