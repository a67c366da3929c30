// The 経路詳細 window: one timed journey stop by stop, its rides, changes and walks.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "timetable/journey_rows.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

// What the window shows: journey `index` of `journeys`, times after `date`'s midnight.
struct ShownJourney {
  std::chrono::sys_days date{};
  std::vector<timetable::Journey> journeys;
  std::size_t index = 0;
};

class JourneyWindow : public FormWindow {
  Q_OBJECT
 public:
  JourneyWindow(Program& program, Forms& forms);

  void Show(const ShownJourney& shown);
  // Draws the journey in the route diagram window, each stop with its time (Ctrl+D).
  void OpenDiagram();
  // The departure board of the station of row `row`'s stop, from the time the journey is there.
  void OpenBoardAt(int row);

  Label* summaryLabel;  // the journey's departure, arrival, minutes and transfers
  ListBox* stopsList;   // each ride's route and stops, each change and walk

 protected:
  std::string CopyText() const override;

 private:
  // The timetable's station of row `row`'s stop; none for a row that shows no stop.
  std::optional<uint32_t> StationOfRow(int row) const;

  ShownJourney shown_;
  std::vector<timetable::JourneyRow> rows_;
};

// Shows `shown` in the journey window, in front, with the focus in its list.
void OpenJourneyDetail(Forms& forms, const ShownJourney& shown);

}  // namespace sorvela
