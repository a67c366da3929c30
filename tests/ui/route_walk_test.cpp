// Trips on the sample network driven through the real windows from start to a shown route:
// the pickers, the options and the scroll bar of the main window, the search, the found routes
// and the route detail.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/route_query.h"
#include "core/network/data_loading.h"
#include "core/program.h"
#include "platform/data_files.h"
#include "ui/picker_test_support.h"
#include "ui/window_test_support.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/found_routes_window.h"
#include "ui/windows/landmark_picker_window.h"
#include "ui/windows/line_picker_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/place_search_window.h"
#include "ui/windows/route_detail_window.h"
#include "ui/windows/station_picker_window.h"

namespace sorvela {
namespace {

using testing::ClickRow;
using testing::LetEventsRun;
using testing::RowWithText;
using testing::TypeText;
using RowList = std::vector<std::string>;

// One endpoint as the user picks it.
struct Pick {
  // Choose switches on this to decide which button of the main window to press and which picker to
  // look in.
  enum class By { LinesAndStations, Landmark, PlaceName };
  By by;
  std::string first;   // Form2 row, Form8 row, or the text typed into Form9
  std::string second;  // Form3 row, or the Form9 hit; unused for a landmark
  std::string shown;   // what Form4 then shows for this endpoint
};

// One row of the test table: what the user does, then what each window must read afterwards.
// Expected texts are compared whole, so their padding spaces count. The entries are filled by
// position, so a field added or moved here has to be carried through the table in the test below.
struct Trip {
  const char* what;
  Pick origin;
  Pick destination;
  // Pointers to members, because the table is built before any window exists; the test applies
  // them to the main window of the trip's own session.
  OptionButton* Form1::*kind;
  OptionButton* Form1::*mode;
  int routeCount;  // set with the scroll bar's down arrow when not 1
  RowList routes;  // Form6
  std::string count;
  std::string status;
  // Counted from 0 as list rows are, while the command line counts routes from 1.
  int routeRow;   // the route clicked in Form6
  RowList stops;  // Form5
  std::string summary;
};

// A program started in the sample's directory, as ./scripts/run-sample.sh starts it.
class Session : public testing::StartedProgram {
 public:
  // ExpectTheCommandLineAgrees loads its data from the same directory, so line, station and
  // landmark numbers mean the same in both programs.
  Session() : StartedProgram(SORVELA_SAMPLE_DIR) {}

  // Picks one endpoint by the clicks a user makes, finding each row by its text and not by its
  // position. Nothing here says whether the pick is the origin or the destination; that follows
  // from the order of the calls. A failed ASSERT returns from this function alone, so callers wrap
  // it in ASSERT_NO_FATAL_FAILURE to stop the test too.
  void Choose(const Pick& pick) {
    switch (pick.by) {
      case Pick::By::LinesAndStations:
        QTest::mouseClick(main->Command1, Qt::LeftButton);
        ASSERT_TRUE(forms.Form2.IsLoaded());
        // A missing row ends ClickRowReading but not this function, which goes on to its next
        // check.
        ClickRowReading(forms.Form2.Loaded()->List1, pick.first);
        // The station list is opened by the click on the line, so it can be checked no earlier
        // than here; Loaded() gives null for a window that is not there.
        ASSERT_TRUE(forms.Form3.IsLoaded());
        ClickRowReading(forms.Form3.Loaded()->List1, pick.second);
        break;
      case Pick::By::Landmark:
        QTest::mouseClick(main->Command2, Qt::LeftButton);
        ASSERT_TRUE(forms.Form8.IsLoaded());
        ClickRowReading(forms.Form8.Loaded()->List1, pick.first);
        break;
      case Pick::By::PlaceName: {
        QTest::mouseClick(main->Command4, Qt::LeftButton);
        ASSERT_TRUE(forms.Form9.IsLoaded());
        Form9& search = *forms.Form9.Loaded();
        TypeText(search.Text1, QString::fromStdString(pick.first));
        // Return stands in for a click on the search button. The hits must be in List1 when this
        // call is over, as the next line looks for one at once.
        QTest::keyClick(search.Text1, Qt::Key_Return);
        ClickRowReading(search.List1, pick.second);
        break;
      }
    }
  }

