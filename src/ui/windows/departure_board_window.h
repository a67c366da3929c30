// The 発車時刻表 window: the next departures from a station, the day's first and last.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "timetable/departures.h"
#include "timetable/station_lookup.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"

namespace sorvela {

// Which departures a board lists: from which stops, and from when.
struct BoardAsk {
  std::vector<uint32_t> stops;
  std::string name;
  std::chrono::sys_days date{};
  int32_t seconds = 0;  // after the date's midnight
};

// The departures a board lists, as the command line lists them by default.
inline constexpr std::size_t kBoardDepartures = 10;

class DepartureBoardWindow : public FormWindow {
  Q_OBJECT
 public:
  DepartureBoardWindow(Program& program, Forms& forms);

  // Lists the departures of `ask` in the open set's timetable.
  void Show(const BoardAsk& ask);
  // The same board an hour later (PgDn) or earlier (PgUp).
  void MoveByHours(int hours);
  // Opens the trip of row `row` stop by stop in the journey window (Enter, a double click).
  void OpenTrip(int row);

  Label* stationLabel;       // the station, the date and the time
  Label* firstAndLastLabel;  // the day's first and last departure
  ListBox* departuresList;   // one row per departure

 protected:
  std::string CopyText() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  BoardAsk ask_;
  std::vector<timetable::Departure> departures_;
};

// Shows the board of `ask`, in front, with the focus in the list.
void OpenDepartureBoard(Forms& forms, const BoardAsk& ask);

// The timetable's station that `name` (a station's name in the set, or typed) names, looked up
// as a typed name is; none without a timetable or when it names no one station.
std::optional<timetable::StationLookup> BoardStation(const Forms& forms, std::string_view name);
// The board of the station `name` names, from the time the route search window shows, or now;
// nothing when it names none.
void OpenDepartureBoardFor(Forms& forms, std::string_view name);

}  // namespace sorvela
