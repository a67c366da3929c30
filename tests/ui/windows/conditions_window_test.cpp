// Conditions set from the rows' context menus, kept in the 探索条件 window, searched with and
// named by the found-routes window; the 到達範囲 window; all on the sample network.
#include "ui/windows/conditions_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/data_loading.h"
#include "core/program.h"
#include "platform/data_files.h"
#include "ui/picker_test_support.h"
#include "ui/station_picks.h"
#include "ui/window_test_support.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/found_routes_window.h"
#include "ui/windows/landmark_picker_window.h"
#include "ui/windows/line_picker_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/place_search_window.h"
#include "ui/windows/reach_window.h"
#include "ui/windows/route_detail_window.h"
#include "ui/windows/station_picker_window.h"

namespace sorvela {
namespace {

using testing::ClickRow;
using testing::LetEventsRun;
using testing::RowWithText;

// The texts of the popup menu open now.
std::vector<std::string> PopupTexts(QMenu* menu) {
  // A separator in the menu would show up here as an empty text, so exact comparisons with this
  // list also notice separators.
  std::vector<std::string> texts;
  for (const QAction* action : menu->actions()) {
    texts.push_back(ToUtf8(action->text()));
  }
  return texts;
}

// Each test gets its own program and windows, with the sample network loaded through the main
// window's start-up, so conditions and picks don't carry over from one test to the next.
class ConditionsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms.endProgram = [] {};
    // Must come before Form1 is shown, since the start-up load would otherwise read from the
    // current directory.
    testing::StartUpLoadsFrom(forms, SORVELA_SAMPLE_DIR);
    main = &forms.Form1.Show();
    LetEventsRun();
    // A fatal failure in SetUp makes googletest skip the test body, so the tests may rely on a
    // loaded network.
    ASSERT_GT(program->network.LineCount, 0) << "the sample network is loaded";
  }

  // Right-clicks `row` of `list` and chooses `item` from the menu that opens, as a user does;
  // returns the menu's items.
  std::vector<std::string> ChooseFromRowMenu(ListBox* list, int row, std::string_view item) {
    std::vector<std::string> texts;
    // Queued before the menu is opened: if the menu runs its own event loop, sendEvent below
    // returns only after it closes, and only a queued call can act on it meanwhile. The captures
    // are references to locals, so the call has to run before this method returns.
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // This leaves only the lambda; the method then returns an empty list.
      ASSERT_NE(menu, nullptr) << "a context menu is open";
      texts = PopupTexts(menu);
      for (QAction* action : menu->actions()) {
        if (ToUtf8(action->text()) == item) {
          menu->setActiveAction(action);
          QTest::keyClick(menu, Qt::Key_Return);
          return;
        }
      }
      // With no item of that text the menu is closed, so it can't hold up the test; its texts are
      // still returned.
      menu->close();
    });
    // The row has to be in view first, because visualItemRect gives viewport coordinates and a row
    // scrolled away would put the point outside the viewport.
    list->scrollToItem(list->item(row));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    LetEventsRun();
    return texts;
  }

  // Opens the station list of a line by clicking it in Form2. The name is tried under one
  // operator, then the other: 瑞波環状線 is found by the first lookup, 楓線 by the second. The line must
  // exist under one of them, as a missing row isn't checked.
  Form3& StationsOf(std::string_view lineName) {
    Form2& lines = forms.Form2.Show();
    const int row = RowWithText(lines.List1, "北辰旅客鉄道  " + std::string(lineName)) >= 0
                        ? RowWithText(lines.List1, "北辰旅客鉄道  " + std::string(lineName))
                        : RowWithText(lines.List1, "瑞波市交通局  " + std::string(lineName));
    ClickRow(lines.List1, row);
    LetEventsRun();
    return *forms.Form3.Loaded();
  }

  // Form6 is expected to be loaded even when the search is refused; the result is dereferenced
  // unchecked.
  Form6& Search() {
    QTest::mouseClick(main->Command3, Qt::LeftButton);
    LetEventsRun();
    return *forms.Form6.Loaded();
  }

  static std::string Clipboard() { return ToUtf8(QGuiApplication::clipboard()->text()); }

  // Declared before forms, which refers to it, and so destroyed after the windows.
  std::unique_ptr<Program> program = std::make_unique<Program>();
  Forms forms{*program};
  Form1* main = nullptr;
};

