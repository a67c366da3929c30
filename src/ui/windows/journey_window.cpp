// The 経路詳細 window.
#include "ui/windows/journey_window.h"

#include "core/shortcuts.h"
#include "ui/windows/departure_board_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/journey_diagram.h"
#include "ui/windows/route_diagram_window.h"
#include "ui/windows/window_commands.h"

namespace sorvela {

JourneyWindow::JourneyWindow(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = timetable::kJourneyDetailCaption, .clientArea = {15240, 1476, 6120, 4200}});
  summaryLabel = new Label(this, {240, 120, 5640, 252}, {.border = true, .background = kLightCyan});
  stopsList = new ListBox(this, {240, 480, 5640, 3480});
  stopsList->setAccessibleName(windowTitle());
  const std::string_view boardText =
      MenuTextOf(Command::kOpenDepartureBoard, CommandPlace::kJourneyDetail);
  stopsList->AddRowCommand(
      boardText, [this](int row) { OpenBoardAt(row); },
      [this, boardText](int row) -> ListBox::RowMenuItem {
        const std::optional<uint32_t> station = StationOfRow(row);
        if (!station) {
          return {std::string(boardText), false};
        }
        return {std::string(forms_.timetable->Text(forms_.timetable->stations[*station].name)) +
                    std::string(RowMenuSuffix(Command::kOpenDepartureBoard)),
                true};
      });
  WidenForRows(stopsList);
  AddCommands(forms, *this, CommandPlace::kJourneyDetail);
}

void JourneyWindow::Show(const ShownJourney& shown) {
  shown_ = shown;
  rows_.clear();
  std::vector<std::string> texts;
  std::string heading;
  if (forms_.timetable && shown.index < shown.journeys.size()) {
    const timetable::JourneyAnswer answer{*forms_.timetable, shown.date, shown.journeys};
    rows_ = timetable::JourneyRows(answer, shown.index);
    heading = timetable::JourneyRowText(shown.date, shown.journeys[shown.index]);
  }
  for (const timetable::JourneyRow& row : rows_) {
    texts.push_back(row.text);
  }
  summaryLabel->SetCaption(heading);
  stopsList->SetRows(texts);
  stopsList->setCurrentRow(0);
  stopsList->setAccessibleDescription(ToQString(heading));
}

void JourneyWindow::OpenDiagram() {
  if (!forms_.timetable || shown_.index >= shown_.journeys.size()) {
    return;
  }
  RouteDiagramWindow& window = forms_.RouteDiagram.Show();
  window.ShowDiagram(
      BuildJourneyDiagram(*forms_.timetable, shown_.date, shown_.journeys[shown_.index]));
}

std::optional<uint32_t> JourneyWindow::StationOfRow(int row) const {
  if (!forms_.timetable || row < 0 || static_cast<std::size_t>(row) >= rows_.size() ||
      rows_[static_cast<std::size_t>(row)].stop == timetable::kNoStop) {
    return std::nullopt;
  }
  return forms_.timetable->stops[rows_[static_cast<std::size_t>(row)].stop].station;
}

void JourneyWindow::OpenBoardAt(int row) {
  const std::optional<uint32_t> found = StationOfRow(row);
  if (!found) {
    return;
  }
  const timetable::Timetable& table = *forms_.timetable;
  const timetable::JourneyRow& shown = rows_[static_cast<std::size_t>(row)];
  const uint32_t station = *found;
  std::vector<uint32_t> stops(table.stationStops.begin() + table.stationStopBegin[station],
                              table.stationStops.begin() + table.stationStopBegin[station + 1]);
  OpenDepartureBoard(
      forms_, {std::move(stops), std::string(table.Text(table.stations[station].name)), shown_.date,
               shown.time});
}

std::string JourneyWindow::CopyText() const {
  if (!forms_.timetable || shown_.index >= shown_.journeys.size()) {
    return {};
  }
  return timetable::JourneyDetailText({*forms_.timetable, shown_.date, shown_.journeys},
                                      shown_.index);
}

void OpenJourneyDetail(Forms& forms, const ShownJourney& shown) {
  JourneyWindow& window = forms.JourneyDetail.Show();
  window.Show(shown);
  window.stopsList->setFocus(Qt::OtherFocusReason);  // the slot's Show raised and activated it
}

}  // namespace sorvela
