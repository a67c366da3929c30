// The README's walk on the sample network with the keyboard alone, from the route count to a
// route on the clipboard, and the designed sizes of every window on the way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "core/program.h"
#include "ui/window_test_support.h"
#include "ui/windows/departure_board_window.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/found_routes_window.h"
#include "ui/windows/journey_list_window.h"
#include "ui/windows/journey_window.h"
#include "ui/windows/landmark_picker_window.h"
#include "ui/windows/line_picker_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/route_detail_window.h"
#include "ui/windows/route_search_window.h"
#include "ui/windows/station_picker_window.h"

namespace sorvela {
namespace {

using testing::LetEventsRun;

// Where the design puts the window, at the size it gives.
void ExpectDesigned(const QWidget& window, TwipsRect design) {
  EXPECT_EQ(window.geometry(), ToPixels(design)) << ToUtf8(window.windowTitle());
}

// A row the design cuts short makes the window just wide enough to show it, in the same place.
void ExpectWidenedToItsRows(const QWidget& window, TwipsRect design, ListBox& list) {
  SCOPED_TRACE(ToUtf8(window.windowTitle()));
  const QRect designed = ToPixels(design);
  EXPECT_EQ(window.geometry().topLeft(), designed.topLeft());
  EXPECT_EQ(window.height(), designed.height());
  EXPECT_GT(window.width(), designed.width());
  list.doItemsLayout();
  EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0) << "every row is seen whole";
  EXPECT_EQ(list.width(), list.WidthForRows()) << "and no wider than that";
}

// A program started in the sample's directory, used from the keyboard: keys go to the widget
// that has the focus, and the only other thing a user does is switch to another window, as the
// desktop offers.
class KeyboardSession : public testing::StartedProgram {
 public:
  KeyboardSession() : StartedProgram(SORVELA_SAMPLE_DIR) {}

  QWidget* Focus() const { return QApplication::focusWidget(); }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
    for (int i = 0; i < times; ++i) {
      ASSERT_NE(Focus(), nullptr);
      QTest::keyClick(Focus(), key, modifiers);
      LetEventsRun();
    }
  }

  // Tab until `control` has the focus; fails after a full round of the window.
  void TabTo(QWidget* control) {
    for (int i = 0; i < 20 && Focus() != control; ++i) {
      Press(Qt::Key_Tab);
    }
    ASSERT_EQ(Focus(), control);
  }

  void SwitchTo(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
  }

  // On a real display a window that a command opens takes the focus once the X server has
  // mapped it, a moment after the key; the user waits for it to come up.
  [[nodiscard]] bool FocusComesTo(QWidget* control) const {
    return QTest::qWaitFor([&] { return Focus() == control; });
  }

