// Where windows open: the designed ones at their places, the others clear of them, all inside the
// screen's available area at any scale; and the 到達範囲 window following the origin.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/program.h"
#include "ui/picker_test_support.h"
#include "ui/window_test_support.h"
#include "ui/windows/about_window.h"
#include "ui/windows/conditions_window.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/found_routes_window.h"
#include "ui/windows/help_window.h"
#include "ui/windows/landmark_picker_window.h"
#include "ui/windows/line_picker_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/network_map_window.h"
#include "ui/windows/reach_window.h"
#include "ui/windows/recent_searches_window.h"
#include "ui/windows/route_detail_window.h"
#include "ui/windows/route_diagram_window.h"
#include "ui/windows/route_search_window.h"
#include "ui/windows/station_picker_window.h"

namespace sorvela {
namespace {

using testing::ClickRow;
using testing::LetEventsRun;
using testing::RowWithText;

TEST(ClearOf, AWindowMovesPastTheWindowsItWouldCoverWhereThereIsRoom) {
  const QRect screen(0, 0, 1000, 600);
  const QRect main(50, 50, 200, 250);
  const QRect route(300, 200, 250, 300);
  struct Case {
    const char* what;
    QRect area;
    std::vector<QRect> taken;
    QRect placed;
  };
  const std::vector<Case> cases = {
      {"clear already", {600, 50, 300, 200}, {main, route}, {600, 50, 300, 200}},
      {"over the route: just past it", {400, 100, 300, 200}, {main, route}, {558, 100, 300, 200}},
      {"over both, one after the other", {100, 100, 150, 150}, {main, route}, {558, 100, 150, 150}},
      {"below the main window, over the route",
       {100, 300, 400, 300},
       {main, route},
       {558, 300, 400, 300}},
      {"no room beside: as designed", {100, 300, 500, 300}, {main, route}, {100, 300, 500, 300}},
      {"no room anywhere clear: as designed",
       {100, 100, 800, 500},
       {main, route},
       {100, 100, 800, 500}},
      {"nothing shown", {100, 100, 150, 150}, {}, {100, 100, 150, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ClearOf(c.area, c.taken, screen), c.placed);
  }
}

// On a real display, where the screen's size and scale are the display's: the program's trip up
// to a shown route, then each window beyond the designed ones.
class ShownRoute : public ::testing::Test {
 protected:
  void SetUp() override {
    QTest::mouseClick(main->Command1, Qt::LeftButton);
    ClickRow(forms.Form2.Loaded()->List1,
             RowWithText(forms.Form2.Loaded()->List1, "瑞波市交通局  椿線"));
    ClickRow(forms.Form3.Loaded()->List1, RowWithText(forms.Form3.Loaded()->List1, "白鳥"));
    QTest::mouseClick(main->Command2, Qt::LeftButton);
    ClickRow(forms.Form8.Loaded()->List1,
             RowWithText(forms.Form8.Loaded()->List1, " 瑞波港水族館"));
    QTest::mouseClick(main->Command3, Qt::LeftButton);
    ClickRow(forms.Form6.Loaded()->List1, 0);
    for (FormSlotBase* slot : Designed()) {
      if (slot->IsLoaded()) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(slot->Window()));
      }
    }
  }

  std::vector<FormSlotBase*> Designed() {
    return {&forms.Form1, &forms.Form4, &forms.Form5, &forms.Form6, &forms.Form8};
  }

  testing::StartedProgram started{SORVELA_SAMPLE_DIR};
  Forms& forms = started.forms;
  Form1* main = started.main;
};

class WindowPlacement : public ShownRoute {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() == "offscreen") {
      GTEST_SKIP() << "placement is checked on a display of a known size";
    }
    ShownRoute::SetUp();
  }
};

TEST_F(WindowPlacement, EveryWindowOpensInsideTheScreenAndClearOfTheDesignedOnesWhereItFits) {
  struct Opened {
    const char* what;
    FormSlotBase* slot;
    std::function<void()> open;
  };
  const std::vector<Opened> windows = {
      {"経路図", &forms.RouteDiagram, [this] { OpenRouteDiagram(forms); }},
      {"路線図", &forms.NetworkMap, [this] { forms.NetworkMap.Show(); }},
      {"探索条件", &forms.Conditions, [this] { forms.Conditions.Show(); }},
      {"到達範囲", &forms.Reach, [this] { forms.Reach.Show().ShowOrigin(); }},
      {"経路検索", &forms.RouteSearch, [this] { forms.RouteSearch.Show(); }},
      {"最近の検索", &forms.RecentSearches, [this] { forms.RecentSearches.Show(); }},
      {"Sorvela について", &forms.About, [this] { forms.About.Show(); }},
      {"ヘルプ", &forms.Help, [this] { forms.Help.Show(); }},
  };
  const QRect available = main->screen()->availableGeometry();
  std::vector<QRect> designed;
  for (FormSlotBase* slot : Designed()) {
    if (slot->IsLoaded()) {
      const QRect frame = slot->Window()->frameGeometry();
      EXPECT_TRUE(available.contains(frame)) << ToUtf8(slot->Window()->windowTitle());
      designed.push_back(frame);
    }
  }
  for (const Opened& window : windows) {
    SCOPED_TRACE(window.what);
    window.open();
    ASSERT_TRUE(window.slot->IsLoaded());
    FormWindow& shown = *window.slot->Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    const QRect frame = shown.frameGeometry();
    EXPECT_TRUE(available.contains(frame)) << "inside the available area";
    // Clear of the designed windows wherever the screen has room for it beside them.
    QRect beside = frame;
    int rightOfAll = available.left();
    for (const QRect& taken : designed) {
      rightOfAll = std::max(rightOfAll, taken.right() + 1);
    }
    beside.moveLeft(rightOfAll);
    if (beside.right() <= available.right()) {
      for (const QRect& taken : designed) {
        EXPECT_FALSE(frame.intersects(taken)) << "covers a designed window";
      }
    }
    window.slot->Unload();
    LetEventsRun();
  }
  for (std::size_t k = 0; k < designed.size(); ++k) {
    EXPECT_EQ(Designed()[k]->Window()->frameGeometry(), designed[k]) << "kept their places";
  }
}

// The window tells the reach of the origin shown, also after the origin changes.
TEST_F(ShownRoute, TheReachFollowsTheOrigin) {
  ReachWindow& reach = forms.Reach.Show();
  reach.ShowOrigin();
  EXPECT_EQ(reach.Label1->Caption(), "瑞波市交通局  椿線  白鳥");
  const std::vector<std::string> fromShiratori = reach.List1->Rows();
  QTest::mouseClick(main->Command1, Qt::LeftButton);
  ClickRow(forms.Form2.Loaded()->List1,
           RowWithText(forms.Form2.Loaded()->List1, "瑞波市交通局  椿線"));
  ASSERT_TRUE(forms.Form3.IsLoaded());
  ClickRow(forms.Form3.Loaded()->List1, 0);
  const std::string origin = forms.Form4->Label1->Caption();
  EXPECT_NE(origin, "瑞波市交通局  椿線  白鳥");
  ASSERT_EQ(forms.Reach.Loaded(), &reach);
  EXPECT_EQ(reach.Label1->Caption(), origin);
  EXPECT_NE(reach.List1->Rows(), fromShiratori);
  forms.Form4->SwapEnds();
  EXPECT_EQ(reach.Label1->Caption(), "瑞波港水族館");
}

}  // namespace
}  // namespace sorvela
