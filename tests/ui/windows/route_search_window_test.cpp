// The route search window driven by keys alone, checked against sorvela-cli; swapping the ends;
// the recent searches across a restart.
#include "ui/windows/route_search_window.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "core/network/chosen_set_loading.h"
#include "core/network/name_readings.h"
#include "core/search/conditioned_search.h"
#include "core/search/ranked_routes.h"
#include "platform/data_files.h"
#include "support/temp_dir.h"
#include "ui/windows/conditions_window.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/found_routes_window.h"
#include "ui/windows/recent_searches_window.h"
#include "window_test_support.h"

namespace sorvela {
namespace {

using testing::LetEventsRun;
using testing::StartedProgram;
using testing::TempDir;

// Writes a small network into a temporary directory, starts the program on it and searches through
// its windows, by keys or by setting the boxes. The text copied from the found-routes window is
// then compared with what RunCli prints for the same names and settings, so the command line
// serves as the expected result. Key and Type look up their target from the current focus, which
// makes the order of activation, focus and key presses matter. The fixture sets XDG_STATE_HOME
// before a test body starts a program, so recent searches carry over within one test and not
// between tests.
constexpr const char* kLongOperator = "北辰旅客鉄道株式会社長距離輸送営業本部";
constexpr const char* kLongLine = "瑞波湾岸環状運転系統快速線";
constexpr const char* kLongStation = "瑞波国際展示場前臨海副都心ターミナル";

// 新宿 on three lines joined by one transfer point, 東京 on two lines that none joins (新宿
// links them) and on an island line, and long names.
void WriteSet(const TempDir& dir) {
  const std::string op = kLongOperator;
  const std::string line = kLongLine;
  dir.WriteCp932("NUVA.EKI", op + "," + line + ",新宿," + kLongStation + ",原宿,//\r\n" + op +
                                 ",中央快速線,新宿,四ツ谷,東京,/\r\n"
                                 "みやこ地下鉄,丸ノ内線,新宿,四谷三丁目,東京,/\r\n"
                                 "島鉄道,島線,東京,島,/\r\n");
  dir.WriteCp932("NUVA.CHG", op + "," + line + ",新宿,+," + op +
                                 ",中央快速線,新宿,+,みやこ地下鉄,丸ノ内線,新宿,/\r\n");
  dir.WriteCp932("NUVA.LND", "新宿御苑," + op + "," + line + "," + kLongStation + ",/\r\n");
}

// The found-routes part of what sorvela-cli route --ranked prints for the same texts and
// settings: the route search window asks for ranked routes.
std::string CliFoundRoutes(const TempDir& dir, const std::string& from, const std::string& to,
                           const std::vector<std::string>& settings = {}) {
  std::vector<std::string> args = {"--dir", dir.path().string(), "route", from, to, "--ranked"};
  args.insert(args.end(), settings.begin(), settings.end());
  std::ostringstream out;
  std::ostringstream err;
  RunCli(args, out, err);
  const std::string text = out.str();
  return text.substr(0, text.find("\nroute "));
}

QWidget* Focused() {
  return QApplication::focusWidget();
}

// Where the keys go: an open popup (the offered names) first, as the display gives them.
QWidget* KeysGoTo() {
  if (QWidget* popup = QApplication::activePopupWidget()) {
    return popup;
  }
  // Null when no window is active either, which is why the callers assert on it.
  return Focused() != nullptr ? Focused() : QApplication::activeWindow();
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = KeysGoTo();
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, key, modifiers);
  // Lets windows open and focus move before the next key looks up where it goes.
  LetEventsRun();
}

// As an input method gives them: one key event with its text for each character.
void TypeInto(QWidget* widget, const char* text) {
  for (const QChar c : QString::fromUtf8(text)) {
    // Key_unknown, since no single key stands for a kanji; the widget takes the character from the
    // event's text.
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  LetEventsRun();
}

void Type(const char* text) {
  ASSERT_NE(KeysGoTo(), nullptr);
  // The target is looked up once, so all characters go to the same widget even if the first one
  // opens the list of offered names.
  TypeInto(KeysGoTo(), text);
}

// Ctrl+C in the found-routes window.
std::string CopiedRoutes(Forms& forms) {
  // Without this a copy that does nothing would return the routes of an earlier call.
  QApplication::clipboard()->clear();
  // Sent straight to the window, so it works wherever the focus is, but Form6 has to be loaded.
  QTest::keyClick(forms.Form6.Loaded(), Qt::Key_C, Qt::ControlModifier);
  return QApplication::clipboard()->text().toStdString();
}

class RouteSearchWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSet(set);
    // The 1 replaces a value inherited from the environment, keeping the user's own recent
    // searches out of the test.
    setenv("XDG_STATE_HOME", state.path().c_str(), 1);
  }
  void TearDown() override { unsetenv("XDG_STATE_HOME"); }

