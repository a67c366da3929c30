// The 発車時刻表 window.
#include "ui/windows/departure_board_window.h"

#include <QDateTime>
#include <QKeyEvent>

#include "timetable/journey_rows.h"
#include "timetable/journey_text.h"
#include "ui/toolkit/time_box.h"
#include "ui/windows/forms.h"
#include "ui/windows/journey_window.h"
#include "ui/windows/route_search_window.h"

namespace sorvela {
namespace {

constexpr int32_t kHourSeconds = 3600;

std::string AskText(const BoardAsk& ask) {
  const std::chrono::year_month_day ymd(ask.date);
  return ask.name + "  " + std::to_string(int{ymd.year()}) + "/" +
         std::to_string(unsigned{ymd.month()}) + "/" + std::to_string(unsigned{ymd.day()}) + " " +
         timetable::ClockTime(ask.date, ask.seconds) + " から";
}

}  // namespace

DepartureBoardWindow::DepartureBoardWindow(Program& program, Forms& forms)
    : FormWindow(program, forms) {
  Design({.caption = timetable::kDepartureBoardCaption, .clientArea = {15240, 6000, 6120, 3360}});
  stationLabel = new Label(this, {240, 120, 5640, 252}, {.border = true, .background = kLightCyan});
  firstAndLastLabel = new Label(this, {240, 432, 5640, 252});
  departuresList = new ListBox(this, {240, 780, 5640, 2400});
  departuresList->setAccessibleName(windowTitle());
  departuresList->installEventFilter(this);
  connect(departuresList, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OpenTrip(departuresList->row(item)); });
  WidenForRows(departuresList);
}

void DepartureBoardWindow::Show(const BoardAsk& ask) {
  ask_ = ask;
  departures_.clear();
  std::string firstAndLast;
  std::vector<std::string> rows;
  if (forms_.timetable) {
    const timetable::Timetable& table = *forms_.timetable;
    departures_ =
        timetable::NextDepartures(table, ask.stops, ask.date, ask.seconds, kBoardDepartures);
    firstAndLast = timetable::FirstAndLastText(
        ask.date, timetable::FirstAndLastDepartures(table, ask.stops, ask.date));
    for (const timetable::Departure& departure : departures_) {
      rows.push_back(timetable::DepartureRowText(table, ask.date, departure));
    }
  }
  stationLabel->SetCaption(AskText(ask));
  firstAndLastLabel->SetCaption(firstAndLast);
  if (rows.empty()) {
    rows.emplace_back(timetable::kNoDepartureText);
  }
  departuresList->SetRows(rows);
  departuresList->setCurrentRow(0);
  // A reader hears the day's first and last in the list, where the focus is.
  departuresList->setAccessibleDescription(ToQString(firstAndLast));
}

void DepartureBoardWindow::MoveByHours(int hours) {
  BoardAsk later = ask_;
  later.seconds += hours * kHourSeconds;
  Show(later);
}

void DepartureBoardWindow::OpenTrip(int row) {
  if (!forms_.timetable || row < 0 || static_cast<std::size_t>(row) >= departures_.size()) {
    return;
  }
  const timetable::Departure& departure = departures_[static_cast<std::size_t>(row)];
  OpenJourneyDetail(forms_, {ask_.date, {timetable::RideOnward(*forms_.timetable, departure)}, 0});
}

std::string DepartureBoardWindow::CopyText() const {
  if (!forms_.timetable) {
    return {};
  }
  return timetable::DeparturesText(*forms_.timetable, ask_.date, departures_);
}

bool DepartureBoardWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == departuresList && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (const int step = PageStep(*key); step != 0) {
      MoveByHours(step);
      return true;
    }
    if (IsEnterKey(*key)) {
      OpenTrip(departuresList->ListIndex());  // last: the journey window takes the focus
      return true;
    }
  }
  return FormWindow::eventFilter(watched, event);
}

void OpenDepartureBoard(Forms& forms, const BoardAsk& ask) {
  DepartureBoardWindow& window = forms.DepartureBoard.Show();
  window.Show(ask);
  window.departuresList->setFocus(Qt::OtherFocusReason);  // the slot's Show raised and activated it
}

std::optional<timetable::StationLookup> BoardStation(const Forms& forms, std::string_view name) {
  if (!forms.timetable) {
    return std::nullopt;
  }
  timetable::StationLookup lookup =
      timetable::LookUpStation(*forms.timetable, name, timetable::kOfferedCandidates);
  if (lookup.stops.empty()) {
    return std::nullopt;
  }
  return lookup;
}

void OpenDepartureBoardFor(Forms& forms, std::string_view name) {
  const std::optional<timetable::StationLookup> station = BoardStation(forms, name);
  if (!station) {
    return;
  }
  const RouteSearchWindow* search = forms.RouteSearch.Loaded();
  const QDateTime when = search != nullptr && search->ShowsTime() ? search->TimeEdit1->dateTime()
                                                                  : QDateTime::currentDateTime();
  const auto [date, seconds] = DateAndSeconds(when);
  OpenDepartureBoard(forms, {station->stops, station->name, date, seconds});
}

}  // namespace sorvela
