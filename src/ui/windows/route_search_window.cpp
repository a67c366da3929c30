// The route search window: typed ends and a via, a swap, and the search as the main window's 探索.
#include "ui/windows/route_search_window.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <algorithm>
#include <utility>

#include "core/pickers/typed_route.h"
#include "core/program.h"
#include "core/window_texts.h"
#include "platform/user_state.h"
#include "timetable/journey_text.h"
#include "timetable/station_lookup.h"
#include "ui/windows/conditions_window.h"
#include "ui/windows/departure_board_window.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/found_routes_window.h"
#include "ui/windows/journey_list_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/window_commands.h"

namespace sorvela {
namespace {

// The most names the completer offers at once.
constexpr std::size_t kOfferedNames = 50;

// With the whole text selected, the next key typed replaces the name.
void FocusWhole(PlaceNameBox& box) {
  box.setFocus(Qt::OtherFocusReason);
  box.lineEdit()->selectAll();
}

QDateTime DateTimeOf(std::chrono::sys_days date, int32_t seconds) {
  const std::chrono::year_month_day ymd{date};
  return {QDate(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day()))),
          QTime(seconds / 3600, seconds / 60 % 60)};
}

}  // namespace

RouteSearchWindow::RouteSearchWindow(Program& program, Forms& forms) : FormWindow(program, forms) {
  Design({.caption = kRouteSearchCaption, .clientArea = {8880, 1476, 6120, 2712}});
  const auto complete = [this](std::string_view typed) {
    if (!namesOf_ || *namesOf_ != program_.network.loadStamp) {
      IndexNames();
    }
    return OfferPlaceNames(names_, typed, kOfferedNames);
  };
  Label1 = new Label(this, {240, 300, 720, 264}, {}, kTypedOriginCaption);
  Combo1 = new PlaceNameBox(this, {960, 240, 3960, 372}, complete, kLightCyan);
  Label4 = new Label(this, {240, 780, 720, 264}, {}, kTypedViaCaption);
  Combo3 = new PlaceNameBox(this, {960, 720, 3960, 372}, complete, kLightCyan);
  Label2 = new Label(this, {240, 1260, 720, 264}, {}, kTypedDestinationCaption);
  Combo2 = new PlaceNameBox(this, {960, 1200, 3960, 372}, complete, kLightCyan);
  Command1 = new CommandButton(this, kSwapCaption, {5040, 480, 852, 852});
  Command2 = new CommandButton(this, kSearchCaption, {5040, 1800, 852, 372});
  Command2->setDefault(true);
  // Under the buttons, the window's whole width: a name in it may be long.
  Label3 = new Label(this, {240, 2280, 5652, 264});
  Label5 = new Label(this, {240, 1740, 720, 264}, {}, timetable::kTimeCaption);
  Combo4 = new QComboBox(this);
  Combo4->setGeometry(ToPixels({960, 1680, 960, 372}));
  Combo4->addItem(ToQString(timetable::kDepartAtText));
  Combo4->addItem(ToQString(timetable::kArriveByText));
  Combo4->setAccessibleName(ToQString(timetable::kTimeModeCaption));
  TimeEdit1 = new TimeBox(this, {2040, 1680, 2880, 372});
  TimeEdit1->setAccessibleName(ToQString(timetable::kTimeCaption));
  TimeEdit1->setToolTip(ToQString(timetable::kTimeTip));
  Label5->setBuddy(TimeEdit1);
  Label1->setBuddy(Combo1);
  Label2->setBuddy(Combo2);
  Label4->setBuddy(Combo3);
  for (const auto& [box, caption] :
       {std::pair{Combo1, kTypedOriginCaption}, std::pair{Combo3, kTypedViaCaption},
        std::pair{Combo2, kTypedDestinationCaption}}) {
    // The box and the line typed in it, which has the focus, are both the box to a reader.
    box->setAccessibleName(ToQString(caption));
    box->lineEdit()->setAccessibleName(ToQString(caption));
  }
  Command1->setAccessibleName("出発と到着を入れ替え");
  Command1->setToolTip("出発と到着を入れ替え (Ctrl+R)");

  QWidget* tabOrder[] = {Combo1, Combo3, Combo2, Combo4, TimeEdit1, Command2, Command1};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
    setTabOrder(tabOrder[i - 1], tabOrder[i]);
  }
  connect(Command1, &QPushButton::clicked, this, &RouteSearchWindow::SwapClick);
  const auto search = [this] { ShowsTime() ? TimedSearchClick() : SearchClick(); };
  connect(Command2, &QPushButton::clicked, this, search);
  connect(Combo1, &PlaceNameBox::EnterPressed, this, search);
  connect(Combo2, &PlaceNameBox::EnterPressed, this, search);
  connect(Combo3, &PlaceNameBox::EnterPressed, this, search);
  connect(TimeEdit1, &TimeBox::EnterPressed, this, search);
  connect(TimeEdit1, &QDateTimeEdit::dateTimeChanged, this, [this] { timeIsNow_ = false; });
  AddCommands(forms, *this, CommandPlace::kRouteSearch);
}

