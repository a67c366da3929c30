// The route detail window Form5, and the selection in the found-routes list that fills it.
#pragma once

#include "core/display/route_detail.h"
#include "core/display/route_diagram.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

class Form5 : public FormWindow {
  Q_OBJECT
 public:
  Form5(Program& program, Forms& forms);
  ~Form5() override;

  // Replaces the whole content with this route.
  void ShowRoute(const RouteDetailView& view);

  Label* Label1;   // the heads of the summary
  Label* Label2;   // the summary
  ListBox* List1;  // one row per stop, and the landmark rows

  // The shown route as its diagram draws it (route_diagram_window.h).
  RouteDiagram diagram;

 protected:
  // The rows, the heads and the summary of the route it was given to show.
  std::string CopyText() const override;

 private:
  RouteDetailView shown_;
};

// The Click of List1 on Form6, for its selected row (0-based): rebuilds that found route into
// RoutePath, shows it in Form5 and closes the line and station pickers. A row that shows no
// found route changes nothing.
void ShowRouteDetail(Program& program, Forms& forms, int row);

}  // namespace sorvela