  // Both directories outlive the programs, which are locals of the test bodies and gone before the
  // fixture is destroyed.
  TempDir set;
  TempDir state;
};

TEST_F(RouteSearchWindowTest, TwoNamesAndEnterSearchAsTheCommandLineDoes) {
  StartedProgram started(set.path());
  Forms& forms = started.forms;
  ASSERT_TRUE(QTest::qWaitForWindowActive(started.main));

  Key(Qt::Key_L, Qt::ControlModifier);
  ASSERT_TRUE(forms.RouteSearch.IsLoaded());
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  EXPECT_EQ(window.windowTitle().toStdString(), "経路検索");
  ASSERT_EQ(Focused(), window.Combo1);
  Type("新宿");
  EXPECT_EQ(window.Combo1->Offered(), (std::vector<std::string>{"新宿御苑", "新宿"}));
  Key(Qt::Key_Tab);
  ASSERT_EQ(Focused(), window.Combo3) << "the via's box, left empty";
  Key(Qt::Key_Tab);
  ASSERT_EQ(Focused(), window.Combo2);
  Type("原宿");
  Key(Qt::Key_Return);

  ASSERT_TRUE(forms.Form6.IsLoaded());
  EXPECT_EQ(window.Combo2->Text(), "原宿");
  EXPECT_EQ(CopiedRoutes(forms), CliFoundRoutes(set, "新宿", "原宿"));
  EXPECT_EQ(forms.Form4->Label1->Caption(), "新宿 (3路線)");
  EXPECT_EQ(forms.Form4->Label2->Caption(),
            std::string(kLongOperator) + "  " + kLongLine + "  原宿");
  EXPECT_EQ(started.program->endpoints.OriginGroup, 3);
  // The routes are read next: the keys are in their list, which says how the search ended.
  EXPECT_EQ(Focused(), forms.Form6.Loaded()->List1);
  EXPECT_EQ(QApplication::activeWindow(), forms.Form6.Loaded());

  // The reverse, from the same window.
  window.activateWindow();
  LetEventsRun();
  window.Combo2->setFocus();
  Key(Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(window.Combo1->Text(), "原宿");
  EXPECT_EQ(window.Combo2->Text(), "新宿");
  Key(Qt::Key_Return);
  EXPECT_EQ(CopiedRoutes(forms), CliFoundRoutes(set, "原宿", "新宿"));
  EXPECT_EQ(forms.Form4->Label2->Caption(), "新宿 (3路線)");
}

// The names are made once for a set, and made again when another set has taken its place.
TEST_F(RouteSearchWindowTest, OffersTheNamesOfTheSetLoadedNow) {
  StartedProgram started(set.path());
  Forms& forms = started.forms;
  ASSERT_TRUE(QTest::qWaitForWindowActive(started.main));
  Key(Qt::Key_L, Qt::ControlModifier);
  ASSERT_TRUE(forms.RouteSearch.IsLoaded());
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  Type("新宿");
  EXPECT_EQ(window.Combo1->Offered(), (std::vector<std::string>{"新宿御苑", "新宿"}));

  TempDir other;
  other.WriteCp932("NUVA.EKI", "みやこ地下鉄,新宿線,新宿三丁目,新宿西口,/\r\n");
  other.WriteCp932("NUVA.CHG", "");
  other.WriteCp932("NUVA.LND", "");
  ASSERT_TRUE(LoadChosenSet(started.program->network, DirectoryFiles(other.path()), "NUVA.EKI",
                            [](int16_t) {})
                  .Complete());
  window.Combo1->SetText("");
  window.Combo1->setFocus();
  Type("新宿");
  EXPECT_EQ(window.Combo1->Offered(), (std::vector<std::string>{"新宿三丁目", "新宿西口"}));
}

// With the set's reading file, a name is found by its kana or its romaji, as sorvela-cli finds it.
TEST_F(RouteSearchWindowTest, ANameTypedAsItReadsIsFound) {
  set.WriteBytes("NUVA.RDG", FormatNameReadings({{"新宿", "しんじゅく", "shinjuku"},
                                                 {"原宿", "はらじゅく", "harajuku"}}));
  StartedProgram started(set.path());
  Forms& forms = started.forms;
  ASSERT_TRUE(QTest::qWaitForWindowActive(started.main));
  Key(Qt::Key_L, Qt::ControlModifier);
  ASSERT_TRUE(forms.RouteSearch.IsLoaded());
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  Type("しんじゅ");
  EXPECT_EQ(window.Combo1->Offered(), (std::vector<std::string>{"新宿"}));
  window.Combo1->SetText("");
  window.Combo1->setFocus();
  Type("shinjuku");
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  ASSERT_EQ(Focused(), window.Combo2);
  Type("ﾊﾗｼﾞｭｸ");
  Key(Qt::Key_Return);

  ASSERT_TRUE(forms.Form6.IsLoaded());
  EXPECT_EQ(forms.Form4->Label1->Caption(), "新宿 (3路線)");
  EXPECT_EQ(forms.Form4->Label2->Caption(),
            std::string(kLongOperator) + "  " + kLongLine + "  原宿");
  EXPECT_EQ(CopiedRoutes(forms), CliFoundRoutes(set, "shinjuku", "ﾊﾗｼﾞｭｸ"));
  EXPECT_EQ(CliFoundRoutes(set, "shinjuku", "ﾊﾗｼﾞｭｸ"), CliFoundRoutes(set, "新宿", "原宿"));
}

TEST_F(RouteSearchWindowTest, AViaTypedBetweenTheEndsSearchesAsTheCommandLinesVia) {
  StartedProgram started(set.path());
  Forms& forms = started.forms;
  ASSERT_TRUE(QTest::qWaitForWindowActive(started.main));
  Key(Qt::Key_L, Qt::ControlModifier);
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  ASSERT_EQ(Focused(), window.Combo1);
  Type("原宿");
  Key(Qt::Key_Tab);
  ASSERT_EQ(Focused(), window.Combo3);
  Type("四ツ谷");
  Key(Qt::Key_Tab);
  ASSERT_EQ(Focused(), window.Combo2);
  Type("東京 (みやこ地下鉄 丸ノ内線)");
  Key(Qt::Key_Return);

  ASSERT_TRUE(forms.Form6.IsLoaded());
  EXPECT_EQ(window.Label3->Caption(), "");
  // The routes as the command line finds them, and the condition named after them.
  EXPECT_EQ(CopiedRoutes(forms),
            CliFoundRoutes(set, "原宿", "東京 (みやこ地下鉄 丸ノ内線)", {"--via", "四ツ谷"}) +
                "探索条件\n経由  四ツ谷\n");
  // It was this search's: the conditions in force stay as they were, and the main window's
  // search afterwards does not go via it.
  EXPECT_TRUE(started.program->query.conditions.via.empty());
  SearchAndShowRoutes(*started.program, forms);
  EXPECT_EQ(CopiedRoutes(forms).find("四ツ谷"), std::string::npos);
}

TEST_F(RouteSearchWindowTest, TheViaBoxPlaceGoesFirstForItsSearchAloneAndKeepsTheMenusAfterIt) {
  StartedProgram started(set.path());
  Forms& forms = started.forms;
  OpenRouteSearch(forms);
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  std::vector<ConditionPlace>& via = started.program->query.conditions.via;
  const ConditionPlace fromMenu = ConditionPlace::StationName("四谷三丁目");
  via = {fromMenu};
  window.Combo1->SetText("原宿");
  window.Combo3->SetText("四ツ谷");
  window.Combo2->SetText("東京 (みやこ地下鉄 丸ノ内線)");
  window.SearchClick();
  EXPECT_EQ(via, std::vector<ConditionPlace>{fromMenu});
  EXPECT_EQ(CopiedRoutes(forms), CliFoundRoutes(set, "原宿", "東京 (みやこ地下鉄 丸ノ内線)",
                                                {"--via", "四ツ谷", "--via", "四谷三丁目"}) +
                                     "探索条件\n経由  四ツ谷\n経由  四谷三丁目\n");
  // The 探索条件 window lists what stays in force.
  forms.Conditions.Show().ShowConditions();
  EXPECT_EQ(forms.Conditions->List1->Rows(), (std::vector<std::string>{"経由  四谷三丁目"}));
  window.Combo3->SetText("新宿御苑");
  window.SearchClick();
  EXPECT_EQ(via, std::vector<ConditionPlace>{fromMenu});
  EXPECT_EQ(CopiedRoutes(forms), CliFoundRoutes(set, "原宿", "東京 (みやこ地下鉄 丸ノ内線)",
                                                {"--via", "新宿御苑", "--via", "四谷三丁目"}) +
                                     "探索条件\n経由  新宿御苑\n経由  四谷三丁目\n");

  // Ctrl+R leaves the via where it is.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.Combo1->setFocus();
  Key(Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(window.Combo1->Text(), "東京 (みやこ地下鉄 丸ノ内線)");
  EXPECT_EQ(window.Combo3->Text(), "新宿御苑");
  EXPECT_EQ(window.Combo2->Text(), "原宿");

  // A via name of no one place is said, and nothing changes.
  struct Case {
    const char* text;
    std::string problem;
  } const wrongs[] = {
      {"東京", "経由: 「東京」は 2 駅あります。候補から選んでください"},
      {"品川", "経由: 「品川」という駅・ランドマークはありません"},
  };
  forms.Form6.Unload();
  for (const Case& c : wrongs) {
    window.Combo3->SetText(c.text);
    window.SearchClick();
    EXPECT_EQ(window.Label3->Caption(), c.problem);
    EXPECT_FALSE(forms.Form6.IsLoaded());
    EXPECT_EQ(via, std::vector<ConditionPlace>{fromMenu});
  }
  // Four via places are one too many.
  via.push_back(ConditionPlace::StationName("新宿"));
  via.push_back(ConditionPlace::StationName("原宿"));
  window.Combo3->SetText("四ツ谷");
  window.SearchClick();
  EXPECT_EQ(window.Label3->Caption(), "経由: 経由地は3か所までです");
  EXPECT_FALSE(forms.Form6.IsLoaded());
  via.pop_back();
  via.pop_back();

  // An empty box adds none.
  window.Combo3->SetText("");
  window.SearchClick();
  EXPECT_EQ(window.Label3->Caption(), "");
  EXPECT_EQ(via, std::vector<ConditionPlace>{fromMenu});
  // A place the menus set already is not set twice, nor taken away by the box.
  window.Combo3->SetText("四谷三丁目");
  window.SearchClick();
  window.Combo3->SetText("");
  window.SearchClick();
  EXPECT_EQ(via, std::vector<ConditionPlace>{fromMenu});
}

TEST_F(RouteSearchWindowTest, SearchesWithTheMainWindowsKindModeAndCount) {
  StartedProgram started(set.path());
  Forms& forms = started.forms;
  started.main->ApplySettings(SearchKind::FewestTransfers, RouteMode::WeakMultiple, 3);
  OpenRouteSearch(forms);
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  window.Combo1->SetText("新宿御苑");
  window.Combo2->SetText("東京 (みやこ地下鉄 丸ノ内線)");
  window.SearchClick();
  ASSERT_TRUE(forms.Form6.IsLoaded());
  EXPECT_EQ(forms.Form6->List1->ListCount() > 1, true);
  EXPECT_EQ(CopiedRoutes(forms),
            CliFoundRoutes(set, "新宿御苑", "東京 (みやこ地下鉄 丸ノ内線)",
                           {"--kind", "fewest-transfers", "--mode", "weak", "--count", "3"}));
  // The window says what kind of answer it holds.
  EXPECT_EQ(forms.Form6->toolTip().toStdString(), kRankedAnswerText);
}

TEST_F(RouteSearchWindowTest, ASearchTheConditionsRefuseIsNotRecorded) {
  StartedProgram started(set.path());
  Forms& forms = started.forms;
  OpenRouteSearch(forms);
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  started.program->query.conditions.avoid = {ConditionPlace::StationName("原宿")};
  window.Combo1->SetText("原宿");
  window.Combo2->SetText("新宿");
  window.SearchClick();
  ASSERT_TRUE(forms.Form6.IsLoaded());
  EXPECT_EQ(forms.Form6->Label2->Caption(), kOriginClosedText);
  EXPECT_TRUE(ReadRecentSearches().empty());
  started.program->query.conditions.avoid.clear();
  window.SearchClick();
  ASSERT_EQ(ReadRecentSearches().size(), 1u);
  EXPECT_EQ(ReadRecentSearches().front().origin, "原宿");
}

TEST_F(RouteSearchWindowTest, ANameOfNoOnePlaceIsSaidAndNothingIsSearched) {
  StartedProgram started(set.path());
  Forms& forms = started.forms;
  OpenRouteSearch(forms);
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  window.Combo1->SetText("新宿");
  window.Combo2->SetText("東京");
  window.SearchClick();
  EXPECT_EQ(window.Label3->Caption(), "到着: 「東京」は 2 駅あります。候補から選んでください");
  EXPECT_FALSE(forms.Form6.IsLoaded());
  // The box offers each of them by its line, at once and when typed again.
  const std::vector<std::string> both = window.Combo2->Offered();
  window.Combo2->SetText("");
  TypeInto(window.Combo2->lineEdit(), "東京");
  EXPECT_EQ(window.Combo2->Offered(), both);
  EXPECT_EQ(window.Combo2->Offered(),
            (std::vector<std::string>{"東京 (2路線)", "東京 (島鉄道 島線)"}));
  window.Combo1->SetText("品川");
  window.SearchClick();
  EXPECT_EQ(window.Label3->Caption(), "出発: 「品川」という駅・ランドマークはありません");
}

TEST_F(RouteSearchWindowTest, CtrlRInTheOriginDestinationWindowSwapsLandmarksAndGroups) {
  StartedProgram started(set.path());
  Forms& forms = started.forms;
  OpenRouteSearch(forms);
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  window.Combo1->SetText("新宿御苑");
  window.Combo2->SetText("新宿");
  window.SearchClick();
  Form4& ends = *forms.Form4.Loaded();
  ends.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ends));
  QTest::keyClick(&ends, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(ends.Label1->Caption(), "新宿 (3路線)");
  EXPECT_EQ(ends.Label2->Caption(), "新宿御苑");
  // A landmark and a station group are held in different fields, so the swap has to move each to
  // the other end's field of its own kind.
  EXPECT_EQ(started.program->endpoints.OriginGroup, 3);
  EXPECT_EQ(started.program->endpoints.DestLandmark, 1);
  // The same from its context menu.
  std::vector<std::string> items;
  for (QAction* action : ends.MenuCommands()) {
    items.push_back(action->text().toStdString());
  }
  // Pins the order as well as the texts, since front() is triggered next.
  ASSERT_EQ(items, (std::vector<std::string>{"出発点と目的地を入れ替え", "到達範囲"}));
  ends.MenuCommands().front()->trigger();
  EXPECT_EQ(ends.Label1->Caption(), "新宿御苑");
  // And the search of the main window goes the other way now.
  started.main->Command3->click();
  EXPECT_EQ(CopiedRoutes(forms), CliFoundRoutes(set, "新宿御苑", "新宿"));
}

TEST_F(RouteSearchWindowTest, ARestartAndCtrlHEnterRepeatTheLastSearch) {
  std::string last;
  {
    StartedProgram started(set.path());
    OpenRouteSearch(started.forms);
    RouteSearchWindow& window = *started.forms.RouteSearch.Loaded();
    window.Combo1->SetText("原宿");
    window.Combo2->SetText("東京 (みやこ地下鉄 丸ノ内線)");
    window.SearchClick();
    window.Combo1->SetText("新宿御苑");
    window.Combo3->SetText("新宿");
    window.Combo2->SetText("原宿");
    window.SearchClick();
    last = CopiedRoutes(started.forms);
  }
  StartedProgram started(set.path());
  Forms& forms = started.forms;
  ASSERT_TRUE(QTest::qWaitForWindowActive(started.main));
  Key(Qt::Key_H, Qt::ControlModifier);
  ASSERT_TRUE(forms.RecentSearches.IsLoaded());
  EXPECT_EQ(forms.RecentSearches->List1->Rows(),
            (std::vector<std::string>{"新宿御苑 → 新宿 → 原宿  最短路 単一路 1",
                                      "原宿 → 東京 (みやこ地下鉄 丸ノ内線)  最短路 単一路 1"}));
  EXPECT_FALSE(forms.Form6.IsLoaded()) << "selecting a row runs nothing";
  Key(Qt::Key_Return);
  ASSERT_TRUE(forms.Form6.IsLoaded());
  EXPECT_EQ(CopiedRoutes(forms), last);
  EXPECT_EQ(forms.RouteSearch->Combo1->Text(), "新宿御苑");
  EXPECT_EQ(forms.RouteSearch->Combo3->Text(), "新宿");
  // The boxes offer the names searched.
  EXPECT_EQ(forms.RouteSearch->Combo1->count(), 4);
}

// The conditions in force are part of the search kept: asked again, it has them again, in
// place of whatever is in force by then.
TEST_F(RouteSearchWindowTest, ARecentSearchKeepsTheConditionsItWasAskedWith) {
  StartedProgram started(set.path());
  Forms& forms = started.forms;
  SearchConditions& conditions = started.program->query.conditions;
  conditions.via = {ConditionPlace::StationName("四谷三丁目")};
  conditions.order = RouteOrder::kStopsThenTransfers;
  const SearchConditions asked = conditions;
  OpenRouteSearch(forms);
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  window.Combo1->SetText("原宿");
  window.Combo2->SetText("東京 (みやこ地下鉄 丸ノ内線)");
  window.SearchClick();
  const std::string first = CopiedRoutes(forms);
  EXPECT_TRUE(started.program->query.origin.has_value()) << "the program's query is this one";
  EXPECT_TRUE(started.program->query.destination.has_value());
  conditions = {};
  conditions.avoid = {ConditionPlace::StationName("新宿")};
  OpenRecentSearches(forms);
  EXPECT_EQ(forms.RecentSearches->List1->Rows(),
            std::vector<std::string>{"原宿 → 東京 (みやこ地下鉄 丸ノ内線)  最短路 単一路 1  "
                                     "探索条件: 経由  四谷三丁目 / 駅数の少ない順"});
  forms.RecentSearches->RunRow(0);
  EXPECT_EQ(conditions, asked);
  EXPECT_EQ(CopiedRoutes(forms), first);
}

TEST_F(RouteSearchWindowTest, AnEntryTheLoadedSetLacksIsShownAsSuchAndNotRun) {
  WriteRecentSearches({{"品川", "原宿", SearchKind::Shortest, RouteMode::Single, 1, ""}});
  StartedProgram started(set.path());
  Forms& forms = started.forms;
  OpenRecentSearches(forms);
  EXPECT_EQ(forms.RecentSearches->List1->Rows(),
            std::vector<std::string>{"品川 → 原宿  最短路 単一路 1  （この路線網にない地名）"});
  forms.RecentSearches->RunRow(0);
  EXPECT_FALSE(forms.Form6.IsLoaded());
}

// Two windows saving searches at once, each in a program of its own: every search of both is
// kept (the file holds twice as many as each saves).
TEST_F(RouteSearchWindowTest, TwoProgramsSavingAtOnceLoseNoSearch) {
  constexpr int kEach = static_cast<int>(kMaxRecentSearches) / 2;
  pid_t children[2];
  for (int k = 0; k < 2; ++k) {
    children[k] = ::fork();
    if (children[k] == 0) {
      for (int n = 0; n < kEach; ++n) {
        RememberRecentSearch(
            {std::to_string(k), std::to_string(n), SearchKind::Shortest, RouteMode::Single, 1, ""});
      }
      ::_exit(0);
    }
  }
  for (const pid_t child : children) {
    int wait = 0;
    ::waitpid(child, &wait, 0);
  }
  const std::vector<RecentSearch> kept = ReadRecentSearches();
  for (int k = 0; k < 2; ++k) {
    for (int n = 0; n < kEach; ++n) {
      EXPECT_NE(std::find_if(kept.begin(), kept.end(),
                             [&](const RecentSearch& search) {
                               return search.origin == std::to_string(k) &&
                                      search.destination == std::to_string(n);
                             }),
                kept.end())
          << k << " " << n << " was lost";
    }
  }
}

}  // namespace
}  // namespace sorvela