TEST_F(ConditionsWindowTest, AViaStationFromTheMenuIsSearchedAndNamed) {
  ASSERT_TRUE(testing::PickStationByName(*program, "瑞波環状線", "北瑞波"));
  ASSERT_TRUE(testing::PickStationByName(*program, "瑞波環状線", "港南"));
  Form3& stations = StationsOf("楓線");
  const std::vector<std::string> items =
      ChooseFromRowMenu(stations.List1, RowWithText(stations.List1, "本町"), "本町 を経由にする");
  EXPECT_EQ(items, (std::vector<std::string>{
                       "本町 を経由にする", "本町 を通らない", "本町 で乗り換えない",
                       "楓線 を使わない", "瑞波市交通局 だけを使う", "探索条件...", "発車時刻表"}));
  ConditionsWindow* conditions = forms.Conditions.Loaded();
  ASSERT_NE(conditions, nullptr);
  EXPECT_TRUE(conditions->isVisible());
  EXPECT_EQ(conditions->windowTitle().toStdString(), "探索条件");
  EXPECT_EQ(conditions->List1->Rows(), std::vector<std::string>{"経由  本町"});
  EXPECT_TRUE(conditions->Option1->Value());
  EXPECT_TRUE(conditions->Option4->Value());
  EXPECT_EQ(program->endpoints.DestLine[1], 1) << "a menu on a row picks nothing";

  Form6& found = Search();
  EXPECT_EQ(found.List1->Rows(), std::vector<std::string>{"  1    10"});
  EXPECT_EQ(found.List1->RowToolTip(0), "乗換 3回");
  EXPECT_EQ(found.toolTip().toStdString(), "探索条件\n経由  本町");
  found.activateWindow();
  QTest::keyClick(&found, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), "  1    10\n  1 本 \n 発見しました \n探索条件\n経由  本町\n");

  ClickRow(found.List1, 0);
  LetEventsRun();
  Form5* detail = forms.Form5.Loaded();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->List1->ListCount(), 10);
  EXPECT_EQ(detail->List1->Item(3), " 4   瑞波市交通局  欅線  本町");
  EXPECT_EQ(detail->List1->Item(4), " 5   瑞波市交通局  楓線  本町");
}

