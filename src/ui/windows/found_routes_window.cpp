// The found-routes window Form6, and the search command that fills it.
#include "ui/windows/found_routes_window.h"

#include "core/program.h"
#include "core/search/conditioned_search.h"
#include "core/search/ranked_answer.h"
#include "core/window_texts.h"
#include "ui/windows/forms.h"
#include "ui/windows/route_detail_window.h"

namespace sorvela {

Form6::Form6(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = kResultCountCaption, .clientArea = {2532, 3792, 2328, 2820}});
  Label1 = new Label(this, {240, 120, 1812, 252},
                     {.border = true, .autoSize = true, .background = kLightGreen});
  Label2 = new Label(this, {240, 480, 1800, 252},
                     {.border = true, .autoSize = true, .background = kLightCyan});
  List1 = new ListBox(this, {240, 840, 1812, 1824});
  List1->setAccessibleName(windowTitle());
  // The rider compares routes row by row; the route window shows each beside the list.
  List1->KeepFocusOnClicks();
  WidenForRows(List1);
  connect(List1, &ListBox::Click, this, &Form6::List1Click);
}

void Form6::ShowFoundRoutes(const FoundRoutesView& view) {
  shown_ = view;
  List1->SetRows(view.rows);
  Label1->SetCaption(view.countText);
  Label2->SetCaption(view.statusText);
  // A reader in the list hears how the search ended without leaving it.
  List1->setAccessibleDescription(ToQString(view.countText + " " + view.statusText).simplified());
}

void Form6::ShowRowReadings(const std::vector<std::string>& readings) {
  List1->SetRowReadings(readings);
}

void Form6::ShowRouteNotes(const std::vector<std::string>& rowTips,
                           const std::vector<std::string>& conditionLines, bool ranked) {
  List1->SetRowToolTips(rowTips);
  conditionLines_ = conditionLines;
  std::vector<std::string> tipLines;
  if (ranked) {
    tipLines.emplace_back(kRankedAnswerText);
  }
  if (!conditionLines.empty()) {
    tipLines.emplace_back(kConditionsCaption);
    tipLines.insert(tipLines.end(), conditionLines.begin(), conditionLines.end());
  }
  std::string tip;
  for (const std::string& line : tipLines) {
    tip += (tip.empty() ? "" : "\n") + line;
  }
  setToolTip(ToQString(tip));
}

std::string Form6::CopyText() const {
  std::string text = FoundRoutesText(shown_);
  if (!conditionLines_.empty()) {
    text += std::string(kConditionsCaption) + "\n";
    for (const std::string& line : conditionLines_) {
      text += line + "\n";
    }
  }
  return text;
}

void Form6::List1Click() {
  ShowRouteDetail(program_, forms_, List1->ListIndex());
}

void SearchAndShowRoutes(Program& program, Forms& forms) {
  RouteQuery& query = program.query;
  // The query's ends are the picked ones now.
  query.origin = PickedOrigin(program.endpoints);
  query.destination = PickedDestination(program.endpoints);
  query.time.reset();
  const ConditionedSearchResult result =
      RunSearchWithConditions(program.network, program.endpoints, program.search,
                              query.Multiplicity, query.kind, query.mode, query.conditions);
  std::vector<std::string> tips;
  std::vector<std::string> readings;
  for (int16_t k = 1; k <= program.search.FoundCount; ++k) {
    tips.push_back(RouteTransfersText(program.search, k));
    readings.push_back(FoundRouteReading(k, program.search.FoundRoutes[k].Depth));
  }
  Form6& form6 = forms.Form6.Show();
  form6.ShowFoundRoutes(result.view);
  form6.ShowRowReadings(readings);
  form6.ShowRouteNotes(tips, ConditionLines(program.network, program.query.conditions));
  forms.CloseWindowsFor(ClosingCommand::kSearch);
}

bool SearchAndShowRankedRoutes(Program& program, Forms& forms, const RouteQuery& query) {
  const std::vector<StationRef> none;
  const RankedAnswer answer = RunRankedSearch(
      program.network, query.origin ? StationsOf(program.network, *query.origin) : none,
      query.destination ? StationsOf(program.network, *query.destination) : none, program.search,
      query.kind, query.Multiplicity, query.conditions);
  std::vector<std::string> tips;
  for (int16_t k = 1; k <= program.search.FoundCount; ++k) {
    tips.push_back(RouteTransfersText(program.search, k));
  }
  Form6& form6 = forms.Form6.Show();
  form6.ShowFoundRoutes(answer.view);
  form6.ShowRouteNotes(tips, ConditionLines(program.network, query.conditions), true);
  forms.CloseWindowsFor(ClosingCommand::kSearch);
  return answer.refusal == ConditionRefusal::kNone;
}

}  // namespace sorvela