  // Lets a window that was shown come up on the screen, with whatever focus change that brings.
  static void LetItComeUp(QWidget* window) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(100);
  }

  static std::string Clipboard() { return ToUtf8(QGuiApplication::clipboard()->text()); }

  // Text typed into the focus, a character a key, as an input method commits it.
  void Type(const char* text) {
    for (const QChar c : QString::fromUtf8(text)) {
      ASSERT_NE(Focus(), nullptr);
      QTest::sendKeyEvent(QTest::Click, Focus(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    LetEventsRun();
  }

  // Shift+F10 where the focus is, then Down and Enter in the menu that opens: its first item.
  void ChooseFirstMenuItem() {
    QTimer::singleShot(0, [] {
      QWidget* menu = QApplication::activePopupWidget();
      ASSERT_NE(menu, nullptr) << "a context menu is open";
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    Press(Qt::Key_F10, Qt::ShiftModifier);
  }
};

std::string Cli(std::vector<std::string> args) {
  args.insert(args.begin(), {"--dir", SORVELA_SAMPLE_DIR});
  std::ostringstream out;
  std::ostringstream err;
  RunCli(args, out, err);
  return out.str();
}

TEST(KeyboardWalk, FromTheRouteCountToACopiedRoute) {
  KeyboardSession session;
  Forms& forms = session.forms;
  Form1& main = *session.main;
  ASSERT_EQ(session.program->network.LineCount, 15) << "the sample network is loaded";
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  ASSERT_TRUE(session.FocusComesTo(main.Command1));
  ExpectDesigned(main, {1056, 1392, 3372, 3828});

  // The options and the route count: 複数路弱, and three routes with the scroll bar's keys.
  ASSERT_NO_FATAL_FAILURE(session.TabTo(main.Option3));
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Down, Qt::NoModifier, 2));
  EXPECT_TRUE(main.Option5->Value());
  ASSERT_NO_FATAL_FAILURE(session.TabTo(main.VScroll1));
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Down, Qt::NoModifier, 3));
  EXPECT_EQ(main.Text1->Text(), "3");
  EXPECT_EQ(session.program->query.Multiplicity, 3);

  // The origin: 路線・駅, the line 椿線 (row 8), Enter into its stations, 白鳥 (row 8). Moving
  // through the lines keeps the focus in the line picker while the station picker follows.
  ASSERT_NO_FATAL_FAILURE(session.TabTo(main.Command1));
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Space));
  ASSERT_TRUE(forms.Form2.IsLoaded());
  Form2& lines = *forms.Form2.Loaded();
  EXPECT_TRUE(session.FocusComesTo(lines.List1));
  ExpectDesigned(*forms.Form4.Loaded(), {4776, 1476, 3456, 1752});
  // The design cuts the longer line names of the sample short.
  ExpectWidenedToItsRows(lines, {1800, 5664, 2508, 2964}, *lines.List1);
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Down, Qt::NoModifier, 8));
  EXPECT_EQ(lines.List1->Item(lines.List1->ListIndex()), "瑞波市交通局  椿線");
  ASSERT_TRUE(forms.Form3.IsLoaded());
  KeyboardSession::LetItComeUp(forms.Form3.Loaded());
  EXPECT_EQ(session.Focus(), lines.List1);
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Return));
  Form3& stations = *forms.Form3.Loaded();
  EXPECT_TRUE(session.FocusComesTo(stations.List1));
  ExpectDesigned(stations, {4788, 3816, 2856, 3552});
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Down, Qt::NoModifier, 8));
  Form4& endpoints = *forms.Form4.Loaded();
  EXPECT_EQ(endpoints.Label1->Caption(), "瑞波市交通局  椿線  白鳥");

  // The destination: ﾗﾝﾄﾞﾏｰｸ sets it next, and 瑞波港水族館 is row 7.
  ASSERT_NO_FATAL_FAILURE(session.SwitchTo(&main));
  ASSERT_NO_FATAL_FAILURE(session.TabTo(main.Command2));
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Space));
  ASSERT_TRUE(forms.Form8.IsLoaded());
  EXPECT_TRUE(session.FocusComesTo(forms.Form8.Loaded()->List1));
  ExpectDesigned(*forms.Form8.Loaded(), {1092, 5616, 3480, 2616});
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Down, Qt::NoModifier, 7));
  EXPECT_EQ(endpoints.Label2->Caption(), "瑞波港水族館");

  // Search, then route 2: the route window follows the found routes and Enter goes into it.
  ASSERT_NO_FATAL_FAILURE(session.SwitchTo(&main));
  ASSERT_NO_FATAL_FAILURE(session.TabTo(main.Command3));
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Space));
  ASSERT_TRUE(forms.Form6.IsLoaded());
  Form6& found = *forms.Form6.Loaded();
  ASSERT_TRUE(session.FocusComesTo(found.List1));
  ExpectDesigned(found, {2532, 3792, 2328, 2820});
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Down));
  ASSERT_TRUE(forms.Form5.IsLoaded());
  Form5& detail = *forms.Form5.Loaded();
  KeyboardSession::LetItComeUp(&detail);
  ExpectDesigned(detail, {5160, 3780, 3540, 4104});
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Down));
  EXPECT_EQ(found.List1->ListIndex(), 1);
  EXPECT_EQ(session.Focus(), found.List1);
  // Route 2 rides the loop line, whose rows are a little wider than the design's list.
  ExpectWidenedToItsRows(detail, {5160, 3780, 3540, 4104}, *detail.List1);
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_C, Qt::ControlModifier));
  EXPECT_EQ(session.Clipboard(),
            "  1    9\n"
            "  2    11\n"
            "  3    12\n"
            "  3 本 \n"
            " 発見しました \n");

  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Enter));
  ASSERT_EQ(forms.Form5.Loaded(), &detail);
  EXPECT_TRUE(session.FocusComesTo(detail.List1));
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_C, Qt::ControlModifier));
  EXPECT_EQ(session.Clipboard(),
            "     瑞波市交通局  椿線  白鳥\n"
            " 1   北辰旅客鉄道  瑞波環状線  白鳥\n"
            " 2   北辰旅客鉄道  瑞波環状線  新川\n"
            " 3   北辰旅客鉄道  瑞波環状線  港南\n"
            " 4   北辰旅客鉄道  瑞波環状線  汐入\n"
            " 5   瑞波市交通局  藤線  汐入\n"
            " 6   瑞波市交通局  藤線  花園町\n"
            " 7   汐風電鉄  港町線  花園町\n"
            " 8   汐風電鉄  港町線  港南\n"
            " 9   汐風電鉄  港町線  港町\n"
            " 10  汐風電鉄  港町線  水族館前\n"
            "     瑞波港水族館\n"
            "    鉄道    路線     駅   \n"
            "       3    3    10  \n");

  // Escape closes the small windows as their close boxes do; the main window stays.
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Escape));
  EXPECT_FALSE(forms.Form5.IsLoaded());
  ASSERT_NO_FATAL_FAILURE(session.SwitchTo(&found));
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Escape));
  EXPECT_FALSE(forms.Form6.IsLoaded());
  ASSERT_NO_FATAL_FAILURE(session.SwitchTo(&main));
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Escape));
  EXPECT_TRUE(forms.Form1.IsLoaded());
  EXPECT_TRUE(main.isVisible());
}

