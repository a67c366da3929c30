// Every window as a screen reader walks it, through Qt's accessibility interface on the sample
// network: what the reader can reach has a name, lists read their rows, outcomes are heard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "core/network/overflow_codes.h"
#include "core/program.h"
#include "ui/picker_test_support.h"
#include "ui/station_picks.h"
#include "ui/window_test_support.h"
#include "ui/windows/about_window.h"
#include "ui/windows/conditions_window.h"
#include "ui/windows/data_file_window.h"
#include "ui/windows/departure_board_window.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/found_routes_window.h"
#include "ui/windows/help_window.h"
#include "ui/windows/journey_list_window.h"
#include "ui/windows/journey_window.h"
#include "ui/windows/landmark_picker_window.h"
#include "ui/windows/line_picker_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/network_map_window.h"
#include "ui/windows/overflow_window.h"
#include "ui/windows/place_search_window.h"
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

std::string Text(QAccessibleInterface& node, QAccessible::Text kind) {
  return ToUtf8(node.text(kind));
}

// Where in its window a node is, for a failure's message.
std::string PathOf(QAccessibleInterface& node) {
  std::string path;
  for (QAccessibleInterface* at = &node; at != nullptr; at = at->parent()) {
    const QObject* object = at->object();
    const std::string step = object != nullptr ? object->metaObject()->className() : "item";
    path = path.empty() ? step : step + " > " + path;
    if (object != nullptr && object->isWidgetType() &&
        static_cast<const QWidget*>(object)->isWindow()) {
      break;
    }
  }
  return path;
}

// What a reader misses in the tree under `node`, one line each.
void CollectFaults(QAccessibleInterface& node, std::vector<std::string>& faults) {
  const QAccessible::State state = node.state();
  if (state.invisible) {
    return;
  }
  if (state.focusable && node.role() != QAccessible::ListItem &&
      Text(node, QAccessible::Name).empty()) {
    faults.push_back("a focusable control without a name: " + PathOf(node));
  }
  if (node.role() == QAccessible::List) {
    for (int k = 0; k < node.childCount(); ++k) {
      QAccessibleInterface* row = node.child(k);
      if (row != nullptr && row->role() == QAccessible::ListItem &&
          QString::fromStdString(Text(*row, QAccessible::Name)).trimmed().isEmpty()) {
        faults.push_back("a list row without text: " + PathOf(node) + " row " + std::to_string(k));
      }
    }
    return;  // its rows are checked; the rest of a list is its scroll bars
  }
  for (int k = 0; k < node.childCount(); ++k) {
    if (QAccessibleInterface* child = node.child(k)) {
      CollectFaults(*child, faults);
    }
  }
}

class AccessibilityTree : public testing::StartedProgram {
 public:
  AccessibilityTree() : StartedProgram(SORVELA_SAMPLE_DIR) {}

  // Every window open, as far as a trip on the sample opens them. The pickers are shown again
  // without their opener, which would close the routes.
  void OpenEveryWindow() {
    QTest::mouseClick(main->Command1, Qt::LeftButton);
    ClickRow(forms.Form2.Loaded()->List1,
             RowWithText(forms.Form2.Loaded()->List1, "瑞波市交通局  椿線"));
    ClickRow(forms.Form3.Loaded()->List1, RowWithText(forms.Form3.Loaded()->List1, "白鳥"));
    QTest::mouseClick(main->Command2, Qt::LeftButton);
    ClickRow(forms.Form8.Loaded()->List1,
             RowWithText(forms.Form8.Loaded()->List1, " 瑞波港水族館"));
    QTest::mouseClick(main->Command3, Qt::LeftButton);
    ClickRow(forms.Form6.Loaded()->List1, 0);
    LetEventsRun();
    ClickRow(forms.Form2.Show().List1, 0);
    forms.Form8.Show();
    Form9& places = forms.Form9.Show();
    places.Text1->SetText("瑞波");
    QTest::mouseClick(places.Command1, Qt::LeftButton);
    forms.Form10.Show();
    ShowOverflowError(forms, kTooManyPlaceHits);
    forms.Conditions.Show();
    forms.Reach.Show().ShowOrigin();
    OpenTimedWindows();
    forms.RecentSearches.Show();
    forms.About.Show();
    forms.Help.Show();
    forms.NetworkMap.Show();
    forms.RouteDiagram.Show();
    LetEventsRun();
  }

  // The journeys of the sample's timetable, one stop by stop, and a station's board.
  void OpenTimedWindows() {
    RouteSearchWindow& search = forms.RouteSearch.Show();
    search.Combo1->SetText("白鳥");
    search.Combo2->SetText("瑞波港");
    search.TimeEdit1->setDateTime(QDateTime(QDate(2027, 1, 4), QTime(8, 0)));
    search.TimedSearchClick();
    if (JourneyListWindow* list = forms.JourneyList.Loaded()) {
      list->OpenJourney(0);
    }
    search.DepartureBoardClick();
  }

  std::vector<FormSlotBase*> Slots() {
    return {&forms.Form1,         &forms.Form2,          &forms.Form3,        &forms.Form4,
            &forms.Form5,         &forms.Form6,          &forms.Form7,        &forms.Form8,
            &forms.Form9,         &forms.Form10,         &forms.RouteDiagram, &forms.NetworkMap,
            &forms.RouteSearch,   &forms.RecentSearches, &forms.About,        &forms.Help,
            &forms.Conditions,    &forms.Reach,          &forms.JourneyList,  &forms.JourneyDetail,
            &forms.DepartureBoard};
  }
};