// Each item names what it acts on in the row; what does not apply to the row is disabled.
TEST_F(ConditionsWindowTest, RowMenusNameTheirRowAndDisableWhatDoesNotApply) {
  using Item = ListBox::RowMenuItem;
  Form3& stations = StationsOf("瑞波環状線");
  Form8& landmarks = forms.Form8.Show();
  Form9& places = forms.Form9.Show();
  places.Text1->SetText("そのような地名はない");
  QTest::mouseClick(places.Command1, Qt::LeftButton);
  struct Case {
    const char* what;
    ListBox* list;
    int row;
    std::vector<Item> items;
  };
  const std::vector<Case> cases = {
      {"a station",
       stations.List1,
       RowWithText(stations.List1, "瑞波"),
       {{"瑞波 を経由にする"},
        {"瑞波 を通らない"},
        {"瑞波 で乗り換えない"},
        {"瑞波環状線 を使わない"},
        {"北辰旅客鉄道 だけを使う"},
        {"探索条件..."},
        {"発車時刻表", false}}},
      {"a landmark: no line to act on",
       landmarks.List1,
       6,
       {{"瑞波港水族館 を経由にする"},
        {"瑞波港水族館 を通らない"},
        {"瑞波港水族館 で乗り換えない"},
        {"この路線を使わない", false},
        {"この事業者だけ", false},
        {"探索条件..."},
        {"発車時刻表", false}}},
      {"the row that says there is no hit",
       places.List1,
       0,
       {{"経由地に指定", false},
        {"この駅を通らない", false},
        {"この駅で乗り換えない", false},
        {"この路線を使わない", false},
        {"この事業者だけ", false},
        {"探索条件..."},
        {"発車時刻表", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GE(c.row, 0);
    EXPECT_EQ(c.list->RowMenu(c.row), c.items);
  }
}

TEST_F(ConditionsWindowTest, TheWindowRemovesConditionsAndSetsTheOrderAndThinning) {
  Form3& stations = StationsOf("瑞波環状線");
  const int row = RowWithText(stations.List1, "瑞波");
  ASSERT_TRUE(stations.List1->RunRowCommand("この駅を通らない", row));
  ASSERT_TRUE(stations.List1->RunRowCommand("この路線を使わない", row));
  ASSERT_TRUE(stations.List1->RunRowCommand("この事業者だけ", row));
  ASSERT_TRUE(stations.List1->RunRowCommand("この駅で乗り換えない", row));
  ASSERT_TRUE(stations.List1->RunRowCommand("この駅を通らない", row)) << "set once only";
  Form8& landmarks = forms.Form8.Show();
  ASSERT_TRUE(landmarks.List1->RunRowCommand("経由地に指定", 6));
  ASSERT_TRUE(landmarks.List1->RunRowCommand("この路線を使わない", 6)) << "nothing for a landmark";

  ConditionsWindow& window = *forms.Conditions.Loaded();
  EXPECT_EQ(window.List1->Rows(),
            (std::vector<std::string>{"経由  瑞波港水族館", "通らない駅  瑞波",
                                      "使わない路線  北辰旅客鉄道  瑞波環状線",
                                      "この事業者だけ  北辰旅客鉄道", "乗り換えない駅  瑞波"}));
  window.List1->setCurrentRow(2);
  QTest::mouseClick(window.Command1, Qt::LeftButton);
  EXPECT_EQ(program->query.conditions.avoidLines, std::vector<int16_t>{});
  EXPECT_EQ(window.List1->ListCount(), 4);

  QTest::mouseClick(window.Option2, Qt::LeftButton, {}, QPoint(4, window.Option2->height() / 2));
  QTest::mouseClick(window.Option5, Qt::LeftButton, {}, QPoint(4, window.Option5->height() / 2));
  EXPECT_EQ(program->query.conditions.order, RouteOrder::kTransfersThenStops);
  EXPECT_TRUE(program->query.conditions.distinct);

  // They stay for the next picks and searches, and the window shows them when opened again.
  forms.Conditions.Unload();
  ASSERT_TRUE(testing::PickStationByName(*program, "欅線", "本町"));
  main->activateWindow();
  // Under a real X server activation is asynchronous, and a window's shortcut needs it active.
  static_cast<void>(QTest::qWaitFor([this] { return main->isActiveWindow(); }, 2000));
  QTest::keyClick(main, Qt::Key_J, Qt::ControlModifier);
  LetEventsRun();
  ConditionsWindow* again = forms.Conditions.Loaded();
  ASSERT_NE(again, nullptr) << "Ctrl+J opens the window";
  EXPECT_EQ(again->List1->ListCount(), 4);
  EXPECT_TRUE(again->Option2->Value());
  EXPECT_TRUE(again->Option5->Value());
}

// The origin/destination window says under the ends what is in force, for as long as it is;
// without conditions it is the window as designed.
TEST_F(ConditionsWindowTest, TheEndsWindowShowsTheConditionsInForceUntilCleared) {
  ASSERT_TRUE(testing::PickStationByName(*program, "瑞波環状線", "北瑞波"));
  Form4& ends = forms.Form4.Show();
  LetEventsRun();
  const QSize designed = ends.size();
  EXPECT_EQ(ends.Label3, nullptr);

  Form3& stations = StationsOf("瑞波環状線");
  ASSERT_TRUE(stations.List1->RunRowCommand("経由地に指定", RowWithText(stations.List1, "港南")));
  ASSERT_TRUE(
      stations.List1->RunRowCommand("この駅を通らない", RowWithText(stations.List1, "瑞波")));
  ASSERT_NE(ends.Label3, nullptr);
  EXPECT_EQ(ends.Label3->Caption(), "探索条件: 経由  港南 / 通らない駅  瑞波");
  EXPECT_TRUE(ends.Label3->isVisible());
  EXPECT_GE(ends.Label3->geometry().top(), ends.Frame2->geometry().bottom()) << "covers nothing";
  EXPECT_LE(ends.Label3->geometry().bottom(), ends.height());

  ConditionsWindow& window = *forms.Conditions.Loaded();
  QTest::mouseClick(window.Option5, Qt::LeftButton, {}, QPoint(4, window.Option5->height() / 2));
  EXPECT_EQ(ends.Label3->Caption(), "探索条件: 経由  港南 / 通らない駅  瑞波 / 似た経路を除く");
  QTest::mouseClick(window.Option4, Qt::LeftButton, {}, QPoint(4, window.Option4->height() / 2));
  // Cleared one by one: the line goes with the last, and the window is as designed again.
  while (window.List1->ListCount() > 0) {
    window.List1->setCurrentRow(0);
    QTest::mouseClick(window.Command1, Qt::LeftButton);
  }
  EXPECT_EQ(ends.Label3, nullptr);
  EXPECT_EQ(ends.size(), designed);
}

TEST_F(ConditionsWindowTest, AnExcludedEndIsRefusedInTheStatus) {
  ASSERT_TRUE(testing::PickStationByName(*program, "瑞波環状線", "北瑞波"));
  ASSERT_TRUE(testing::PickStationByName(*program, "瑞波環状線", "港南"));
  program->query.conditions.avoid.push_back(ConditionPlace::StationName("港南"));
  Form6& found = Search();
  EXPECT_EQ(found.List1->ListCount(), 0);
  EXPECT_EQ(found.Label2->Caption(), " 目的地は条件で使えません ");
}

// Only one station is picked, since the reach needs no destination.
TEST_F(ConditionsWindowTest, TheReachOfTheOriginFromTheEndpointsMenu) {
  ASSERT_TRUE(testing::PickStationByName(*program, "瑞波環状線", "北瑞波"));
  Form4& endpoints = forms.Form4.Show();
  // The swap of the ends shares the menu; this item is found by its text.
  QAction* reachItem = nullptr;
  for (QAction* action : endpoints.MenuCommands()) {
    if (action->text().toStdString() == "到達範囲") {
      reachItem = action;
    }
  }
  ASSERT_NE(reachItem, nullptr);
  reachItem->trigger();
  LetEventsRun();
  ReachWindow* reach = forms.Reach.Loaded();
  ASSERT_NE(reach, nullptr);
  EXPECT_TRUE(reach->isVisible());
  EXPECT_EQ(reach->Label1->Caption(), "北辰旅客鉄道  瑞波環状線  北瑞波");
  // These figures depend on the sample network, so a change to its data can alter them.
  EXPECT_EQ(
      reach->List1->Rows(),
      (std::vector<std::string>{"    0     15   新川 ( 9)", "    1    107   辰ノ口 ( 20)",
                                "    2    123   辰ノ口 ( 20)", "    3    128   辰ノ口 ( 20)"}));
}

}  // namespace
}  // namespace sorvela