void RouteSearchWindow::Load() {
  OfferRecentNames();
  // The computer's local time: the timetable's times are the feed's local times.
  SetTime(QDateTime::currentDateTime(), true);
  ShowTimeControls();
}

void RouteSearchWindow::SetTime(const QDateTime& when, bool now) {
  {
    const QSignalBlocker blocker(TimeEdit1);
    TimeEdit1->setDateTime(when);
  }
  timeIsNow_ = now;
}

QueryTime RouteSearchWindow::ChosenTime() const {
  const TimeMode mode = Combo4->currentIndex() == 0 ? TimeMode::kDepartAt : TimeMode::kArriveBy;
  if (timeIsNow_) {
    return {mode, true, {}, 0};  // whenever it is asked
  }
  const auto [date, seconds] = DateAndSeconds(TimeEdit1->dateTime());
  return {mode, false, date, seconds};
}

void RouteSearchWindow::showEvent(QShowEvent* event) {
  // A set loaded since may have brought a timetable or taken it away.
  ShowTimeControls();
  FormWindow::showEvent(event);
}

void RouteSearchWindow::ShowTimeControls() {
  const bool timed = forms_.timetable.has_value();
  Label5->setVisible(timed);
  Combo4->setVisible(timed);
  TimeEdit1->setVisible(timed);
  // The timed items of the menu, and their keys, only with a timetable.
  for (QAction* action : MenuCommands()) {
    action->setVisible(timed);
  }
}

bool RouteSearchWindow::ShowsTime() const {
  return forms_.timetable.has_value() && !TimeEdit1->isHidden();
}

void RouteSearchWindow::FocusTime() {
  if (ShowsTime()) {
    TimeEdit1->setFocus(Qt::ShortcutFocusReason);
  }
}

void RouteSearchWindow::TimedSearchClick() {
  AskTimed(Combo4->currentIndex() == 0 ? timetable::TimeMode::kDepartAt
                                       : timetable::TimeMode::kArriveBy);
}

void RouteSearchWindow::LastJourneyClick() {
  AskTimed(timetable::TimeMode::kLastOfDay);
}

void RouteSearchWindow::AskTimed(timetable::TimeMode mode) {
  if (!forms_.timetable) {
    return;
  }
  const timetable::Timetable& table = *forms_.timetable;
  const timetable::StationLookup from =
      timetable::LookUpStation(table, Combo1->Text(), timetable::kOfferedCandidates);
  const timetable::StationLookup to =
      timetable::LookUpStation(table, Combo2->Text(), timetable::kOfferedCandidates);
  PlaceNameBox* wrong = from.stops.empty() ? Combo1 : to.stops.empty() ? Combo2 : nullptr;
  std::string problem;
  if (wrong != nullptr) {
    const std::string_view caption =
        wrong == Combo1 ? kTypedOriginCaption : kTypedDestinationCaption;
    problem = std::string(caption) + ": " +
              timetable::LookupProblemText(wrong->Text(), wrong == Combo1 ? from : to);
  } else if (from.stops == to.stops) {
    wrong = Combo2;
    problem =
        std::string(kTypedDestinationCaption) + ": " + std::string(timetable::kSameStationText);
  }
  SayTimedProblem(wrong, problem);
  if (wrong != nullptr) {
    return;
  }
  const auto [date, seconds] = DateAndSeconds(TimeEdit1->dateTime());
  OpenJourneyList(forms_, {from.stops, to.stops, from.name, to.name, date, seconds, mode});
  if (mode == timetable::TimeMode::kLastOfDay) {
    return;  // asked from the menu, for the day: not a time to remember
  }
  // A journey takes neither the via nor the conditions; the names are kept as typed, since the
  // timetable's names may differ from the set's.
  const QueryTime time = ChosenTime();
  RouteQuery& query = program_.query;
  query.time = time;
  RememberRecentSearch({Combo1->Text(), Combo2->Text(), query.kind, query.mode, query.Multiplicity,
                        std::string(), NamedConditions{}, time});
  OfferRecentNames();
}

