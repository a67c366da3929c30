// Timed journeys from the route search window on the sample: two names and a time, Enter, and
// the 時刻経路 list checked against sorvela-cli journey; an hour later; no time without a
// timetable.
#include "ui/windows/journey_list_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTest>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "support/temp_dir.h"
#include "ui/windows/recent_searches_window.h"
#include "ui/windows/route_search_window.h"
#include "ui/windows/set_timetable.h"
#include "window_test_support.h"

namespace sorvela {
namespace {

using testing::LetEventsRun;
using testing::StartedProgram;
using testing::TempDir;

const std::string kSample = SORVELA_SAMPLE_DIR;

std::string CliJourneys(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"--dir", kSample, "journey"};
  all.insert(all.end(), args.begin(), args.end());
  std::ostringstream out;
  std::ostringstream err;
  RunCli(all, out, err);
  return out.str();
}

void KeyTo(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  ASSERT_NE(widget, nullptr);
  QTest::keyClick(widget, key, modifiers);
  LetEventsRun();
}

void TypeInto(QWidget* widget, const char* text) {
  for (const QChar c : QString::fromUtf8(text)) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  LetEventsRun();
}

std::string Copied(QWidget* window) {
  QApplication::clipboard()->clear();
  QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
  return QApplication::clipboard()->text().toStdString();
}

class JourneyListTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("XDG_STATE_HOME", state.path().c_str(), 1); }
  void TearDown() override { unsetenv("XDG_STATE_HOME"); }
  TempDir state;
};

struct TimedCase {
  const char* name;
  int modeIndex;  // in the 出発・到着 box
  const char* cliMode;
};

class TimedJourneys : public JourneyListTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedJourneys, TwoNamesATimeAndEnterListWhatTheCommandLinePrints) {
  const TimedCase& c = GetParam();
  StartedProgram started(kSample);
  Forms& forms = started.forms;
  ASSERT_TRUE(QTest::qWaitForWindowActive(started.main));
  ASSERT_TRUE(forms.timetable.has_value()) << "the sample's NUVA.TTB did not load";
  KeyTo(QApplication::focusWidget() ? QApplication::focusWidget() : started.main, Qt::Key_L,
        Qt::ControlModifier);
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  ASSERT_TRUE(window.ShowsTime());
  TypeInto(window.Combo1->lineEdit(), "白鳥");
  window.Combo2->setFocus();
  TypeInto(window.Combo2->lineEdit(), "瑞波港");
  window.Combo4->setCurrentIndex(c.modeIndex);
  KeyTo(&window, Qt::Key_T, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), window.TimeEdit1) << "Alt+T focuses the time";
  window.TimeEdit1->setDateTime(QDateTime(QDate(2027, 1, 4), QTime(7, 59)));
  KeyTo(window.TimeEdit1, Qt::Key_Up);
  EXPECT_EQ(window.TimeEdit1->dateTime().time(), QTime(8, 0)) << "Up adds a minute";
  KeyTo(window.TimeEdit1, Qt::Key_PageUp);
  KeyTo(window.TimeEdit1, Qt::Key_PageDown);
  EXPECT_EQ(window.TimeEdit1->dateTime().time(), QTime(8, 0)) << "PgUp and PgDn are an hour";
  KeyTo(window.TimeEdit1, Qt::Key_Return);

  ASSERT_TRUE(forms.JourneyList.IsLoaded()) << window.Label3->Caption();
  JourneyListWindow& list = *forms.JourneyList.Loaded();
  EXPECT_EQ(list.windowTitle().toStdString(), "時刻経路");
  const std::string cli = CliJourneys({"白鳥", "瑞波港", c.cliMode, "2027-01-04 08:00"});
  ASSERT_FALSE(cli.empty());
  EXPECT_EQ(Copied(&list), cli);
  ASSERT_GT(list.journeysList->ListCount(), 0);
  int marked = 0;
  for (const std::string& row : list.journeysList->Rows()) {
    EXPECT_NE(row.find(" 発 → "), std::string::npos) << row;
    marked += row.find("最速") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(marked, 1) << "the fastest journey is marked, and it alone";

  KeyTo(list.journeysList, Qt::Key_PageDown);
  EXPECT_EQ(Copied(&list), CliJourneys({"白鳥", "瑞波港", c.cliMode, "2027-01-04 09:00"}))
      << "PgDn asks an hour later";
  KeyTo(list.journeysList, Qt::Key_PageUp);
  EXPECT_EQ(Copied(&list), cli) << "PgUp an hour earlier";
}

