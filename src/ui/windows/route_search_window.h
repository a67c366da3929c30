// The route search window: typed ends and a via, a swap, and the search as the main window's 探索.
#pragma once

#include <optional>
#include <string>

#include "core/pickers/place_name_index.h"
#include "core/pickers/recent_searches.h"
#include "core/search/search_conditions.h"
#include "timetable/journey_text.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_window.h"
#include "ui/toolkit/place_name_box.h"
#include "ui/toolkit/time_box.h"

class QComboBox;
class QDateTime;

namespace sorvela {

class RouteSearchWindow : public FormWindow {
  Q_OBJECT
 public:
  RouteSearchWindow(Program& program, Forms& forms);

  // Origin and destination trade their texts (⇅, Ctrl+R); the via stays.
  void SwapClick();
  // Resolves the names, picks the ends as the origin and the destination, makes the via's place
  // the first via place of the conditions, and searches with the main window's kind, mode and
  // route count, showing the routes as its 探索 does. A name that names no one place is said in
  // Label3, its box takes the focus, and nothing is searched or changed.
  void SearchClick();
  // With the open set's timetable, Enter asks timed journeys between the two names instead and
  // lists them in the 時刻経路 window; a name that names no one station is said in Label3.
  void TimedSearchClick();
  // The last journeys of the time's date between the two names (終電), listed as
  // TimedSearchClick lists its journeys.
  void LastJourneyClick();
  // The departure board of the origin's name from the time shown (Ctrl+B); a name that names no
  // one station is said in Label3.
  void DepartureBoardClick();
  // Puts the focus on the time, when the window shows one.
  void FocusTime();
  // Whether the time controls are shown: only while the open set has a timetable.
  bool ShowsTime() const;
  // Shows or hides them as the open set has a timetable or not.
  void ShowTimeControls();
  // Puts a recent search's names back and searches: a timed journey at its time ("now" as the
  // time it is now), where the set has a timetable; else with its settings and conditions,
  // which must name places of the loaded set (IsRunnable).
  void Restore(const RecentSearch& search);

  Label* Label1;            // 出発
  PlaceNameBox* Combo1;     // the origin's name
  Label* Label4;            // 経由
  PlaceNameBox* Combo3;     // the via's name, or nothing
  Label* Label2;            // 到着
  PlaceNameBox* Combo2;     // the destination's name
  CommandButton* Command1;  // ⇅
  CommandButton* Command2;  // 探索
  Label* Label3;            // what is wrong with a name, or nothing
  // Shown only while the open set has a timetable.
  Label* Label5;       // 時刻
  QComboBox* Combo4;   // 出発 or 到着 at that time
  TimeBox* TimeEdit1;  // the date and time, now when the window loads

 protected:
  void Load() override;
  void showEvent(QShowEvent* event) override;

 private:
  // The names of the loaded set, made at the first key typed after it was loaded and kept
  // until another set takes its place.
  void IndexNames();
  void OfferRecentNames();
  // Asks the timed journeys of `mode` between the two names.
  void AskTimed(timetable::TimeMode mode);
  // Says `problem` under the boxes and to a reader in `wrong`'s box, which takes the focus;
  // clears what was said when `wrong` is none.
  void SayTimedProblem(PlaceNameBox* wrong, const std::string& problem);
  // A recent search's kind, mode, count and conditions, in force from now on.
  void RestoreSettings(const RecentSearch& search);
  // The time the controls show, and whether it is still the "now" the window set.
  void SetTime(const QDateTime& when, bool now);
  QueryTime ChosenTime() const;

  PlaceNameIndex names_;
  std::optional<uint64_t> namesOf_;  // the load the names were made from
  bool timeIsNow_ = true;            // until the rider changes the time
};

// Shows the route search window with the focus in the origin's box, its text selected.
void OpenRouteSearch(Forms& forms);

// The recent searches kept for the user (none when the file is missing or unreadable), and
// keeping them; saving that fails changes nothing and is not reported.
std::vector<RecentSearch> ReadRecentSearches();
void WriteRecentSearches(const std::vector<RecentSearch>& searches);
// Puts `search` first in the file as it is now, under its lock, so that a search another window
// saved meanwhile is kept.
void RememberRecentSearch(const RecentSearch& search);

}  // namespace sorvela