TEST(AccessibilityTreeTest, EveryWindowNamesWhatTheReaderReachesAndReadsItsRows) {
  AccessibilityTree session;
  session.OpenEveryWindow();
  for (FormSlotBase* slot : session.Slots()) {
    if (!slot->IsLoaded()) {
      ADD_FAILURE() << "a window the walk should have opened is not loaded";
      continue;
    }
    FormWindow& window = *slot->Window();
    SCOPED_TRACE(ToUtf8(window.windowTitle()));
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(tree, nullptr);
    std::vector<std::string> faults;
    CollectFaults(*tree, faults);
    for (const std::string& fault : faults) {
      ADD_FAILURE() << fault;
    }
  }
}

// The outcome of a search is heard in the list the reader is in, whatever the status.
TEST(AccessibilityTreeTest, TheFoundRoutesTellTheirCountStatusAndRows) {
  struct Search {
    const char* what;
    bool weakMultiple;
    int barSteps;  // the route count is 1 at the start, and the bar's n-th step sets n
    std::string description;
    std::vector<std::string> rows;
  };
  const std::vector<Search> searches = {
      {"one route", false, 0, "1 本 発見しました", {"1本目 9駅"}},
      {"three routes, 複数路弱",
       true,
       3,
       "3 本 発見しました",
       {"1本目 9駅", "2本目 11駅", "3本目 12駅"}},
      {"three asked, one found before the level limit",
       false,
       3,
       "1 本 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ",
       {"1本目 9駅"}},
  };
  for (const Search& search : searches) {
    SCOPED_TRACE(search.what);
    AccessibilityTree session;
    Forms& forms = session.forms;
    Form1& main = *session.main;
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    ClickRow(forms.Form2.Loaded()->List1,
             RowWithText(forms.Form2.Loaded()->List1, "瑞波市交通局  椿線"));
    ClickRow(forms.Form3.Loaded()->List1, RowWithText(forms.Form3.Loaded()->List1, "白鳥"));
    QTest::mouseClick(main.Command2, Qt::LeftButton);
    ClickRow(forms.Form8.Loaded()->List1,
             RowWithText(forms.Form8.Loaded()->List1, " 瑞波港水族館"));
    if (search.weakMultiple) {
      QTest::mouseClick(main.Option5, Qt::LeftButton);
    }
    for (int step = 0; step < search.barSteps; ++step) {
      testing::ClickDownArrow(main.VScroll1);
    }
    QTest::mouseClick(main.Command3, Qt::LeftButton);
    LetEventsRun();
    ListBox& list = *forms.Form6.Loaded()->List1;
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(&list);
    EXPECT_EQ(Text(*heard, QAccessible::Description), search.description);
    std::vector<std::string> rows;
    for (int k = 0; k < heard->childCount(); ++k) {
      if (heard->child(k)->role() == QAccessible::ListItem) {
        rows.push_back(Text(*heard->child(k), QAccessible::Name));
      }
    }
    EXPECT_EQ(rows, search.rows);
    EXPECT_EQ(list.Item(0), "  1    9") << "the rows show as they did";
  }
}

// What changes without the focus moving is heard where the focus is: the place-name search's
// hits in its box, a typed search's problem in the box it names.
TEST(AccessibilityTreeTest, HitsAndProblemsAreHeardInTheBoxWithTheFocus) {
  AccessibilityTree session;
  Forms& forms = session.forms;
  QTest::mouseClick(session.main->Command4, Qt::LeftButton);
  Form9& places = *forms.Form9.Loaded();
  for (const char* typed : {"瑞波", "そのような地名はない", "白鳥"}) {
    SCOPED_TRACE(typed);
    places.Text1->SetText(typed);
    QTest::keyClick(places.Text1, Qt::Key_Return);
    const int hits = session.program->places.PlaceHitCount;
    const std::string heard = std::to_string(hits) + " 件";
    EXPECT_EQ(Text(*QAccessible::queryAccessibleInterface(places.Text1), QAccessible::Description),
              heard);
    EXPECT_EQ(Text(*QAccessible::queryAccessibleInterface(places.List1), QAccessible::Description),
              heard);
  }

  RouteSearchWindow& search = forms.RouteSearch.Show();
  search.Combo1->SetText("白鳥");
  search.Combo2->SetText("どこにもない駅");
  QTest::mouseClick(search.Command2, Qt::LeftButton);
  const std::string problem = search.Label3->Caption();
  ASSERT_FALSE(problem.empty());
  EXPECT_EQ(Text(*QAccessible::queryAccessibleInterface(search.Combo2->lineEdit()),
                 QAccessible::Description),
            problem);
  EXPECT_EQ(Text(*QAccessible::queryAccessibleInterface(search.Combo1->lineEdit()),
                 QAccessible::Description),
            "");
}

// A status that reads nothing found, or a limit, is heard as shown.
TEST(AccessibilityTreeTest, EveryStatusIsHeardInTheList) {
  AccessibilityTree session;
  Form6& found = session.forms.Form6.Show();
  const std::vector<FoundRoutesView> views = {
      {{}, "", std::string(kNoRouteFoundText)},
      {{}, "", std::string(kLevelLimitText)},
      {{"  1    4"}, "  1 本 ", std::string(kLevelLimitText)},
  };
  for (const FoundRoutesView& view : views) {
    SCOPED_TRACE(view.statusText);
    found.ShowFoundRoutes(view);
    const std::string description =
        Text(*QAccessible::queryAccessibleInterface(found.List1), QAccessible::Description);
    EXPECT_NE(description.find(QString::fromStdString(view.statusText).trimmed().toStdString()),
              std::string::npos)
        << description;
  }
}

}  // namespace
}  // namespace sorvela
