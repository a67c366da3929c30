// The 時刻経路 window: the timed journeys between two stations, one row each, an hour at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "timetable/journey_text.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

// What a timed search asks: between which stops, when, and whether leaving or arriving then.
struct TimedAsk {
  std::vector<uint32_t> fromStops;
  std::vector<uint32_t> toStops;
  std::string fromName;
  std::string toName;
  std::chrono::sys_days date{};
  int32_t seconds = 0;  // after the date's midnight
  timetable::TimeMode mode = timetable::TimeMode::kDepartAt;
};

// The journeys the window lists at most, as the command line lists them by default.
inline constexpr std::size_t kListedJourneys = 5;

class JourneyListWindow : public FormWindow {
  Q_OBJECT
 public:
  JourneyListWindow(Program& program, Forms& forms);

  // Asks the journeys of `ask` in the open set's timetable and lists them.
  void Show(const TimedAsk& ask);
  // The same search an hour later (PgDn) or earlier (PgUp); for the last journeys, a day.
  void MoveByHours(int hours);
  // Opens journey `row` stop by stop in the journey window (Enter, a double click).
  void OpenJourney(int row);

  Label* summaryLabel;    // the ends, the time and whether leaving or arriving then
  ListBox* journeysList;  // one row per journey, the fastest marked

 protected:
  std::string CopyText() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TimedAsk ask_;
  std::vector<timetable::Journey> journeys_;
};

// Shows the journey list for `ask`, in front, with the focus in the list.
void OpenJourneyList(Forms& forms, const TimedAsk& ask);

}  // namespace sorvela
