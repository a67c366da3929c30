// The main window, Form1: the commands, the search options and the route count.
#pragma once

#include "core/search/search_state.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

class Form1 : public FormWindow {
  Q_OBJECT
 public:
  Form1(Program& program, Forms& forms);

  // Chooses a kind, a mode and a route count as the user would with the options and the bar;
  // they go into the program's query, as the user's choices do.
  void ApplySettings(SearchKind kind, RouteMode mode, int16_t routeCount);

  CommandButton* Command1;  // lines and stations
  CommandButton* Command2;  // landmark
  CommandButton* Command3;  // search
  CommandButton* Command4;  // place-name search
  CommandButton* Command6;  // data files
  CommandButton* Command5;  // exit
  TextBox* Text1;           // the route count
  VScrollBar* VScroll1;     // sets the route count
  Frame* Frame1;            // search kind
  OptionButton* Option1;    // shortest route
  OptionButton* Option2;    // fewest transfers
  Frame* Frame2;            // route mode
  OptionButton* Option3;    // single route
  OptionButton* Option4;    // multiple routes, strong
  OptionButton* Option5;    // multiple routes, weak

 protected:
  void Load() override;
  void Resize() override;

 private:
  void Command1Click();
  void Command2Click();
  void Command3Click();
  void Command4Click();
  void Command6Click();
  void Command5Click();
  void VScroll1Change();
  // The kind and mode the option buttons choose, into the program's query.
  void OptionsChange();
  void ShowRouteCount();
};

}  // namespace sorvela
