// The route detail window: a selection in the found-routes list fills Form5 and replaces it.
#include "ui/windows/route_detail_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/display/route_fixture.h"
#include "core/program.h"
#include "ui/picker_test_support.h"
#include "ui/window_test_support.h"
#include "ui/windows/forms.h"

namespace sorvela {
namespace {

using testing::LetEventsRun;
using testing::MakeSearch;
using testing::SampleNetwork;
using testing::StandInWindow;

// The sample network after a search that found two routes from あさひ: one to もみじ by the
// ring line, one to みなと by the harbour line.
class RouteDetailWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    forms.endProgram = [] {};
    program->network = *SampleNetwork();
    // Each inner list is a route, and each pair in it a line and a station number. A change of
    // lines takes two entries for the same station: さくら is {1, 3} and then {2, 1} in the first
    // route, みどり is {1, 2} and then {3, 1} in the second.
    program->search = *MakeSearch({
        {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}},
        {{1, 1}, {1, 2}, {3, 1}, {3, 2}},
    });
  }
  void TearDown() override {
    forms.Form5.Unload();
    // Qt delays deletions requested with deleteLater until an event loop handles them. Sending
    // those events here destroys the window while program and forms still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::unique_ptr<Program> program = std::make_unique<Program>();
  Forms forms{*program};
};

// The rows expected for the first route. さくら appears at 3 and 4, once for each line, because the
// route changes there.
const std::vector<std::string> kRingRoute = {
    " 1   こもれび交通  本線  あさひ",   " 2   こもれび交通  本線  みどり",
    " 3   こもれび交通  本線  さくら",   " 4   こもれび交通  環状線  さくら",
    " 5   こもれび交通  環状線  もみじ",
};

TEST_F(RouteDetailWindow, SelectingARowFillsForm5) {
  ShowRouteDetail(*program, forms, 0);

  Form5* form5 = forms.Form5.Loaded();
  ASSERT_NE(form5, nullptr);
  EXPECT_TRUE(form5->isVisible());
  EXPECT_EQ(form5->windowTitle().toStdString(), "結果");
  EXPECT_EQ(form5->Label1->Caption(), "    鉄道    路線     駅   ");
  EXPECT_EQ(form5->List1->Rows(), kRingRoute);
  // The first number is the selected row plus one and the last is the number of numbered rows in
  // the list, here 5. The second route gives 2 and 4 in those places.
  EXPECT_EQ(form5->Label2->Caption(), "       1    2    5  ");
}

TEST_F(RouteDetailWindow, Form5HasItsColours) {
  ShowRouteDetail(*program, forms, 0);
  Form5& window = *forms.Form5.Loaded();
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window.palette().color(QPalette::Window), ToQColor(kLightGrey));
  EXPECT_EQ(window.Label1->palette().color(QPalette::Window), ToQColor({192, 255, 192}));
  EXPECT_EQ(window.Label2->palette().color(QPalette::Window), ToQColor({192, 255, 255}));
  EXPECT_EQ(window.List1->palette().color(QPalette::Base), ToQColor(kWhite));
  EXPECT_EQ(window.List1->palette().color(QPalette::Text), ToQColor(kBlack));
}

// The line and station pickers close; the other small windows stay as they were.
TEST_F(RouteDetailWindow, ASelectionClosesOnlyTheLineAndStationPickers) {
  struct Slot {
    const char* name;
    // The slots hold different window types, so the table refers to them through their common
    // base.
    FormSlotBase* slot;
    bool staysLoaded;
  };
  const std::vector<Slot> pickers = {
      {"Form2", &forms.Form2, false}, {"Form3", &forms.Form3, false}, {"Form4", &forms.Form4, true},
      {"Form7", &forms.Form7, true},  {"Form8", &forms.Form8, true},  {"Form9", &forms.Form9, true},
  };
  for (const Slot& s : pickers) {
    s.slot->AdoptStandIn(new StandInWindow(*program, forms));
  }

  ShowRouteDetail(*program, forms, 0);
  LetEventsRun();

  for (const Slot& s : pickers) {
    EXPECT_EQ(s.slot->IsLoaded(), s.staysLoaded) << s.name;
  }
  EXPECT_TRUE(forms.Form5.IsLoaded());
}