// Two names and a time, the journeys, one stop by stop, the board of its first stop and a trip
// from there: the keys alone, each window taking the focus in its list when it opens.
TEST(KeyboardWalk, FromTwoNamesToAJourneyAndItsFirstStationsBoard) {
  KeyboardSession session;
  Forms& forms = session.forms;
  ASSERT_TRUE(QTest::qWaitForWindowActive(session.main));
  ASSERT_TRUE(forms.timetable.has_value()) << "the sample's timetable is loaded";
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_L, Qt::ControlModifier));
  ASSERT_TRUE(forms.RouteSearch.IsLoaded());
  RouteSearchWindow& search = *forms.RouteSearch.Loaded();
  ASSERT_TRUE(session.FocusComesTo(search.Combo1));
  ASSERT_NO_FATAL_FAILURE(session.Type("白鳥"));
  ASSERT_NO_FATAL_FAILURE(session.TabTo(search.Combo2));
  ASSERT_NO_FATAL_FAILURE(session.Type("瑞波港"));
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_T, Qt::AltModifier));
  ASSERT_EQ(session.Focus(), search.TimeEdit1);
  // The sample's day, whatever the computer's clock says; the keys move it from there.
  search.TimeEdit1->setDateTime(QDateTime(QDate(2027, 1, 4), QTime(7, 59)));
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Up));
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Return));

  ASSERT_TRUE(forms.JourneyList.IsLoaded()) << search.Label3->Caption();
  JourneyListWindow& list = *forms.JourneyList.Loaded();
  ASSERT_TRUE(session.FocusComesTo(list.journeysList));
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Return));
  ASSERT_TRUE(forms.JourneyDetail.IsLoaded());
  JourneyWindow& journey = *forms.JourneyDetail.Loaded();
  ASSERT_TRUE(session.FocusComesTo(journey.stopsList));
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_C, Qt::ControlModifier));
  EXPECT_EQ(KeyboardSession::Clipboard(),
            Cli({"journey", "白鳥", "瑞波港", "--depart", "2027-01-04 08:00", "--detail", "1"}));
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Tab));
  EXPECT_EQ(session.Focus(), journey.stopsList) << "the list is the window's one stop";

  // Row 1 is where the journey boards: "  発 08:05:59 白鳥".
  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Down));
  const std::string boarded = journey.stopsList->Item(1);
  ASSERT_EQ(boarded.rfind("  発 ", 0), 0u) << boarded;
  ASSERT_NO_FATAL_FAILURE(session.ChooseFirstMenuItem());
  ASSERT_TRUE(forms.DepartureBoard.IsLoaded());
  DepartureBoardWindow& board = *forms.DepartureBoard.Loaded();
  ASSERT_TRUE(session.FocusComesTo(board.departuresList));
  const std::string time = boarded.substr(std::string("  発 ").size(), 8);
  EXPECT_EQ(board.stationLabel->Caption(), "白鳥  2027/1/4 " + time + " から");
  EXPECT_EQ(board.departuresList->Item(0).substr(0, time.size()), time)
      << "its own ride leaves first";

  ASSERT_NO_FATAL_FAILURE(session.Press(Qt::Key_Return));
  ASSERT_EQ(forms.JourneyDetail.Loaded(), &journey);
  ASSERT_TRUE(session.FocusComesTo(journey.stopsList));
  EXPECT_EQ(journey.stopsList->Item(1), "  発 " + time + " 白鳥") << "the trip from the board";
}

}  // namespace
}  // namespace sorvela
