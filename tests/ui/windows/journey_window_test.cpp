// The 経路詳細 and 発車時刻表 windows on the sample, checked against sorvela-cli: a journey of
// the list stop by stop, its diagram with times, a station's board and a trip from it, the
// boards opened from a picker's row and a journey's stop, and none of it without a timetable.
#include "ui/windows/journey_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTest>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "core/program.h"
#include "picker_test_support.h"
#include "support/temp_dir.h"
#include "ui/windows/departure_board_window.h"
#include "ui/windows/journey_list_window.h"
#include "ui/windows/landmark_picker_window.h"
#include "ui/windows/line_picker_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/route_diagram_window.h"
#include "ui/windows/route_search_window.h"
#include "ui/windows/set_timetable.h"
#include "ui/windows/station_picker_window.h"
#include "window_test_support.h"

namespace sorvela {
namespace {

using testing::LetEventsRun;
using testing::StartedProgram;
using testing::TempDir;

const std::string kSample = SORVELA_SAMPLE_DIR;

std::string Cli(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"--dir", kSample};
  all.insert(all.end(), args.begin(), args.end());
  std::ostringstream out;
  std::ostringstream err;
  RunCli(all, out, err);
  return out.str();
}

std::string Copied(QWidget* window) {
  QApplication::clipboard()->clear();
  QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
  return QApplication::clipboard()->text().toStdString();
}

void KeyTo(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  ASSERT_NE(widget, nullptr);
  QTest::keyClick(widget, key, modifiers);
  LetEventsRun();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) {
    fields.push_back(field);
  }
  return fields;
}

class JourneyWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_STATE_HOME", state.path().c_str(), 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(started.main));
    ASSERT_TRUE(forms.timetable.has_value()) << "the sample's NUVA.TTB did not load";
    OpenRouteSearch(forms);
    LetEventsRun();
    search = forms.RouteSearch.Loaded();
    search->Combo1->SetText("白鳥");
    search->Combo2->SetText("瑞波港");
    search->TimeEdit1->setDateTime(QDateTime(QDate(2027, 1, 4), QTime(8, 0)));
  }
  void TearDown() override { unsetenv("XDG_STATE_HOME"); }

  // The menu item of the route search window that reads `text`, run as the menu runs it.
  void RunMenuItem(std::string_view text) {
    for (QAction* action : search->MenuCommands()) {
      if (action->text().toStdString() == text) {
        action->trigger();
        LetEventsRun();
        return;
      }
    }
    ADD_FAILURE() << "no item " << text;
  }

  JourneyWindow& OpenedJourney() {
    if (!forms.JourneyDetail.IsLoaded()) {
      ADD_FAILURE() << "no journey window";
      return forms.JourneyDetail.Show();  // empty, so the test goes on to its end
    }
    JourneyWindow& window = *forms.JourneyDetail.Loaded();
    EXPECT_EQ(window.windowTitle().toStdString(), "経路詳細");
    return window;
  }

  TempDir state;
  StartedProgram started{kSample};
  Forms& forms = started.forms;
  RouteSearchWindow* search = nullptr;
};

struct DetailCase {
  const char* name;
  int modeIndex;  // in the 出発・到着 box; -1 for the menu's 終電
  std::vector<std::string> cliTime;
};

class JourneyDetails : public JourneyWindowTest,
                       public ::testing::WithParamInterface<DetailCase> {};