  // The route count starts at 1 with the scroll bar at 0: n steps down set n.
  void SetRouteCount(int count) {
    if (count == 1)
      return;
    // One click more than the difference: for 3 routes the bar goes from 0 to 3 in three clicks,
    // and the first of them leaves the count at 1.
    for (int step = 0; step < count; ++step) {
      testing::ClickDownArrow(main->VScroll1);
    }
  }

 private:
  // RowWithText gives the first match, so of two equal rows the upper one is clicked. It gives -1
  // when no row matches, and the assertion stops that before ClickRow asks the list for item -1.
  static void ClickRowReading(ListBox* list, const std::string& text) {
    const int row = RowWithText(list, text);
    ASSERT_GE(row, 0) << "no row reads \"" << text << "\"";
    ClickRow(list, row);
  }
};

// The endpoint as the windows left it, in the command line's terms.
Place OriginOf(const Endpoints& endpoints) {
  // Landmarks are numbered from 1, so 0 means that the endpoint is a station. A landmark goes into
  // the third place with line and station 0; a station is read from entry 1 of the two arrays.
  return endpoints.OriginLandmark != 0 ? Place{0, 0, endpoints.OriginLandmark}
                                       : Place{endpoints.OriginLine[1], endpoints.OriginStation[1]};
}
// Must follow the same convention as OriginOf, since AnswerRoute receives both results side by
// side.
Place DestinationOf(const Endpoints& endpoints) {
  return endpoints.DestLandmark != 0 ? Place{0, 0, endpoints.DestLandmark}
                                     : Place{endpoints.DestLine[1], endpoints.DestStation[1]};
}

// The same query asked of the command-line companion, in a program of its own, must give
// exactly what the windows showed.
void ExpectTheCommandLineAgrees(const Trip& trip, const Endpoints& picked, const Form6& found,
                                const Form5& detail) {
  auto program = std::make_unique<Program>();
  LoadFileSet(program->network, DirectoryFiles(SORVELA_SAMPLE_DIR), kDefaultLineFileName, {});
  RouteQuery query;
  query.origin = OriginOf(picked);
  query.destination = DestinationOf(picked);
  query.kind = trip.kind == &Form1::Option1 ? SearchKind::Shortest : SearchKind::FewestTransfers;
  query.mode = trip.mode == &Form1::Option3   ? RouteMode::Single
               : trip.mode == &Form1::Option4 ? RouteMode::StrongMultiple
                                              : RouteMode::WeakMultiple;
  query.Multiplicity = static_cast<int16_t>(trip.routeCount);
  const RouteAnswer answer =
      AnswerRoute(*program, query, {.detail = static_cast<int16_t>(trip.routeRow + 1)});
  EXPECT_EQ(answer.found.rows, found.List1->Rows());
  EXPECT_EQ(answer.found.countText, found.Label1->Caption());
  EXPECT_EQ(answer.found.statusText, found.Label2->Caption());
  ASSERT_EQ(answer.shown.size(), 1u);
  EXPECT_EQ(answer.shown[0].view.rows, detail.List1->Rows());
  EXPECT_EQ(answer.shown[0].view.summary, detail.Label2->Caption());
}

// Each trip gets a new Session, so picks, options and scroll bar start afresh. The steps keep a
// user's order: both ends, options, search, a click on a found route. Texts are compared as each
// window opens, and the command line is asked last.
TEST(RouteWalk, FromThePickersToAShownRoute) {
  // The two trailing spaces part the operator from the line in a stop row, so these names are
  // joined straight to the line name.
  const std::string kotsu = "瑞波市交通局  ";
  const std::string shiokaze = "汐風電鉄  ";
  const std::string hokushin = "北辰旅客鉄道  ";
  const Pick shiratori = {Pick::By::LinesAndStations, "瑞波市交通局  椿線", "白鳥",
                          "瑞波市交通局  椿線  白鳥"};
  // The row in the landmark list begins with a space, the caption in Form4 does not. RowWithText
  // compares whole strings, so the space must stay.
  const Pick aquarium = {Pick::By::Landmark, " 瑞波港水族館", "", "瑞波港水族館"};
  // The numbers of a summary agree with the stop rows above it: the first trip has 2 changes, 3
  // lines and 9 numbered rows. In the third trip Form6 says 11 for the clicked route but the
  // summary says 10, since the stop row before the change at the origin has no number.
  const std::vector<Trip> trips = {
      {"shortest, single route: two changes, the second to another operator",
       shiratori,
       aquarium,
       &Form1::Option1,
       &Form1::Option3,
       1,
       {"  1    9"},
       "  1 本 ",
       " 発見しました ",
       0,
       {
           " 1   " + kotsu + "椿線  白鳥",
           " 2   " + kotsu + "椿線  白鳥公園",
           " 3   " + kotsu + "椿線  桜通",
           " 4   " + kotsu + "藤線  桜通",
           " 5   " + kotsu + "藤線  花園町",
           " 6   " + shiokaze + "港町線  花園町",
           " 7   " + shiokaze + "港町線  港南",
           " 8   " + shiokaze + "港町線  港町",
           " 9   " + shiokaze + "港町線  水族館前",
           "     瑞波港水族館",
       },
       "       2    3    9  "},
      {"fewest transfers: two changes as well, on the longer ride found first",
       shiratori,
       aquarium,
       &Form1::Option2,
       &Form1::Option3,
       1,
       {"  1    14"},
       "  1 本 ",
       " 発見しました ",
       0,
       {
           " 1   " + kotsu + "椿線  白鳥",
           " 2   " + kotsu + "椿線  白鳥公園",
           " 3   " + kotsu + "椿線  桜通",
           " 4   " + kotsu + "椿線  博物館前",
           " 5   " + kotsu + "椿線  市役所前",
           " 6   " + kotsu + "楓線  市役所前",
           " 7   " + kotsu + "楓線  本町",
           " 8   " + kotsu + "楓線  八幡通",
           " 9   " + kotsu + "楓線  南瑞波",
           " 10  " + kotsu + "楓線  若宮",
           " 11  " + kotsu + "楓線  大島",
           " 12  " + kotsu + "楓線  瑞波港",
           " 13  " + shiokaze + "港町線  瑞波港",
           " 14  " + shiokaze + "港町線  水族館前",
           "     瑞波港水族館",
       },
       "       2    3    14  "},
      {"weak multiple routes: the second begins with a change at the origin",
       shiratori,
       aquarium,
       &Form1::Option1,
       &Form1::Option5,
       3,
       {"  1    9", "  2    11", "  3    12"},
       "  3 本 ",
       " 発見しました ",
       1,
       {
           "     " + kotsu + "椿線  白鳥",
           " 1   " + hokushin + "瑞波環状線  白鳥",
           " 2   " + hokushin + "瑞波環状線  新川",
           " 3   " + hokushin + "瑞波環状線  港南",
           " 4   " + hokushin + "瑞波環状線  汐入",
           " 5   " + kotsu + "藤線  汐入",
           " 6   " + kotsu + "藤線  花園町",
           " 7   " + shiokaze + "港町線  花園町",
           " 8   " + shiokaze + "港町線  港南",
           " 9   " + shiokaze + "港町線  港町",
           " 10  " + shiokaze + "港町線  水族館前",
           "     瑞波港水族館",
       },
       "       3    3    10  "},
      {"weak multiple routes, three of them, from a place-name hit",
       {Pick::By::PlaceName, "空港", "瑞波空港", "瑞波空港"},
       {Pick::By::Landmark, " 瑞波城", "", "瑞波城"},
       &Form1::Option1,
       &Form1::Option5,
       3,
       {"  1    9", "  2    10", "  3    11"},
       "  3 本 ",
       " 発見しました ",
       2,
       {
           "     瑞波空港",
           " 1   " + hokushin + "空港線  瑞波空港",
           " 2   " + hokushin + "空港線  空港北",
           " 3   " + hokushin + "空港線  潮見台",
           " 4   " + hokushin + "空港線  臨海",
           " 5   " + hokushin + "空港線  浜田",
           " 6   " + hokushin + "空港線  西瑞波",
           " 7   " + hokushin + "空港線  瑞波",
           " 8   " + hokushin + "瑞波環状線  瑞波",
           " 9   " + hokushin + "瑞波環状線  北瑞波",
           " 10  " + hokushin + "瑞波環状線  錦町",
           " 11  " + hokushin + "瑞波環状線  城北",
           "     瑞波城",
       },
       "       1    2    11  "},
  };
  for (const Trip& trip : trips) {
    SCOPED_TRACE(trip.what);
    Session session;
    // Stops here when the sample did not load, as the steps after it would then fail for that
    // reason alone.
    ASSERT_EQ(session.program->network.LineCount, 15) << "the sample network is loaded";
    Forms& forms = session.forms;
    Form1* main = session.main;
    // The first pick becomes the origin and the second the destination, so these two calls cannot
    // change places.
    ASSERT_NO_FATAL_FAILURE(session.Choose(trip.origin));
    ASSERT_NO_FATAL_FAILURE(session.Choose(trip.destination));
    ASSERT_TRUE(forms.Form4.IsLoaded());
    EXPECT_EQ(forms.Form4.Loaded()->Label1->Caption(), trip.origin.shown);
    EXPECT_EQ(forms.Form4.Loaded()->Label2->Caption(), trip.destination.shown);

    QTest::mouseClick(main->*trip.kind, Qt::LeftButton);
    QTest::mouseClick(main->*trip.mode, Qt::LeftButton);
    session.SetRouteCount(trip.routeCount);
    // Checked before the search, so that a wrong scroll step is told apart from a wrong search
    // result.
    EXPECT_EQ(main->Text1->Text(), std::to_string(trip.routeCount));
    QTest::mouseClick(main->Command3, Qt::LeftButton);
    LetEventsRun();

    ASSERT_TRUE(forms.Form6.IsLoaded());
    Form6& found = *forms.Form6.Loaded();
    EXPECT_TRUE(found.isVisible());
    EXPECT_EQ(found.List1->Rows(), trip.routes);
    EXPECT_EQ(found.Label1->Caption(), trip.count);
    EXPECT_EQ(found.Label2->Caption(), trip.status);
    EXPECT_FALSE(forms.Form2.IsLoaded() || forms.Form3.IsLoaded() || forms.Form8.IsLoaded() ||
                 forms.Form9.IsLoaded())
        << "the search closes the pickers";

    // The row check above lets the test go on, so a search that found too few routes must be
    // caught before ClickRow asks for a missing row.
    ASSERT_LT(trip.routeRow, found.List1->ListCount());
    ClickRow(found.List1, trip.routeRow);
    LetEventsRun();
    ASSERT_TRUE(forms.Form5.IsLoaded());
    Form5& detail = *forms.Form5.Loaded();
    EXPECT_TRUE(detail.isVisible());
    EXPECT_EQ(detail.Label1->Caption(), "    鉄道    路線     駅   ");
    EXPECT_EQ(detail.List1->Rows(), trip.stops);
    EXPECT_EQ(detail.Label2->Caption(), trip.summary);
    // Both windows must still be loaded here, as their rows and captions are read again.
    ExpectTheCommandLineAgrees(trip, session.program->endpoints, found, detail);
  }
}

}  // namespace
}  // namespace sorvela
