// The route detail window Form5, and the selection in the found-routes list that fills it.
#include "ui/windows/route_detail_window.h"

#include "ui/windows/forms.h"
#include "core/program.h"

namespace sorvela {

Form5::Form5(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = kRouteDetailCaption, .clientArea = {5160, 3780, 3540, 4104}});
  Label1 = new Label(this, {240, 120, 2532, 252}, {.border = true, .background = kLightGreen},
                     kRouteDetailHeads);
  Label2 = new Label(this, {240, 480, 2532, 300},
                     {.border = true, .autoSize = true, .background = kLightCyan});
  List1 = new ListBox(this, {240, 960, 3132, 2904});
}

void Form5::ShowRoute(const RouteDetailView& view) {
  List1->Clear();
  for (const std::string& row : view.rows) {
    List1->AddItem(row);
  }
  Label2->SetCaption(view.summary);
}

void ShowRouteDetail(Program& program, Forms& forms, int row) {
  const std::optional<RouteDetailView> view =
      SelectFoundRoute(program.network, program.endpoints, program.search, row, program.RoutePath);
  if (!view) {
    return;
  }
  forms.Form5.Show().ShowRoute(*view);
  forms.Form2.Unload();
  forms.Form3.Unload();
}

}  // namespace sorvela
