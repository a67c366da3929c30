// The search button and the found-routes window, on the sample network, as the user meets them.
#include "ui/windows/found_routes_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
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
#include "ui/windows/forms.h"
#include "ui/windows/main_window.h"
#include "ui/windows/route_detail_window.h"

namespace sorvela {
namespace {

using testing::LetEventsRun;
using testing::StandInWindow;

class FoundRoutesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The forms call this hook when the last window closes; an empty one lets the test process go
    // on.
    forms.endProgram = [] {};
    // Showing Form1 runs the start-up load, so the sample directory has to be set before Show().
    testing::StartUpLoadsFrom(forms, SORVELA_SAMPLE_DIR);
    main = &forms.Form1.Show();
    LetEventsRun();
    ASSERT_GT(program->network.LineCount, 0) << "the sample network is loaded";
  }

  // A failed pick is reported with the station's name, but the test goes on.
  void Pick(std::string_view lineName, std::string_view stationName) {
    EXPECT_TRUE(testing::PickStationByName(*program, lineName, stationName)) << stationName;
  }

  void SetRouteCount(int count) {
    for (int i = 0; i < count; ++i) {
      testing::ClickDownArrow(main->VScroll1);
    }
    ASSERT_EQ(program->query.Multiplicity, count);
  }

  // Loaded() opens nothing itself, so a window found here was opened by the button.
  Form6& Search() {
    QTest::mouseClick(main->Command3, Qt::LeftButton);
    LetEventsRun();
    Form6* form6 = forms.Form6.Loaded();
    EXPECT_NE(form6, nullptr);
    return *form6;
  }

  // `forms` holds a reference to the Program, so `program` is declared first and destroyed last.
  std::unique_ptr<Program> program = std::make_unique<Program>();
  Forms forms{*program};
  Form1* main = nullptr;
};

// The rider compares the routes one by one: a click on a row shows its route beside the list,
// and the keys stay in the list for the next row.
TEST_F(FoundRoutesWindow, AClickedRowShowsItsRouteAndTheListKeepsTheFocus) {
  Pick("北辰本線", "浜ノ浦");
  Pick("海浜線", "汐風");
  QTest::mouseClick(main->Option5, Qt::LeftButton);
  SetRouteCount(3);
  Form6& window = Search();
  ASSERT_EQ(window.List1->ListCount(), 3);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
  testing::ClickRow(window.List1, 0);
  ASSERT_TRUE(forms.Form5.IsLoaded());
  Form5& detail = *forms.Form5.Loaded();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&detail));
  QTest::qWait(100);  // a window manager would give the new window the focus by now
  EXPECT_EQ(QApplication::activeWindow(), &window);
  EXPECT_EQ(QApplication::focusWidget(), window.List1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(window.List1->ListIndex(), 1) << "Down moves in the list, not in the route";
  EXPECT_EQ(detail.List1->Item(0).substr(0, 2), " 1");

  // Clicked again with the route window open, the same.
  testing::ClickRow(window.List1, 2);
  QTest::qWait(100);
  EXPECT_EQ(QApplication::activeWindow(), &window);
  EXPECT_EQ(QApplication::focusWidget(), window.List1);
}

// A status wider than the window is cut short inside it and whole in its tooltip.
TEST_F(FoundRoutesWindow, AStatusFitsTheWindowAndItsTooltipHasItWhole) {
  Form6& window = forms.Form6.Show();
  const std::vector<std::string> statuses = {" 発見しました ", " 出発点は条件で使えません ",
                                             " 出発点は条件で使えません 出発点は条件で使えません ",
                                             " 発見できません "};
  for (const std::string& status : statuses) {
    SCOPED_TRACE(status);
    window.ShowFoundRoutes({{}, "", status});
    Label& label = *window.Label2;
    EXPECT_EQ(label.Caption(), status);
    EXPECT_LE(label.geometry().right(), window.width() - label.x()) << "inside the window";
    const bool whole = label.ShownText() == status;
    EXPECT_EQ(ToUtf8(label.toolTip()), whole ? "" : status);
  }
}

TEST_F(FoundRoutesWindow, AFreshWindowHasEmptyLabels) {
  Form6& window = forms.Form6.Show();
  EXPECT_EQ(window.windowTitle().toStdString(), "結果本数");
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window.Label1->Caption(), "");
  EXPECT_EQ(window.Label2->Caption(), "");
  EXPECT_EQ(window.List1->ListCount(), 0);
}

