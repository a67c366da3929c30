// The 時刻経路 window.
#include "ui/windows/journey_list_window.h"

#include <QKeyEvent>

#include "ui/windows/forms.h"
#include "ui/windows/journey_window.h"

namespace sorvela {
namespace {

constexpr int32_t kHourSeconds = 3600;

std::string AskText(const TimedAsk& ask) {
  const std::chrono::year_month_day ymd(ask.date);
  const std::string date = std::to_string(int{ymd.year()}) + "/" +
                           std::to_string(unsigned{ymd.month()}) + "/" +
                           std::to_string(unsigned{ymd.day()});
  const std::string ends = ask.fromName + " → " + ask.toName + "  " + date + " ";
  switch (ask.mode) {
    case timetable::TimeMode::kDepartAt:
      return ends + timetable::ClockTime(ask.date, ask.seconds) + " " +
             std::string(timetable::kDepartAtText);
    case timetable::TimeMode::kArriveBy:
      return ends + timetable::ClockTime(ask.date, ask.seconds) + " " +
             std::string(timetable::kArriveByText);
    case timetable::TimeMode::kLastOfDay:
      return ends + std::string(timetable::kLastJourneyText);
  }
  return ends;
}

}  // namespace

JourneyListWindow::JourneyListWindow(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = timetable::kJourneyListCaption, .clientArea = {8880, 4400, 6120, 3000}});
  summaryLabel = new Label(this, {240, 120, 5640, 252}, {.border = true, .background = kLightCyan});
  journeysList = new ListBox(this, {240, 480, 5640, 2280});
  journeysList->setAccessibleName(windowTitle());
  journeysList->installEventFilter(this);
  connect(journeysList, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OpenJourney(journeysList->row(item)); });
}

void JourneyListWindow::Show(const TimedAsk& ask) {
  ask_ = ask;
  journeys_.clear();
  if (forms_.timetable) {
    const timetable::JourneyQuery query{ask.fromStops,
                                        ask.toStops,
                                        ask.date,
                                        ask.seconds,
                                        timetable::kDefaultChangeSeconds,
                                        timetable::kMaxTransfers};
    journeys_ = timetable::AskJourneys(*forms_.timetable, query, ask.mode, kListedJourneys);
  }
  summaryLabel->SetCaption(AskText(ask));
  std::vector<std::string> rows;
  const std::size_t fastest = timetable::FastestJourney(journeys_);
  for (std::size_t k = 0; k < journeys_.size(); ++k) {
    rows.push_back(timetable::JourneyRowText(ask.date, journeys_[k]) +
                   std::string(k == fastest ? timetable::kFastestMark : ""));
  }
  if (rows.empty()) {
    rows.emplace_back(timetable::kNoJourneyText);
  }
  journeysList->SetRows(rows);
  journeysList->setCurrentRow(0);
}

void JourneyListWindow::MoveByHours(int hours) {
  TimedAsk later = ask_;
  if (ask_.mode == timetable::TimeMode::kLastOfDay) {
    later.date += std::chrono::days(hours);
  } else {
    later.seconds += hours * kHourSeconds;
  }
  Show(later);
}

void JourneyListWindow::OpenJourney(int row) {
  if (row >= 0 && static_cast<std::size_t>(row) < journeys_.size()) {
    OpenJourneyDetail(forms_, {ask_.date, journeys_, static_cast<std::size_t>(row)});
  }
}

std::string JourneyListWindow::CopyText() const {
  if (!forms_.timetable) {
    return {};
  }
  return timetable::JourneysText({*forms_.timetable, ask_.date, journeys_});
}

bool JourneyListWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == journeysList && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (const int step = PageStep(*key); step != 0) {
      MoveByHours(step);
      return true;
    }
    if (IsEnterKey(*key)) {
      OpenJourney(journeysList->ListIndex());  // last: the journey window takes the focus
      return true;
    }
  }
  return FormWindow::eventFilter(watched, event);
}

void OpenJourneyList(Forms& forms, const TimedAsk& ask) {
  JourneyListWindow& window = forms.JourneyList.Show();
  window.Show(ask);
  window.journeysList->setFocus(Qt::OtherFocusReason);  // the slot's Show raised and activated it
}

}  // namespace sorvela
