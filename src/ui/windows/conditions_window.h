// The 探索条件 window: the conditions the next searches keep to, their removal, and how the
// found routes are ordered and thinned.
#pragma once

#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

class ConditionsWindow : public FormWindow {
  Q_OBJECT
 public:
  ConditionsWindow(Program& program, Forms& forms);

  // Lists the program's conditions again and sets the choices to them.
  void ShowConditions();

  ListBox* List1;           // one row per place, line or operator condition
  CommandButton* Command1;  // 削除: removes the selected row's condition
  Frame* Frame1;            // 並べ方
  OptionButton* Option1;    // 見つかった順
  OptionButton* Option2;    // 乗換の少ない順
  OptionButton* Option3;    // 駅数の少ない順
  Frame* Frame2;            // 似た経路
  OptionButton* Option4;    // すべて
  OptionButton* Option5;    // 似た経路を除く

 protected:
  void Load() override;
  // The conditions' lines, as the found-routes window names them.
  std::string CopyText() const override;

 private:
  void Command1Click();
  void ChoicesChanged();
  // The origin/destination window shows what is in force now.
  void ShowInForm4();
};

}  // namespace sorvela
