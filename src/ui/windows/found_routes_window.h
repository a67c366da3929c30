// The found-routes window Form6, and the search command that fills it.
#pragma once

#include <string>
#include <vector>

#include "core/network/endpoints.h"
#include "core/search/found_routes_view.h"
#include "core/search/route_query.h"
#include "core/search/search_conditions.h"
#include "core/search/search_state.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

class Form6 : public FormWindow {
  Q_OBJECT
 public:
  Form6(Program& program, Forms& forms);

  // Replaces the list and both labels with the texts of a finished search.
  void ShowFoundRoutes(const FoundRoutesView& view);
  // What a screen reader hears for each row in place of its columns of numbers.
  void ShowRowReadings(const std::vector<std::string>& readings);
  // Each row's tooltip (its transfers), and the conditions the search kept to, one line each:
  // the window's tooltip names them, and so does its copy.
  // A ranked answer says so in the tooltip's first line.
  void ShowRouteNotes(const std::vector<std::string>& rowTips,
                      const std::vector<std::string>& conditionLines, bool ranked = false);

  Label* Label1;   // the route count
  Label* Label2;   // the search status
  ListBox* List1;  // one row per route; a click shows that route in Form5

 protected:
  // The rows, the count and the status it was given to show, and the conditions.
  std::string CopyText() const override;

 private:
  void List1Click();

  FoundRoutesView shown_;
  std::vector<std::string> conditionLines_;
};

// The Click of Command3 on Form1, with the program's query: searches from the program's picked
// origin to its destination, lists the result in Form6 and closes the pickers.
void SearchAndShowRoutes(Program& program, Forms& forms);

// The same with the ranked search, from every station of the query's origin to every one of its
// destination (the places as typed, however many stations they hold), the route count asking
// for that many routes, under the query's conditions. False when the conditions refused it.
bool SearchAndShowRankedRoutes(Program& program, Forms& forms, const RouteQuery& query);

}  // namespace sorvela