TEST_F(RouteDetailWindow, SelectingAnotherRowReplacesEverything) {
  program->endpoints.DestLandmark = 1;  // みなと公園
  ShowRouteDetail(*program, forms, 0);
  // A QPointer turns null if its window is destroyed, so the comparison below can't succeed by
  // matching the address of a dead window.
  QPointer<Form5> shown = forms.Form5.Loaded();
  // A row is selected on purpose: the index of -1 expected later then proves that refilling the
  // list clears the selection.
  shown->List1->setCurrentRow(2);

  ShowRouteDetail(*program, forms, 1);

  ASSERT_EQ(forms.Form5.Loaded(), shown.data()) << "the open window is reused";
  // The destination landmark adds a last row without a number. It isn't counted in Label2, which
  // still ends in 4 although the list has five rows.
  const std::vector<std::string> rows = {
      " 1   こもれび交通  本線  あさひ",
      " 2   こもれび交通  本線  みどり",
      " 3   そよかぜ電鉄  港線  みどり",
      " 4   そよかぜ電鉄  港線  みなと",
      "     みなと公園",
  };
  EXPECT_EQ(shown->List1->Rows(), rows);
  EXPECT_EQ(shown->List1->ListIndex(), -1);
  EXPECT_EQ(shown->Label2->Caption(), "       2    2    4  ");
}

TEST_F(RouteDetailWindow, AClosedForm5ComesBackFromItsDesign) {
  // The second route goes first so that text carried over from the closed window would differ from
  // what the first route should show.
  ShowRouteDetail(*program, forms, 1);
  QPointer<Form5> closed = forms.Form5.Loaded();
  closed->close();
  ASSERT_FALSE(forms.Form5.IsLoaded());

  ShowRouteDetail(*program, forms, 0);

  Form5* reopened = forms.Form5.Loaded();
  ASSERT_NE(reopened, nullptr);
  // Closing empties the slot at once, while the old window may still await deletion. If it is
  // already gone the pointer is null, and the comparison holds in either case.
  EXPECT_NE(reopened, closed.data());
  EXPECT_TRUE(reopened->isVisible());
  EXPECT_EQ(reopened->List1->Rows(), kRingRoute);
  EXPECT_EQ(reopened->Label2->Caption(), "       1    2    5  ");
}

TEST_F(RouteDetailWindow, ARowWithoutARouteOpensNothing) {
  // Two routes were found, so rows 0 and 1 are valid and 2 is the first row past the end.
  ShowRouteDetail(*program, forms, 2);
  EXPECT_FALSE(forms.Form5.IsLoaded());
}

// The found-routes list hands its selected row over when the user clicks it.
TEST_F(RouteDetailWindow, AClickedRowOfAFoundRoutesListIsTheRouteShown) {
  ListBox list(nullptr, {0, 0, 3000, 1500});
  list.AddItem(" 5");
  list.AddItem(" 4");
  // The row index alone chooses the route; the text of the items plays no part. The connection
  // ends when the local list is destroyed, so the captured reference to it can't outlive it.
  QObject::connect(&list, &ListBox::Click,
                   [&] { ShowRouteDetail(*program, forms, list.ListIndex()); });
  list.show();

  // Item views receive mouse events on their viewport, and visualItemRect gives positions in the
  // viewport's coordinates. Clicking elsewhere on the list widget would not select the item. Row 1
  // is clicked first, so the second route must appear.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualItemRect(list.item(1)).center());
  ASSERT_TRUE(forms.Form5.IsLoaded());
  EXPECT_EQ(forms.Form5.Loaded()->Label2->Caption(), "       2    2    4  ");

  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualItemRect(list.item(0)).center());
  // Going back to row 0 has to replace the four rows of the second route with the five of the
  // first.
  EXPECT_EQ(forms.Form5.Loaded()->List1->Rows(), kRingRoute);
}

}  // namespace
}  // namespace sorvela