void RouteSearchWindow::DepartureBoardClick() {
  if (!forms_.timetable) {
    return;
  }
  const timetable::StationLookup from =
      timetable::LookUpStation(*forms_.timetable, Combo1->Text(), timetable::kOfferedCandidates);
  if (from.stops.empty()) {
    SayTimedProblem(Combo1, std::string(kTypedOriginCaption) + ": " +
                                timetable::LookupProblemText(Combo1->Text(), from));
    return;
  }
  SayTimedProblem(nullptr, {});
  const auto [date, seconds] = DateAndSeconds(TimeEdit1->dateTime());
  OpenDepartureBoard(forms_, {from.stops, from.name, date, seconds});
}

void RouteSearchWindow::SayTimedProblem(PlaceNameBox* wrong, const std::string& problem) {
  Label3->SetCaption(problem);
  Label3->setToolTip(ToQString(problem));
  for (PlaceNameBox* box : {Combo1, Combo2}) {
    const QString heard = box == wrong ? ToQString(problem) : QString();
    box->setAccessibleDescription(heard);
    box->lineEdit()->setAccessibleDescription(heard);
  }
  if (wrong != nullptr) {
    FocusWhole(*wrong);
  }
}

void RouteSearchWindow::IndexNames() {
  names_ = MakePlaceNameIndex(program_.network);
  namesOf_ = program_.network.loadStamp;
}

void RouteSearchWindow::OfferRecentNames() {
  const std::vector<std::string> names = RecentNames(ReadRecentSearches());
  Combo1->SetDropDown(names);
  Combo2->SetDropDown(names);
  Combo3->SetDropDown(names);
}

void RouteSearchWindow::SwapClick() {
  // Held aside, because the next line overwrites the origin's box. The message in Label3 goes as
  // well, since it spoke of the texts before the swap.
  const std::string origin = Combo1->Text();
  Combo1->SetText(Combo2->Text());
  Combo2->SetText(origin);
  Label3->SetCaption("");
}

void RouteSearchWindow::SearchClick() {
  const TypedEnds ends = ResolveTypedEnds(program_.network, Combo1->Text(), Combo2->Text());
  TypedVia via = ResolveTypedVia(program_.network, Combo3->Text());
  // The box's place belongs to this search alone; the via places set in the 探索条件 window
  // stay as they are.
  RouteQuery query = program_.query;
  query.time.reset();  // a search over the lines
  if (via.place) {
    via.problem = MergeTypedVia(query.conditions, *via.place);
  }
  // The boxes' problems in the order the keys go through them.
  const bool originWrong = ends.wrongEnd == Endpoint::kOrigin;
  PlaceNameBox* wrong = originWrong                 ? Combo1
                        : !via.problem.empty()      ? Combo3
                        : ends.wrongEnd.has_value() ? Combo2
                                                    : nullptr;
  const std::string problem = wrong == Combo3 ? via.problem : ends.problem;
  Label3->SetCaption(problem);
  Label3->setToolTip(ToQString(problem));
  // The message line is never focused: a reader hears it in the box the focus goes to.
  for (PlaceNameBox* box : {Combo1, Combo3, Combo2}) {
    const QString heard = box == wrong ? ToQString(problem) : QString();
    box->setAccessibleDescription(heard);
    box->lineEdit()->setAccessibleDescription(heard);
  }
  if (wrong != nullptr) {
    FocusWhole(*wrong);
    // A name of several stations: each is offered by its line, to choose from with the keys.
    wrong->OfferForText();
    return;
  }
  query.origin = AsPlace(*ends.origin);
  query.destination = AsPlace(*ends.destination);
  const PickedEnds picks =
      PickEnds(program_.endpoints, program_.network, *query.origin, *query.destination);
  {
    const FocusStays stays;
    forms_.Form4.Show();
  }
  ShowPickInForm4(forms_, picks.origin);
  ShowPickInForm4(forms_, picks.destination);
  forms_.Form4->ApplyFrameColours(picks.colours);

  bool searched = false;
  {
    // The routes come to the front; the keys stay here for the next names.
    const FocusStays stays;
    searched = SearchAndShowRankedRoutes(program_, forms_, query);
  }
  // A search the conditions refused is none to come back to.
  if (!searched) {
    raise();
    activateWindow();
    return;
  }
  program_.query.origin = query.origin;
  program_.query.destination = query.destination;
  program_.query.time.reset();
  RememberRecentSearch({ends.origin->name,
                        ends.destination->name,
                        query.kind,
                        query.mode,
                        query.Multiplicity,
                        Combo3->Text(),
                        NameConditions(program_.network, program_.query.conditions),
                        {}});
  OfferRecentNames();
  // The rider reads the routes next; the list says how the search ended.
  if (Form6* found = forms_.Form6.Loaded()) {
    found->activateWindow();
    found->List1->setFocus(Qt::OtherFocusReason);
  }
}