TEST_P(JourneyDetails, EnterOnARowShowsItStopByStopAsTheCommandLineDetails) {
  const DetailCase& c = GetParam();
  if (c.modeIndex < 0) {
    RunMenuItem("終電");
  } else {
    search->Combo4->setCurrentIndex(c.modeIndex);
    search->TimedSearchClick();
    LetEventsRun();
  }
  ASSERT_TRUE(forms.JourneyList.IsLoaded()) << search->Label3->Caption();
  JourneyListWindow& list = *forms.JourneyList.Loaded();
  std::vector<std::string> journey = {"journey", "白鳥", "瑞波港"};
  journey.insert(journey.end(), c.cliTime.begin(), c.cliTime.end());
  EXPECT_EQ(Copied(&list), Cli(journey)) << "the list is the command line's";
  const int rows = std::min(list.journeysList->ListCount(), 2);
  ASSERT_GT(rows, 0);
  for (int k = 0; k < rows; ++k) {
    SCOPED_TRACE(k + 1);
    list.activateWindow();
    list.journeysList->setCurrentRow(k);
    KeyTo(list.journeysList, Qt::Key_Return);
    JourneyWindow& window = OpenedJourney();
    EXPECT_EQ(QApplication::focusWidget(), window.stopsList);
    std::vector<std::string> detail = journey;
    detail.insert(detail.end(), {"--detail", std::to_string(k + 1)});
    EXPECT_EQ(Copied(&window), Cli(detail));
    const std::vector<std::string> shown = window.stopsList->Rows();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[1].rfind("  発 ", 0), 0u) << shown[1];
    EXPECT_EQ(shown.back().rfind("  着 ", 0), 0u) << shown.back();
    EXPECT_EQ(window.summaryLabel->Caption().substr(0, 5), list.journeysList->Item(k).substr(0, 5));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, JourneyDetails,
    ::testing::Values(DetailCase{"Depart", 0, {"--depart", "2027-01-04 08:00"}},
                      DetailCase{"Arrive", 1, {"--arrive", "2027-01-04 08:00"}},
                      DetailCase{"Last", -1, {"--last", "2027-01-04"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(JourneyWindowTest, TheLastJourneysGoADayLaterAndEarlierWithPgDnAndPgUp) {
  RunMenuItem("終電");
  ASSERT_TRUE(forms.JourneyList.IsLoaded());
  JourneyListWindow& list = *forms.JourneyList.Loaded();
  EXPECT_EQ(list.summaryLabel->Caption(), "白鳥 → 瑞波港  2027/1/4 終電");
  KeyTo(list.journeysList, Qt::Key_PageDown);
  EXPECT_EQ(Copied(&list), Cli({"journey", "白鳥", "瑞波港", "--last", "2027-01-05"}));
  KeyTo(list.journeysList, Qt::Key_PageUp);
  KeyTo(list.journeysList, Qt::Key_PageUp);
  EXPECT_EQ(Copied(&list), Cli({"journey", "白鳥", "瑞波港", "--last", "2027-01-03"}));
}

TEST_F(JourneyWindowTest, CtrlDDrawsTheJourneyWithItsTimesAndADoubleClickOpensIt) {
  search->TimedSearchClick();
  LetEventsRun();
  JourneyListWindow& list = *forms.JourneyList.Loaded();
  ListBox* rows = list.journeysList;
  const QPoint at = rows->visualItemRect(rows->item(0)).center();
  // The press before the double click, as the window system sends it.
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, at);
  LetEventsRun();
  JourneyWindow& window = OpenedJourney();
  const std::vector<std::string> detail =
      Lines(Cli({"journey", "白鳥", "瑞波港", "--depart", "2027-01-04 08:00", "--detail", "1"}));

  KeyTo(&window, Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(forms.RouteDiagram.IsLoaded());
  const RouteDiagram& diagram = forms.RouteDiagram.Loaded()->Diagram();
  int rides = 0;
  for (const std::string& line : detail) {
    rides += line.find("    発 ") == 0 ? 1 : 0;
  }
  ASSERT_EQ(static_cast<int>(diagram.segments.size()), rides);
  // "    発 08:05:59 白鳥 (stop:L01S09)": the first stop's time and name as the diagram has them.
  const std::string& first = detail[2];
  const DiagramStation& boarded = diagram.segments.front().stations.front();
  EXPECT_EQ(first.substr(first.find(' ', 8) + 1, boarded.name.size()), boarded.name);
  EXPECT_EQ(first.substr(std::string("    発 ").size(), boarded.time.size()), boarded.time);
  bool labelled = false;
  for (const auto& label : forms.RouteDiagram.Loaded()->Picture().labels) {
    labelled = labelled || label.text.toStdString() == boarded.time + "  " + boarded.name;
  }
  EXPECT_TRUE(labelled) << "the picture writes the time before the name";
}

TEST_F(JourneyWindowTest, CtrlBListsTheOriginsDeparturesAsTheCommandLineAndEnterOpensATrip) {
  KeyTo(search, Qt::Key_B, Qt::ControlModifier);
  ASSERT_TRUE(forms.DepartureBoard.IsLoaded()) << search->Label3->Caption();
  DepartureBoardWindow& board = *forms.DepartureBoard.Loaded();
  EXPECT_EQ(board.windowTitle().toStdString(), "発車時刻表");
  EXPECT_EQ(QApplication::focusWidget(), board.departuresList);
  const std::string cli = Cli({"departures", "白鳥", "--at", "2027-01-04 08:00"});
  ASSERT_FALSE(cli.empty());
  EXPECT_EQ(Copied(&board), cli);
  EXPECT_EQ(board.departuresList->ListCount(), static_cast<int>(Lines(cli).size()));
  // The day's first and last as the command line's document gives them.
  const nlohmann::json day = nlohmann::json::parse(
      Cli({"--json", "departures", "白鳥", "--at", "2027-01-04 08:00", "--count", "1"}));
  const auto clock = [](const std::string& iso) {
    std::string text = iso.substr(11, 8);
    if (text.ends_with(":00")) {
      text.resize(5);
    }
    return iso.starts_with("2027-01-04") ? text : text + " " + iso.substr(0, 10);
  };
  EXPECT_EQ(board.firstAndLastLabel->Caption(), "始発 " + clock(day.at("first").at("departure")) +
                                                    "  最終 " +
                                                    clock(day.at("last").at("departure")));

  KeyTo(board.departuresList, Qt::Key_PageDown);
  EXPECT_EQ(Copied(&board), Cli({"departures", "白鳥", "--at", "2027-01-04 09:00"}));
  KeyTo(board.departuresList, Qt::Key_PageUp);
  EXPECT_EQ(Copied(&board), cli);

  // The first departure's trip from here to its end.
  const std::vector<std::string> first = Fields(Lines(cli).front());
  ASSERT_EQ(first.size(), 4u);
  board.departuresList->setCurrentRow(0);
  KeyTo(board.departuresList, Qt::Key_Return);
  JourneyWindow& trip = OpenedJourney();
  const std::vector<std::string> rows = trip.stopsList->Rows();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], first[1] + "  " + first[2]);
  EXPECT_EQ(rows[1], "  発 " + first[0] + " 白鳥");
  EXPECT_EQ(rows.back().rfind("  着 ", 0), 0u);
}

TEST_F(JourneyWindowTest, APickersStationRowAndAJourneysStopOpenTheirBoards) {
  Form2& lines = forms.Form2.Show();
  LetEventsRun();
  testing::ClickRow(lines.List1, testing::RowWithText(lines.List1, "瑞波市交通局  椿線"));
  Form3& stations = *forms.Form3.Loaded();
  const int row = testing::RowWithText(stations.List1, "白鳥");
  ASSERT_GE(row, 0);
  Form8& landmarks = forms.Form8.Show();
  LetEventsRun();
  EXPECT_EQ(landmarks.List1->RowMenu(0).back(), (ListBox::RowMenuItem{"発車時刻表", false}))
      << "a landmark is no station of the timetable";
  ASSERT_TRUE(stations.List1->RunRowCommand("発車時刻表", row));
  LetEventsRun();
  ASSERT_TRUE(forms.DepartureBoard.IsLoaded());
  DepartureBoardWindow& board = *forms.DepartureBoard.Loaded();
  EXPECT_EQ(board.stationLabel->Caption(), "白鳥  2027/1/4 08:00 から")
      << "from the time the route search window shows";
  EXPECT_EQ(Copied(&board), Cli({"departures", "白鳥", "--at", "2027-01-04 08:00"}));

  search->TimedSearchClick();
  LetEventsRun();
  forms.JourneyList.Loaded()->OpenJourney(0);
  LetEventsRun();
  JourneyWindow& journey = OpenedJourney();
  const std::vector<std::string> rows = journey.stopsList->Rows();
  // The second stop of the first ride: "  　 08:08:22 新川".
  ASSERT_GE(rows.size(), 3u);
  const std::string& stop = rows[2];
  EXPECT_EQ(journey.stopsList->RowMenu(0),
            (std::vector<ListBox::RowMenuItem>{{"発車時刻表", false}}))
      << "a ride's row names no station";
  ASSERT_TRUE(journey.stopsList->RunRowCommand("発車時刻表", 2));
  LetEventsRun();
  const std::string time = stop.substr(std::string("  　 ").size(), 8);
  const std::string name = stop.substr(std::string("  　 ").size() + time.size() + 1);
  EXPECT_EQ(forms.DepartureBoard.Loaded()->stationLabel->Caption(),
            name + "  2027/1/4 " + time + " から");
}

// The journey and the board are the old timetable's, by its stop and trip numbers.
TEST_F(JourneyWindowTest, ASetLoadedAfterwardsClosesTheJourneyAndTheBoard) {
  search->TimedSearchClick();
  LetEventsRun();
  forms.JourneyList.Loaded()->OpenJourney(0);
  search->DepartureBoardClick();
  LetEventsRun();
  ASSERT_TRUE(forms.JourneyDetail.IsLoaded() && forms.DepartureBoard.IsLoaded());
  const TempDir other;
  OpenSetTimetable(forms, other.path(), "NUVA.EKI");
  LetEventsRun();
  EXPECT_FALSE(forms.JourneyDetail.IsLoaded());
  EXPECT_FALSE(forms.DepartureBoard.IsLoaded());
}

TEST(JourneyWindowWithoutTimetable, NoBoardAndNoLastJourney) {
  TempDir state;
  setenv("XDG_STATE_HOME", state.path().c_str(), 1);
  TempDir set;
  set.WriteCp932("NUVA.EKI", "みやこ地下鉄,新宿線,新宿三丁目,新宿西口,/\r\n");
  set.WriteCp932("NUVA.CHG", "");
  set.WriteCp932("NUVA.LND", "");
  StartedProgram started(set.path());
  Forms& forms = started.forms;
  ASSERT_TRUE(QTest::qWaitForWindowActive(started.main));
  OpenRouteSearch(forms);
  LetEventsRun();
  RouteSearchWindow& window = *forms.RouteSearch.Loaded();
  for (const QAction* action : window.MenuCommands()) {
    EXPECT_FALSE(action->isVisible()) << action->text().toStdString();
  }
  window.Combo1->SetText("新宿三丁目");
  KeyTo(window.Combo1->lineEdit(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_FALSE(forms.DepartureBoard.IsLoaded());
  Form2& lines = forms.Form2.Show();
  LetEventsRun();
  testing::ClickRow(lines.List1, 0);
  ListBox& stations = *forms.Form3.Loaded()->List1;
  const std::vector<ListBox::RowMenuItem> menu = stations.RowMenu(0);
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu.back(), (ListBox::RowMenuItem{"発車時刻表", false}));
  unsetenv("XDG_STATE_HOME");
}

TEST_F(JourneyWindowTest, CtrlBOnANameOfNoStationSaysSo) {
  search->Combo1->SetText("どこにもない駅");
  KeyTo(search, Qt::Key_B, Qt::ControlModifier);
  EXPECT_FALSE(forms.DepartureBoard.IsLoaded());
  EXPECT_EQ(search->Label3->Caption(), "出発: 「どこにもない駅」で決まる時刻表の駅はありません");
}

}  // namespace
}  // namespace sorvela