INSTANTIATE_TEST_SUITE_P(Modes, TimedJourneys,
                         ::testing::Values(TimedCase{"Depart", 0, "--depart"},
                                           TimedCase{"Arrive", 1, "--arrive"}),
                         [](const auto& param) { return std::string(param.param.name); });

// A timed journey joins the recent searches with its time: one the rider left alone as "now",
// asked again at the time it is then; one the rider set, at that time.
TEST_F(JourneyListTest, IsRememberedWithItsTimeAndNowStaysNow) {
  StartedProgram started(kSample);
  Forms& forms = started.forms;
  ASSERT_TRUE(forms.timetable.has_value()) << "the sample's NUVA.TTB did not load";
  // Settings and conditions in force, which a journey neither takes nor changes.
  SearchConditions& conditions = started.program->query.conditions;
  conditions.distinct = true;
  started.main->ApplySettings(SearchKind::FewestTransfers, RouteMode::WeakMultiple, 4);
  OpenRouteSearch(forms);
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  window.Combo1->SetText("白鳥");
  window.Combo2->SetText("瑞波港");
  window.TimedSearchClick();
  ASSERT_TRUE(forms.JourneyList.IsLoaded()) << window.Label3->Caption();
  const QueryTime now{TimeMode::kDepartAt, true, {}, 0};
  std::vector<RecentSearch> kept = ReadRecentSearches();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].time.value_or(QueryTime{}).mode, TimeMode::kDepartAt);
  EXPECT_TRUE(kept[0].time.value_or(QueryTime{TimeMode::kDepartAt, false, {}, 0}).now);
  EXPECT_EQ(started.program->query.time, now) << "the program's query is the journey's";

  window.Combo4->setCurrentIndex(1);
  window.TimeEdit1->setDateTime(QDateTime(QDate(2027, 1, 4), QTime(8, 0)));
  window.TimedSearchClick();
  kept = ReadRecentSearches();
  ASSERT_EQ(kept.size(), 2u);
  const QueryTime fixed{TimeMode::kArriveBy, false,
                        std::chrono::sys_days(std::chrono::year(2027) / 1 / 4), 8 * 3600};
  EXPECT_EQ(kept[0].time, fixed);

  OpenRecentSearches(forms);
  EXPECT_EQ(
      forms.RecentSearches->List1->Rows(),
      (std::vector<std::string>{"白鳥 → 瑞波港  到着 2027-01-04 08:00", "白鳥 → 瑞波港  出発 今"}));
  forms.RecentSearches->RunRow(1);
  EXPECT_EQ(window.Combo4->currentIndex(), 0);
  EXPECT_LT(std::abs(window.TimeEdit1->dateTime().secsTo(QDateTime::currentDateTime())), 120)
      << "now is the time it is now";
  EXPECT_EQ(ReadRecentSearches()[0].time, now) << "asked again, it is still now";
  EXPECT_EQ(ReadRecentSearches().size(), 2u) << "and it is kept once";
  EXPECT_TRUE(conditions.distinct);
  EXPECT_EQ(started.program->query.kind, SearchKind::FewestTransfers);
  EXPECT_EQ(started.program->query.Multiplicity, 4);
  OpenRecentSearches(forms);
  forms.RecentSearches->RunRow(1);  // the fixed one, second now
  EXPECT_EQ(Copied(forms.JourneyList.Loaded()),
            CliJourneys({"白鳥", "瑞波港", "--arrive", "2027-01-04 08:00"}));
}

