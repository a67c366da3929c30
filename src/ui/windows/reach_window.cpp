// The 到達範囲 window.
#include "ui/windows/reach_window.h"

#include "core/pickers/endpoint_picking.h"
#include "core/program.h"
#include "core/search/reach.h"
#include "ui/windows/forms.h"

namespace sorvela {

// Lays out two captions over a list and fills them from the origin picked at the time ShowOrigin
// runs. The origin's candidate stations go into the reach table, and each resulting row becomes
// one line of text.
ReachWindow::ReachWindow(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = kReachCaption, .clientArea = {6000, 5400, 4920, 2400}});
  Label1 = new Label(this, {240, 120, 4440, 252}, {.border = true, .background = kLightCyan});
  Label2 = new Label(this, {240, 480, 4440, 252}, {.border = true, .background = kLightGreen},
                     kReachHeads);
  List1 = new ListBox(this, {240, 840, 4440, 1320});
  List1->setAccessibleName(windowTitle());
}

void ReachWindow::ShowOrigin() {
  const Network& network = program_.network;
  const Endpoints& endpoints = program_.endpoints;
  std::vector<StationRef> origins;
  const int16_t count = OriginCandidateCount(network, endpoints);
  // Candidates are numbered from 1. The second bound keeps the index within kMaxCandidates even if
  // the count is larger; a count of 0 leaves origins empty.
  for (int16_t i = 1; i <= count && i <= kMaxCandidates; ++i) {
    origins.push_back({endpoints.OriginLine[i], endpoints.OriginStation[i]});
  }
  Label1->SetCaption(EndpointText(network, endpoints, Endpoint::kOrigin));
  std::vector<std::string> rows;
  for (const ReachRow& row : ReachTable(network, origins, kDefaultReachTransfers)) {
    rows.push_back(ReachRowText(row));
  }
  List1->SetRows(rows);
}

// Reads the widgets rather than the network, so the copy matches the rows on display.
std::string ReachWindow::CopyText() const {
  std::string text = Label1->Caption() + "\n" + Label2->Caption() + "\n";
  for (const std::string& row : List1->Rows()) {
    text += row + "\n";
  }
  return text;
}

}  // namespace sorvela