// The row holds the route's number and its stop count. The 3 includes both ends, as the route
// window's three rows show in the last test.
TEST_F(FoundRoutesWindow, OneRoute) {
  Pick("瑞波環状線", "瑞波");
  Pick("瑞波環状線", "錦町");
  Form6& window = Search();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.List1->Rows(), std::vector<std::string>{"  1    3"});
  EXPECT_EQ(window.Label1->Caption(), "  1 本 ");
  EXPECT_EQ(window.Label2->Caption(), " 発見しました ");
}

// The route number starts in column 2 and the stop count in column 7, for one digit or two: "  1
// 24" has four blanks between them, "  10   25" three.
TEST_F(FoundRoutesWindow, TenRoutesLineUpTheirStopCounts) {
  Pick("北辰本線", "浜ノ浦");
  Pick("海浜線", "汐風");
  // Start-up selects the single-route option; several routes need one of the other two.
  QTest::mouseClick(main->Option5, Qt::LeftButton);
  SetRouteCount(10);
  Form6& window = Search();
  const std::vector<std::string> rows = window.List1->Rows();
  EXPECT_EQ(rows, (std::vector<std::string>{"  1    24", "  2    24", "  3    24", "  4    24",
                                            "  5    25", "  6    25", "  7    25", "  8    25",
                                            "  9    25", "  10   25"}));
  for (const std::string& row : rows) {
    // Columns 5 and 6 stay blank even after a two-digit number, which ends in column 3.
    EXPECT_EQ(row.substr(5, 2), "  ") << row << ": the stops column starts at one place";
  }
  EXPECT_EQ(window.Label1->Caption(), "  10 本 ");
  EXPECT_EQ(window.Label2->Caption(), " 発見しました ");
}

TEST_F(FoundRoutesWindow, ASecondSearchRefillsTheOpenWindowAndShowsNoStaleCount) {
  Pick("瑞波環状線", "瑞波");
  Pick("瑞波環状線", "錦町");
  // The QPointer turns null if the window is destroyed, so a replaced window cannot pass for the
  // old one by its address.
  QPointer<Form6> first = &Search();
  // A selected row must not keep the old list alive when the second search empties it.
  first->List1->setCurrentRow(0);

  Pick("瑞波環状線", "瑞波");  // PickState back to 1: a new origin,
  Pick("瑞波環状線", "瑞波");  // and the destination the same station
  Form6& second = Search();

  EXPECT_EQ(&second, first.data()) << "the open window is reused";
  EXPECT_EQ(second.List1->ListCount(), 0);
  EXPECT_EQ(second.Label1->Caption(), "");
  EXPECT_EQ(second.Label2->Caption(), " 発見できません ");
}

// The route window closes too: the route it showed need not be in the new list.
TEST_F(FoundRoutesWindow, SearchClosesThePickersAndTheRouteWindow) {
  // Form4 is among them because it alone has to survive the search.
  const std::vector<FormSlotBase*> others = {&forms.Form2, &forms.Form3, &forms.Form4,
                                             &forms.Form5, &forms.Form8, &forms.Form9};
  for (FormSlotBase* slot : others) {
    slot->AdoptStandIn(new StandInWindow(*program, forms));
    slot->Window()->show();
  }
  // The picks work on the Program alone, so the windows that are gone afterwards were closed by
  // the search.
  Pick("瑞波環状線", "瑞波");
  Pick("瑞波環状線", "錦町");
  Search();
  EXPECT_FALSE(forms.Form2.IsLoaded());
  EXPECT_FALSE(forms.Form3.IsLoaded());
  EXPECT_FALSE(forms.Form8.IsLoaded());
  EXPECT_FALSE(forms.Form9.IsLoaded());
  EXPECT_TRUE(forms.Form4.IsLoaded()) << "the origin and destination window stays";
  EXPECT_FALSE(forms.Form5.IsLoaded());
  EXPECT_TRUE(forms.Form6.IsLoaded());
  EXPECT_TRUE(main->isVisible());
}

TEST_F(FoundRoutesWindow, ClickingARouteShowsItStopByStop) {
  Pick("瑞波環状線", "瑞波");
  Pick("瑞波環状線", "錦町");
  Form6& window = Search();
  // An item view takes its mouse events in the viewport, and visualItemRect() answers in the
  // viewport's coordinates, so the row's centre can be clicked as it is.
  const QRect row = window.List1->visualItemRect(window.List1->item(0));
  QTest::mouseClick(window.List1->viewport(), Qt::LeftButton, {}, row.center());
  LetEventsRun();
  Form5* detail = forms.Form5.Loaded();
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(detail->isVisible());
  EXPECT_EQ(detail->List1->ListCount(), 3);
  EXPECT_NE(detail->List1->Item(0).find("瑞波"), std::string::npos);
  EXPECT_NE(detail->List1->Item(2).find("錦町"), std::string::npos);
}

}  // namespace
}  // namespace sorvela
