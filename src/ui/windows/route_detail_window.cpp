// The route detail window Form5, and the selection in the found-routes list that fills it.
#include "ui/windows/route_detail_window.h"

#include "core/program.h"
#include "core/window_texts.h"
#include "ui/windows/forms.h"
#include "ui/windows/network_map_window.h"
#include "ui/windows/route_diagram_window.h"
#include "ui/windows/window_commands.h"

namespace sorvela {

// Shows one found route as rows with a summary, and keeps the windows that depend on that route in
// step. ShowRouteDetail has SelectFoundRoute rebuild the picked route, fills the window through
// ShowRoute, then stores the route's diagram in the form and passes it on to the diagram and map
// windows. CopyText goes the other way and reads the text back from the controls.
Form5::Form5(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = kResultCaption, .clientArea = {5160, 3780, 3540, 4104}});
  Label1 = new Label(this, {240, 120, 2532, 252}, {.border = true, .background = kLightGreen},
                     kOperatorLineStationHeads);
  Label2 = new Label(this, {240, 480, 2532, 300},
                     {.border = true, .autoSize = true, .background = kLightCyan});
  List1 = new ListBox(this, {240, 960, 3132, 2904});
  // Read out, the summary's numbers need the heads above them.
  Label2->setAccessibleDescription(Label1->text().simplified());
  List1->setAccessibleName(windowTitle());
  WidenForRows(List1);
  AddRowCommands(forms, *List1, [this](int row) {
    const Endpoints& endpoints = program_.endpoints;
    // The list has a row more for each end that is a landmark. Taking these off leaves the stops:
    // 7 rows with a landmark at the origin alone make 6 stops.
    const int landmarks =
        (endpoints.OriginLandmark > 0 ? 1 : 0) + (endpoints.DestLandmark > 0 ? 1 : 0);
    const auto stops = static_cast<int16_t>(List1->ListCount() - landmarks);
    return RouteRowPlace(endpoints, program_.RoutePath, stops, row);
  });
  AddCommands(forms, *this, CommandPlace::kRouteDetail);
}

// The diagram of a route no longer shown would mislead.
Form5::~Form5() {
  forms_.RouteDiagram.Unload();
}

std::string Form5::CopyText() const {
  return RouteDetailText(shown_);
}

void Form5::ShowRoute(const RouteDetailView& view) {
  shown_ = view;
  List1->SetRows(view.rows);
  Label2->SetCaption(view.summary);
  // The summary is a label the keys never reach: the list carries it for readers.
  List1->setAccessibleDescription(ToQString(SummaryReading(ToUtf8(Label1->text()), view.summary)));
}

void ShowRouteDetail(Program& program, Forms& forms, int row) {
  const std::optional<RouteDetailView> view =
      SelectFoundRoute(program.network, program.endpoints, program.search, row, program.RoutePath,
                       TextLength::kShown);
  // Leaves before Form5 is shown, so a route already on screen stays as it is.
  if (!view) {
    return;
  }
  Form5& shown = forms.Form5.Show();
  shown.ShowRoute(*view);
  // Rows count from 0 and FoundRoutes from 1, so row 0 reads FoundRoutes[1]. RoutePath must hold
  // the same route by now, which the SelectFoundRoute call above sees to.
  shown.diagram = BuildRouteDiagram(program.network, program.endpoints, program.RoutePath,
                                    program.search.FoundRoutes[row + 1].Depth);
  RouteDiagramFollows(forms, shown.diagram);
  NetworkMapFollows(forms, StopsOf(shown.diagram));
  forms.CloseWindowsFor(ClosingCommand::kShowRouteDetail);
}

}  // namespace sorvela