void RouteSearchWindow::Restore(const RecentSearch& search) {
  Combo1->SetText(search.origin);
  Combo2->SetText(search.destination);
  Combo3->SetText(search.via);
  if (search.time && ShowsTime()) {
    // A journey takes neither the settings nor the conditions: those in force stay.
    Combo4->setCurrentIndex(search.time->mode == TimeMode::kDepartAt ? 0 : 1);
    SetTime(search.time->now ? QDateTime::currentDateTime()
                             : DateTimeOf(search.time->date, search.time->seconds),
            search.time->now);
    TimedSearchClick();
    return;
  }
  RestoreSettings(search);
  SearchClick();
}

void RouteSearchWindow::RestoreSettings(const RecentSearch& search) {
  RouteQuery& query = program_.query;
  query.kind = search.kind;
  query.mode = search.mode;
  query.Multiplicity = search.count;
  // The main window shows the query's settings, as its options and bar set them.
  if (Form1* main = forms_.Form1.Loaded()) {
    main->ApplySettings(search.kind, search.mode, search.count);
  }
  // The entry's conditions take the place of those in force, as they were when it was asked.
  if (const std::optional<SearchConditions> conditions =
          ResolveNamedConditions(program_.network, search.conditions)) {
    query.conditions = *conditions;
  }
  if (ConditionsWindow* shown = forms_.Conditions.Loaded()) {
    shown->ShowConditions();
  } else if (Form4* ends = forms_.Form4.Loaded()) {
    ends->ShowConditionsInForce();
  }
}

void OpenRouteSearch(Forms& forms) {
  RouteSearchWindow& window = forms.RouteSearch.Show();
  FocusWhole(*window.Combo1);
}

std::vector<RecentSearch> ReadRecentSearches() {
  // An empty path stands for having no state directory, which reads as no recent searches.
  const std::filesystem::path directory = StateDirectory();
  if (directory.empty()) {
    return {};
  }
  const std::optional<std::string> text = ReadStateFile(directory, kRecentSearchesFileName);
  return text ? ParseRecentSearches(*text) : std::vector<RecentSearch>{};
}

void WriteRecentSearches(const std::vector<RecentSearch>& searches) {
  UpdateStateFile(
      StateDirectory(), kRecentSearchesFileName,
      [&](const std::optional<std::string>&) { return FormatRecentSearches(searches); });
}

void RememberRecentSearch(const RecentSearch& search) {
  // Read again under the lock: another window may have saved a search since this one read.
  UpdateStateFile(StateDirectory(), kRecentSearchesFileName,
                  [&](const std::optional<std::string>& text) {
                    std::vector<RecentSearch> searches =
                        text ? ParseRecentSearches(*text) : std::vector<RecentSearch>{};
                    RememberSearch(searches, search);
                    return FormatRecentSearches(searches);
                  });
}

}  // namespace sorvela