struct WrongNameCase {
  const char* origin;
  const char* destination;
  const char* said;  // under the boxes
};

class WrongNames : public JourneyListTest, public ::testing::WithParamInterface<WrongNameCase> {};

TEST_P(WrongNames, AreSaidAndNothingIsListed) {
  const WrongNameCase& c = GetParam();
  StartedProgram started(kSample);
  Forms& forms = started.forms;
  ASSERT_TRUE(QTest::qWaitForWindowActive(started.main));
  OpenRouteSearch(forms);
  LetEventsRun();
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  window.Combo1->SetText(c.origin);
  window.Combo2->SetText(c.destination);
  window.TimedSearchClick();
  LetEventsRun();
  EXPECT_FALSE(forms.JourneyList.IsLoaded());
  EXPECT_EQ(window.Label3->Caption(), c.said);
}

INSTANTIATE_TEST_SUITE_P(
    Names, WrongNames,
    ::testing::Values(WrongNameCase{"白鳥", "どこにもない駅",
                                    "到着: 「どこにもない駅」で決まる時刻表の駅はありません"},
                      WrongNameCase{"stop:NONE", "白鳥",
                                    "出発: 「stop:NONE」で決まる時刻表の駅はありません"},
                      WrongNameCase{"港", "白鳥",
                                    "出発: 「港」で決まる時刻表の駅はありません。候補: 瑞波港 "
                                    "(stop:P017), 港南 (stop:P030), 空港北 (stop:P060) ほか"},
                      WrongNameCase{"白鳥", "白鳥", "到着: 出発と同じ駅です"}));

// Another set's timetable (here none) replaces the journeys, which were the old one's, and the
// window's time goes with it.
TEST_F(JourneyListTest, ASetLoadedAfterwardsClosesTheListAndTheTime) {
  StartedProgram started(kSample);
  Forms& forms = started.forms;
  ASSERT_TRUE(QTest::qWaitForWindowActive(started.main));
  OpenRouteSearch(forms);
  LetEventsRun();
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  window.Combo1->SetText("白鳥");
  window.Combo2->SetText("瑞波港");
  window.TimedSearchClick();
  LetEventsRun();
  ASSERT_TRUE(forms.JourneyList.IsLoaded());

  const TempDir other;
  OpenSetTimetable(forms, other.path(), "NUVA.EKI");
  LetEventsRun();
  EXPECT_FALSE(forms.JourneyList.IsLoaded());
  EXPECT_FALSE(window.ShowsTime());
  EXPECT_FALSE(window.TimeEdit1->isVisible());
}

TEST_F(JourneyListTest, WithoutATimetableTheWindowHasNoTime) {
  TempDir set;
  set.WriteCp932("NUVA.EKI", "みやこ地下鉄,新宿線,新宿三丁目,新宿西口,/\r\n");
  set.WriteCp932("NUVA.CHG", "");
  set.WriteCp932("NUVA.LND", "");
  StartedProgram started(set.path());
  Forms& forms = started.forms;
  ASSERT_TRUE(QTest::qWaitForWindowActive(started.main));
  ASSERT_FALSE(forms.timetable.has_value());
  OpenRouteSearch(forms);
  LetEventsRun();
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  EXPECT_FALSE(window.ShowsTime());
  for (QWidget* control : std::vector<QWidget*>{window.Label5, window.Combo4, window.TimeEdit1}) {
    EXPECT_FALSE(control->isVisible()) << control->accessibleName().toStdString();
  }
  window.Combo1->setFocus();
  KeyTo(&window, Qt::Key_T, Qt::AltModifier);
  EXPECT_NE(QApplication::focusWidget(), window.TimeEdit1);
}

}  // namespace
}  // namespace sorvela
