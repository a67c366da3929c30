// The 探索条件 window.
#include "ui/windows/conditions_window.h"

#include "core/program.h"
#include "core/search/search_conditions.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"

namespace sorvela {
namespace {

// Shows and edits the conditions held in the program, without keeping a copy of them.
// ShowConditions carries them to the controls on loading, after a removal and when another window
// calls it; ChoicesChanged carries the radio buttons' state back.
constexpr std::string_view kRemoveCaption = "削除";
constexpr std::string_view kOrderCaption = "並べ方";
constexpr std::string_view kNearCopiesCaption = "似た経路";
constexpr std::string_view kAllRoutesCaption = "すべて";

}  // namespace

ConditionsWindow::ConditionsWindow(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = kConditionsCaption, .clientArea = {6000, 3000, 4920, 4680}});
  List1 = new ListBox(this, {240, 240, 4440, 1800});
  List1->setAccessibleName(windowTitle());
  Command1 = new CommandButton(this, kRemoveCaption, {240, 2160, 1080, 360});
  Frame1 = new Frame(this, {240, 2640, 4440, 1140}, kOrderCaption);
  Option1 = new OptionButton(Frame1, kOrderFoundText, {240, 240, 3960, 252});
  Option2 = new OptionButton(Frame1, kOrderTransfersText, {240, 528, 3960, 252});
  Option3 = new OptionButton(Frame1, kOrderStopsText, {240, 816, 3960, 252});
  // Qt keeps radio buttons exclusive among those with the same parent, so the second frame makes
  // this choice independent of the order.
  Frame2 = new Frame(this, {240, 3900, 4440, 600}, kNearCopiesCaption);
  Option4 = new OptionButton(Frame2, kAllRoutesCaption, {240, 240, 1500, 252});
  Option5 = new OptionButton(Frame2, kDistinctText, {1860, 240, 2400, 252});
  connect(Command1, &QPushButton::clicked, this, &ConditionsWindow::Command1Click);
  for (OptionButton* option : {Option1, Option2, Option3, Option4, Option5}) {
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      // A new choice toggles two buttons, one off and one on; only the one going on stores it.
      if (on) {
        ChoicesChanged();
      }
    });
  }
}

void ConditionsWindow::Load() {
  ShowConditions();
}

void ConditionsWindow::ShowConditions() {
  const SearchConditions& conditions = program_.query.conditions;
  List1->SetRows(ConditionItemLines(program_.network, conditions));
  Command1->setEnabled(List1->ListCount() > 0);
  const QSignalBlocker blockers[] = {QSignalBlocker(Option1), QSignalBlocker(Option2),
                                     QSignalBlocker(Option3), QSignalBlocker(Option4),
                                     QSignalBlocker(Option5)};
  Option1->SetValue(conditions.order == RouteOrder::kFound);
  Option2->SetValue(conditions.order == RouteOrder::kTransfersThenStops);
  Option3->SetValue(conditions.order == RouteOrder::kStopsThenTransfers);
  Option4->SetValue(!conditions.distinct);
  Option5->SetValue(conditions.distinct);
  ShowInForm4();
}

void ConditionsWindow::ShowInForm4() {
  if (Form4* ends = forms_.Form4.Loaded()) {
    ends->ShowConditionsInForce();
  }
}

std::string ConditionsWindow::CopyText() const {
  std::string text;
  for (const std::string& line : ConditionLines(program_.network, program_.query.conditions)) {
    text += line + "\n";
  }
  return text;
}

void ConditionsWindow::Command1Click() {
  const int row = List1->ListIndex();
  if (row >= 0 && RemoveConditionItem(program_.query.conditions, static_cast<std::size_t>(row))) {
    ShowConditions();
    List1->setCurrentRow(std::min(row, List1->ListCount() - 1));
  }
}

void ConditionsWindow::ChoicesChanged() {
  SearchConditions& conditions = program_.query.conditions;
  conditions.order = Option2->Value()   ? RouteOrder::kTransfersThenStops
                     : Option3->Value() ? RouteOrder::kStopsThenTransfers
                                        : RouteOrder::kFound;
  conditions.distinct = Option5->Value();
  ShowInForm4();
}

}  // namespace sorvela
