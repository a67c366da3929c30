// The window toolkit: lifecycle of a window slot, twips, list clicks, options, scroll bar, the
// keys every window answers and the width a list's rows give their window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/program.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form_slot.h"
#include "ui/toolkit/twips.h"
#include "ui/windows/forms.h"

namespace sorvela {
namespace {

// A small window that counts its events.
class ProbeWindow : public FormWindow {
 public:
  // Builds the controls of the design and counts itself; Load is counted apart, so that tests can
  // tell a window built anew from one merely loaded again.
  ProbeWindow(Program& program, Forms& forms) : FormWindow(program, forms) {
    // Measures are in twips, 15 to a pixel: this client area is 200 by 100 pixels at (100, 100).
    // The placement test below relies on these numbers.
    Design({.caption = "probe",
            .clientArea = {1500, 1500, 3000, 1500},
            .minimiseButton = true,
            .sizable = true});
    Label1 = new Label(this, {120, 120, 1500, 252}, {}, "design");
    Command1 = new CommandButton(this, "unload", {120, 600, 972, 372});
    // onCommand1 is looked up at the click, so a test can set it after the window is built, and a
    // click without one does nothing.
    connect(Command1, &QPushButton::clicked, this, [this] {
      if (onCommand1)
        onCommand1();
    });
    ++built;
  }

  Label* Label1;
  CommandButton* Command1;
  std::function<void()> onCommand1;
  int loads = 0;
  int resizes = 0;
  // Shared by the probe windows of every slot, so a fixture that compares it has to reset it
  // first. loads and resizes belong to one window and start at 0 with it.
  static inline int built = 0;

 protected:
  void Load() override { ++loads; }
  void Resize() override { ++resizes; }
};

// Carries out the deletions that deleteLater has queued; the null receiver means those of every
// object. Tests that expect an unloaded window to be gone need this, since the slot lets go of it
// earlier than it is destroyed.
void FlushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Two slots for the same kind of window: slot is the one under test, other stands for the rest of
// the program, which ends when no shown window is left. endProgram merely counts in ends, so a
// test can go on and look at the slots afterwards.
class WindowSlot : public ::testing::Test {
 protected:
  void SetUp() override {
    ProbeWindow::built = 0;
    forms.endProgram = [this] { ++ends; };
  }
  // Unloads and deletes the windows while program and forms still stand; a window left in the
  // queue could outlive the objects it was built with. Unloading an empty slot is harmless, so
  // tests may leave the slots in either state.
  void TearDown() override {
    slot.Unload();
    other.Unload();
    FlushDeletes();
  }

  // The order of these members matters: forms is built on the program and the slots on both, and
  // destruction runs the other way round.
  std::unique_ptr<Program> program = std::make_unique<Program>();
  Forms forms{*program};
  FormSlot<ProbeWindow> slot{*program, forms};
  FormSlot<ProbeWindow> other{*program, forms};
  int ends = 0;
};

// The second Load has to hand back the window of the first, which leaves both counters at 1.
TEST_F(WindowSlot, LoadBuildsOnceAndRunsLoadOnceWithoutShowing) {
  ProbeWindow& first = slot.Load();
  ProbeWindow& again = slot.Load();
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(ProbeWindow::built, 1);
  EXPECT_EQ(first.loads, 1);
  EXPECT_FALSE(first.isVisible());
}

// Show fills an empty slot by itself. On a loaded one it brings back the same window, so the
// second call builds nothing.
TEST_F(WindowSlot, ShowLoadsAndShowsATopLevelModelessWindow) {
  ProbeWindow& window = slot.Show();
  EXPECT_TRUE(slot.IsLoaded());
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.isWindow());
  EXPECT_EQ(window.parentWidget(), nullptr);
  EXPECT_FALSE(window.isModal());
  EXPECT_EQ(window.loads, 1);
  slot.Show();
  EXPECT_EQ(ProbeWindow::built, 1);
}

// A caption changed before the unload must not come back, because the next Load builds another
// window from the design. The slot is empty as soon as Unload returns, though the old window still
// waits for its deletion.
TEST_F(WindowSlot, UnloadThenLoadRebuildsFromTheDesignAndRunsLoadAgain) {
  slot.Show().Label1->SetCaption("changed");
  // A QPointer turns null when its object is destroyed, which lets the last check tell a deleted
  // window from one merely unloaded.
  QPointer<ProbeWindow> old = slot.Loaded();
  slot.Unload();
  EXPECT_FALSE(slot.IsLoaded());
  EXPECT_EQ(slot.Loaded(), nullptr);

  ProbeWindow& fresh = slot.Load();
  // Compared before FlushDeletes, while the old window still exists: two different addresses then
  // mean two windows.
  EXPECT_NE(&fresh, old.data());
  EXPECT_EQ(ProbeWindow::built, 2);
  EXPECT_EQ(fresh.loads, 1);
  EXPECT_EQ(fresh.Label1->Caption(), "design");
  FlushDeletes();
  EXPECT_TRUE(old.isNull());
}

// Covers an Unload before the first load and one straight after another. Unload must not build a
// window in order to close it, so built stays at 1.
TEST_F(WindowSlot, UnloadingAnUnloadedWindowDoesNothing) {
  slot.Unload();
  slot.Load();
  slot.Unload();
  slot.Unload();
  EXPECT_FALSE(slot.IsLoaded());
  EXPECT_EQ(ProbeWindow::built, 1);
}

// The arrow of a slot loads its window when needed, whereas Loaded() gives null for an empty slot.
// Code can thus set a control of a window that is not open yet, and the window keeps the value.
TEST_F(WindowSlot, TouchingAControlLoadsWithoutShowing) {
  slot->Label1->SetCaption("set while unloaded");
  ASSERT_TRUE(slot.IsLoaded());
  EXPECT_FALSE(slot.Loaded()->isVisible());
  EXPECT_EQ(slot.Loaded()->loads, 1);
  EXPECT_EQ(slot->Label1->Caption(), "set while unloaded");
}

// close() takes the path of the close box. The window is unloaded and not just hidden, so the slot
// is empty at once, and the object itself goes when the events run.
TEST_F(WindowSlot, CloseBoxUnloadsAndTheNextShowRebuilds) {
  other.Show();  // keeps the program running
  QPointer<ProbeWindow> closed = &slot.Show();
  EXPECT_TRUE(closed->close());
  EXPECT_FALSE(slot.IsLoaded());
  ProbeWindow& reopened = slot.Show();
  EXPECT_NE(&reopened, closed.data());
  EXPECT_TRUE(reopened.isVisible());
  QCoreApplication::processEvents();
  EXPECT_TRUE(closed.isNull());
  EXPECT_EQ(ends, 0);
}

// The handler runs inside a signal from a button of the very window it unloads. Deleting the
// window there would pull the button away under its own signal, so the deletion has to wait until
// the click is over, while the slot already holds the new window.
TEST_F(WindowSlot, AWindowMayUnloadAndReloadItselfFromItsOwnHandler) {
  other.Show();
  ProbeWindow& window = slot.Show();
  QPointer<ProbeWindow> old = &window;
  window.onCommand1 = [this] {
    slot.Unload();
    slot.Show();
  };
  QTest::mouseClick(window.Command1, Qt::LeftButton);
  ASSERT_TRUE(slot.IsLoaded());
  EXPECT_NE(slot.Loaded(), old.data());
  QCoreApplication::processEvents();
  FlushDeletes();
  EXPECT_TRUE(old.isNull());
  EXPECT_EQ(ends, 0);
}

// The end is decided when the queued events run, not inside close(). A window that was loaded but
// not shown does not hold the program, and it is unloaded as the program ends.
TEST_F(WindowSlot, ProgramEndsWhenTheLastShownWindowGoes) {
  slot.Show();
  other.Load();  // loaded but never shown: the user cannot reach it
  slot.Loaded()->close();
  EXPECT_EQ(ends, 0) << "only once the running handler is over";
  QCoreApplication::processEvents();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(other.IsLoaded());
}

// The same rule seen from the other side, with the window unloaded from code instead of by its
// close box.
TEST_F(WindowSlot, ProgramGoesOnWhileAnotherWindowShows) {
  slot.Show();
  other.Show();
  slot.Unload();
  QCoreApplication::processEvents();
  EXPECT_EQ(ends, 0);
}

// Between the two calls no window is shown. As the decision waits for the queued events, the
// handler has time to show the next window; a check made inside Unload would end the program here.
TEST_F(WindowSlot, AHandlerThatUnloadsTheLastWindowAndShowsAnotherKeepsTheProgram) {
  ProbeWindow& window = slot.Show();
  window.onCommand1 = [this] {
    slot.Unload();
    other.Show();
  };
  QTest::mouseClick(window.Command1, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(other.IsLoaded());
}

// End does not wait for the events as the last-window check does. The second look at ends proves
// that the windows it unloaded do not set off that check and end the program twice.
TEST_F(WindowSlot, EndUnloadsEveryWindowAtOnce) {
  forms.Form1.Unload();  // registry slots are empty here; End must cope
  slot.Show();
  other.Load();
  forms.End();
  EXPECT_FALSE(slot.IsLoaded());
  EXPECT_FALSE(other.IsLoaded());
  EXPECT_EQ(ends, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(ends, 1);
}

// The size a window gets on being shown does not count, so the events of the first display are run
// before anything is changed. After that each change counts once, minimising and restoring
// included.
TEST_F(WindowSlot, ResizeIsAChangeBySizeOrStateAfterTheFirstDisplay) {
  ProbeWindow& window = slot.Show();
  QCoreApplication::processEvents();
  EXPECT_EQ(window.resizes, 0) << "first display";

  // Width and height change in one call and must give one Resize, not two.
  window.resize(window.width() + 20, window.height() + 10);
  QCoreApplication::processEvents();
  EXPECT_EQ(window.resizes, 1) << "border drag";

  window.showMinimized();
  QCoreApplication::processEvents();
  EXPECT_EQ(window.resizes, 2) << "minimise";

  window.showNormal();
  QCoreApplication::processEvents();
  EXPECT_EQ(window.resizes, 3) << "restore";
}

// The cases lie on both sides of a half: 7 / 15 is below it and gives 0, 8 / 15 is above it and
// gives 1. Likewise 252 / 15 = 16.8 gives 17, and 1056 / 15 = 70.4 gives 70.
TEST(Twips, FifteenTwipsMakeOnePixelRoundedToTheNearest) {
  struct Case {
    int twips;
    int pixels;
  };
  for (const Case& c :
       {Case{0, 0}, Case{7, 0}, Case{8, 1}, Case{15, 1}, Case{120, 8}, Case{252, 17}, Case{372, 25},
        Case{1056, 70}, Case{3372, 225}, Case{3828, 255}}) {
    EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
  }
}

// Checks the numbers of the ProbeWindow constructor after conversion: the button's 972 by 372
// twips are 64.8 by 24.8, so 65 by 25 pixels. The window is loaded but not shown, so the geometry
// is the designed one, before any display can move it.
TEST(Twips, ControlsAndClientAreasArePlacedInTwips) {
  auto program = std::make_unique<Program>();
  Forms forms(*program);
  FormSlot<ProbeWindow> slot(*program, forms);
  ProbeWindow& window = slot.Load();
  EXPECT_EQ(window.geometry(), QRect(100, 100, 200, 100));
  EXPECT_EQ(window.Label1->geometry(), QRect(8, 8, 100, 17));
  EXPECT_EQ(window.Command1->geometry(), QRect(8, 40, 65, 25));
}

// A list of three rows in a shown window, and the clicks it raises.
class ListClicks : public ::testing::Test {
 public:
  void SetUp() override {
    host.setGeometry(50, 50, 200, 200);
    // 2400 twips are 160 pixels, which keeps y = 150 inside the list for the case that clicks
    // below the last row.
    list = new ListBox(&host, {0, 0, 2400, 2400});
    for (const char* row : {"一", "二", "三"}) {
      list->AddItem(row);
    }
    // Notes the selected row at the moment of the signal, so the list must have moved its
    // selection before it raises Click.
    QObject::connect(list, &ListBox::Click, [this] { clicks.push_back(list->ListIndex()); });
    host.show();
    list->setFocus();
  }

  // In the coordinates of the viewport, so a click at this point has to be sent to the viewport
  // and not to the list.
  QPoint RowCentre(int row) { return list->visualItemRect(list->item(row)).center(); }

  QWidget host;
  ListBox* list = nullptr;
  std::vector<int> clicks;
};

// Click follows what the user does, not each change of the selection. A click on the selected row
// raises it again, while a key that moves nothing, a click below the rows and changes from code
// raise none.
TEST_F(ListClicks, UserSelectionsRaiseClickAndCodeRaisesNone) {
  struct Case {
    const char* what;
    int selectedBefore;  // set from code first, -1 for none
    std::function<void(ListClicks&)> act;
    std::vector<int> clicks;
    int selectedAfter;
  };
  const std::vector<Case> cases = {
      {"mouse on a row",
       -1,
       [](ListClicks& t) {
         QTest::mouseClick(t.list->viewport(), Qt::LeftButton, {}, t.RowCentre(1));
       },
       {1},
       1},
      {"mouse on the selected row again",
       2,
       [](ListClicks& t) {
         QTest::mouseClick(t.list->viewport(), Qt::LeftButton, {}, t.RowCentre(2));
       },
       {2},
       2},
      {"mouse below the last row",
       0,
       [](ListClicks& t) {
         QTest::mouseClick(t.list->viewport(), Qt::LeftButton, {}, QPoint(10, 150));
       },
       {},
       0},
      {"down arrow", 0, [](ListClicks& t) { QTest::keyClick(t.list, Qt::Key_Down); }, {1}, 1},
      {"up arrow on the top row",
       0,
       [](ListClicks& t) { QTest::keyClick(t.list, Qt::Key_Up); },
       {},
       0},
      {"down arrow with nothing selected, the top row current",
       -1,
       [](ListClicks& t) {
         // Makes the top row current without selecting it; NoUpdate leaves the selection alone.
         // Down must then select this top row and not step past it to row 1.
         t.list->selectionModel()->setCurrentIndex(t.list->model()->index(0, 0),
                                                   QItemSelectionModel::NoUpdate);
         QTest::keyClick(t.list, Qt::Key_Down);
       },
       {0},
       0},
      {"up arrow with nothing selected",
       -1,
       [](ListClicks& t) { QTest::keyClick(t.list, Qt::Key_Up); },
       {0},
       0},
      {"end key", 0, [](ListClicks& t) { QTest::keyClick(t.list, Qt::Key_End); }, {2}, 2},
      {"filled from code", -1, [](ListClicks& t) { t.list->AddItem("四"); }, {}, -1},
      {"cleared from code", 1, [](ListClicks& t) { t.list->Clear(); }, {}, -1},
      {"selected from code", -1, [](ListClicks& t) { t.list->setCurrentRow(2); }, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list->Clear();
    for (const char* row : {"一", "二", "三"}) {
      list->AddItem(row);
    }
    if (c.selectedBefore >= 0) {
      list->setCurrentRow(c.selectedBefore);
    }
    // Drops whatever the preparation may have raised, so that the comparison covers the action
    // alone.
    clicks.clear();
    c.act(*this);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(list->ListIndex(), c.selectedAfter);
  }
}

// Qt would outline the first row as current, as if it had been chosen.
TEST_F(ListClicks, TakingTheFocusWithNothingSelectedMakesNoRowCurrent) {
  // Sent by hand because SetUp has already given the list the focus; the list sees a focus-in by
  // Tab whether or not its window is active.
  QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(list, &focusIn);
  EXPECT_EQ(list->currentRow(), -1);
  EXPECT_TRUE(clicks.empty());
}

// The rows are chosen so that sorting would show: those beginning with a space would move to the
// top. Filling the list must select nothing either.
TEST(ListBox, KeepsRowsInTheOrderAdded) {
  QWidget host;
  ListBox list(&host, {0, 0, 1500, 1500});
  for (const char* row : {"さくら", "あさひ", " 10", " 2"}) {
    list.AddItem(row);
  }
  ASSERT_EQ(list.ListCount(), 4);
  EXPECT_EQ(list.Item(0), "さくら");
  EXPECT_EQ(list.Item(1), "あさひ");
  EXPECT_EQ(list.Item(2), " 10");
  EXPECT_EQ(list.Item(3), " 2");
  EXPECT_EQ(list.ListIndex(), -1);
}

// One old row goes and three new ones come, yet RowsChanged is raised once for the whole
// replacement. An empty set of rows is allowed and leaves the list empty.
TEST(ListBox, SetRowsReplacesEveryRowAndSaysSoOnce) {
  QWidget host;
  ListBox list(&host, {0, 0, 1500, 1500});
  list.AddItem("旧駅");
  int changes = 0;
  QObject::connect(&list, &ListBox::RowsChanged, [&] { ++changes; });
  const std::vector<std::string> rows = {"さくら", "あさひ", " 10"};
  list.SetRows(rows);
  EXPECT_EQ(list.Rows(), rows);
  EXPECT_EQ(changes, 1);
  list.SetRows({});
  EXPECT_TRUE(list.Rows().empty());
}

// Four buttons in one host window but in two frames. Choosing a2 must clear a1, its neighbour, and
// leave b1 on in the other frame; without the grouping by frame it would clear b1 too.
TEST(OptionButtons, ExcludeOneAnotherOnlyWithinTheirFrame) {
  QWidget host;
  host.setGeometry(0, 0, 300, 300);
  auto* left = new Frame(&host, {0, 0, 1500, 1500});
  auto* right = new Frame(&host, {1500, 0, 1500, 1500});
  auto* a1 = new OptionButton(left, "甲", {120, 240, 1200, 372});
  auto* a2 = new OptionButton(left, "乙", {120, 600, 1200, 372});
  auto* b1 = new OptionButton(right, "丙", {120, 240, 1200, 372});
  auto* b2 = new OptionButton(right, "丁", {120, 600, 1200, 372});
  a1->SetValue(true);
  b1->SetValue(true);
  host.show();

  QTest::mouseClick(a2, Qt::LeftButton);
  EXPECT_FALSE(a1->Value());
  EXPECT_TRUE(a2->Value());
  EXPECT_TRUE(b1->Value());
  EXPECT_FALSE(b2->Value());
}

// A scroll bar from 0 to 10 on a shown window, keeping each value its Change reports.
class VScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.setGeometry(0, 0, 100, 100);
    // The range is set before Change is connected, so nothing it may raise ends up in changes.
    bar->SetMax(10);
    bar->SetMin(0);
    QObject::connect(bar, &VScrollBar::Change, [this] { changes.push_back(bar->Value()); });
    host.show();
  }

  std::vector<int> changes;  // before the host, which deletes the bar
  QWidget host;
  VScrollBar* bar = new VScrollBar(&host, {0, 0, 375, 495});
};

TEST_F(VScrollBarTest, ArrowsStepByOneDownwardsTowardsTheMaximumAndChangeFollows) {
  // Both points lie two pixels in from an edge, on the arrows. The bar is 495 twips high, which is
  // 33 pixels, so the lower point is at y = 30 while the last pixel row is 32.
  const QPoint upArrow(bar->width() / 2, 2);
  const QPoint downArrow(bar->width() / 2, bar->height() - 3);

  QTest::mouseClick(bar, Qt::LeftButton, {}, upArrow);
  EXPECT_TRUE(changes.empty()) << "already at the minimum";
  QTest::mouseClick(bar, Qt::LeftButton, {}, downArrow);
  QTest::mouseClick(bar, Qt::LeftButton, {}, downArrow);
  QTest::mouseClick(bar, Qt::LeftButton, {}, upArrow);
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
  // Starting from 1, nine clicks reach the maximum of 10; the other three must leave the value
  // there.
  for (int i = 0; i < 12; ++i) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, downArrow);
  }
  EXPECT_EQ(bar->Value(), 10);
  EXPECT_EQ(changes.back(), 10);
}

// The fitted label must shrink as well as grow, so short, long and empty captions follow one
// another on the same label. The fixed one gets the same captions and must not move from its
// designed size.
TEST(Label, AutoSizedLabelFitsEachCaptionAndOthersKeepTheirSize) {
  QWidget host;
  auto* fitted = new Label(&host, {0, 0, 1812, 252}, {.border = true, .autoSize = true});
  auto* fixed = new Label(&host, {0, 600, 1812, 252}, {.border = true});
  const QSize design = fixed->size();
  for (const char* caption :
       {"  3 本 ", " 探索ｽﾃｯﾌﾟｵｰﾊﾞｰ ", "", "乗換記録配列ｵｰﾊﾞｰ 乗換記録配列ｵｰﾊﾞｰ"}) {
    SCOPED_TRACE(caption);
    fitted->SetCaption(caption);
    fixed->SetCaption(caption);
    EXPECT_EQ(fitted->size(), fitted->sizeHint());
    // sizeHint could be wrong in the same way as the size, so the text is measured with the font
    // as well.
    EXPECT_GE(fitted->width(), fitted->fontMetrics().horizontalAdvance(ToQString(caption)));
    EXPECT_EQ(fixed->size(), design);
    EXPECT_EQ(fitted->Caption(), caption);
  }
}

// The steps build on one another, each starting from the value the step before it left. The page
// keys move by one like the arrows, so Page Down takes 2 to 3. A key that cannot move the value,
// such as Up at 0 or Page Down at 10, must report no Change.
TEST_F(VScrollBarTest, TakesTheFocusByTabAndTheKeysMoveItAsTheArrowsDo) {
  EXPECT_TRUE(bar->focusPolicy() & Qt::TabFocus);

  struct Step {
    Qt::Key key;
    int value;
    bool changed;
  };
  const std::vector<Step> steps = {
      {Qt::Key_Up, 0, false},      {Qt::Key_Down, 1, true},       {Qt::Key_Down, 2, true},
      {Qt::Key_PageDown, 3, true}, {Qt::Key_Up, 2, true},         {Qt::Key_PageUp, 1, true},
      {Qt::Key_End, 10, true},     {Qt::Key_PageDown, 10, false}, {Qt::Key_Home, 0, true},
      {Qt::Key_PageUp, 0, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
    changes.clear();
    QTest::keyClick(bar, step.key);
    EXPECT_EQ(bar->Value(), step.value);
    EXPECT_EQ(changes, step.changed ? std::vector<int>{step.value} : std::vector<int>{});
  }
}

// The clickable option adds the keyboard way: Tab reaches the label and keys click it. A plain
// label still raises Click for the mouse but stays out of the Tab order.
TEST(Label, AClickableLabelTakesTheFocusAndSpaceOrEnterClicksIt) {
  QWidget host;
  host.setGeometry(0, 0, 200, 100);
  auto* clickable = new Label(&host, {0, 0, 1500, 252}, {.clickable = true});
  auto* plain = new Label(&host, {0, 600, 1500, 252});
  int clickableClicks = 0;
  int plainClicks = 0;
  QObject::connect(clickable, &Label::Click, [&] { ++clickableClicks; });
  QObject::connect(plain, &Label::Click, [&] { ++plainClicks; });
  host.show();
  EXPECT_TRUE(clickable->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(plain->focusPolicy(), Qt::NoFocus);

  for (Label* label : {clickable, plain}) {
    QTest::keyClick(label, Qt::Key_Space);
    QTest::keyClick(label, Qt::Key_Return);
    QTest::keyClick(label, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(label, Qt::Key_A);
    QTest::keyClick(label, Qt::Key_Space, Qt::ControlModifier);
    QTest::mouseClick(label, Qt::LeftButton);
  }
  // Space, Return, keypad Enter and the mouse make four; the letter A and Space with Ctrl held
  // must not count.
  EXPECT_EQ(clickableClicks, 4);
  EXPECT_EQ(plainClicks, 1) << "the mouse only";
}

// The end of a station text is the station: shortened, the middle goes.
TEST(Label, ACaptionTooWideIsShortenedInTheMiddleAndKeptWhole) {
  QWidget host;
  // 2412 twips are 160.8, so 161 pixels: too narrow for the first caption and wide enough for the
  // others.
  auto* label = new Label(&host, {0, 0, 2412, 252});
  struct Case {
    std::string caption;
    bool shortened;
  };
  const std::vector<Case> cases = {
      {"JR東日本  JR東海道本線(東京～熱海)  小田原", true},
      {"瑞波市交通局  椿線  白鳥", false},
      {"   鉄道名   路線名   " + std::string(20, ' '), false},  // spaces at its end show nothing
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    label->SetCaption(c.caption);
    // Shortening concerns the drawing alone. Caption and the name given to screen readers keep the
    // whole text, so code that reads a caption back gets what was set.
    EXPECT_EQ(label->Caption(), c.caption);
    EXPECT_EQ(ToUtf8(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name)),
              c.caption);
    const QString shown = ToQString(label->ShownText());
    if (!c.shortened) {
      EXPECT_EQ(label->ShownText(), c.caption);
      continue;
    }
    // 0x2026 is the ellipsis character that takes the place of the part left out.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << label->ShownText();
    EXPECT_TRUE(shown.startsWith("JR東日本"));
    EXPECT_TRUE(shown.endsWith("小田原"));
    EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
  }
}

TEST(Label, ClickComesFromTheLeftButtonReleasedOverIt) {
  QWidget host;
  host.setGeometry(0, 0, 200, 100);
  auto* label = new Label(&host, {0, 0, 1500, 252});
  int clicks = 0;
  QObject::connect(label, &Label::Click, [&] { ++clicks; });
  host.show();
  QTest::mouseClick(label, Qt::LeftButton);
  QTest::mouseClick(label, Qt::RightButton);
  EXPECT_EQ(clicks, 1);
}

// A small window with one list that widens it, filled in its Load from `rowsAtLoad`.
class ListWindow : public FormWindow {
 public:
  // 200 by 200 pixels at (200, 100). Kept as a constant because the test of the widening measures
  // against it.
  static constexpr TwipsRect kDesign = {3000, 1500, 3000, 3000};

  ListWindow(Program& program, Forms& forms) : FormWindow(program, forms) {
    Design({.caption = "list", .clientArea = kDesign});
    List1 = new ListBox(this, {240, 240, 2520, 2520});
    // Ties the width of the window to the rows of List1. The rows come later, in Load, and may
    // change while the window is open.
    WidenForRows(List1);
  }

  ListBox* List1;
  // Static, because Load runs inside the slot before a test can reach the window: the rows must be
  // set before Show. WindowKeys::SetUp sets them anew for each test, as they would otherwise carry
  // over.
  static inline std::vector<std::string> rowsAtLoad;
  static inline std::string copyText;

 protected:
  void Load() override {
    for (const std::string& row : rowsAtLoad) {
      List1->AddItem(row);
    }
  }
  // What the copy shortcut puts on the clipboard. An empty text means that there is nothing to
  // copy, and the clipboard keeps what it had.
  std::string CopyText() const override { return copyText; }
};

// A single list window, opened by ShowList. endProgram is replaced by a function that does
// nothing, since a test may close the only window shown.
class WindowKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    forms.endProgram = [] {};
    ListWindow::rowsAtLoad = {"一", "二"};
    ListWindow::copyText.clear();
  }
  void TearDown() override {
    lists.Unload();
    FlushDeletes();
  }

  // Shows the window and lets its queued work run.
  ListWindow& ShowList() {
    ListWindow& window = lists.Show();
    QCoreApplication::processEvents();
    return window;
  }

  std::unique_ptr<Program> program = std::make_unique<Program>();
  Forms forms{*program};
  FormSlot<ListWindow> lists{*program, forms};
};

TEST_F(WindowKeys, EscapeUnloadsASmallWindowAndNotOneDesignedToStay) {
  ListWindow& window = ShowList();
  // The key goes to the list, where the focus would be, so this also checks that Escape gets from
  // a control to its window.
  QTest::keyClick(window.List1, Qt::Key_Escape);
  EXPECT_FALSE(lists.IsLoaded());

  // Differs from ListWindow in the setting under test, escapeCloses. Its slot is local to this
  // test and unknown to TearDown, hence the Unload at the end.
  class MainLike : public FormWindow {
   public:
    MainLike(Program& program, Forms& forms) : FormWindow(program, forms) {
      Design({.caption = "main", .clientArea = {0, 0, 1500, 1500}, .escapeCloses = false});
    }
  };
  FormSlot<MainLike> main{*program, forms};
  QTest::keyClick(&main.Show(), Qt::Key_Escape);
  EXPECT_TRUE(main.IsLoaded());
  main.Unload();
}

// The style marks the focus only once a key has moved it; a new window marks it at once.
TEST_F(WindowKeys, AWindowJustOpenedShowsWhereTheFocusIs) {
  FormSlot<ProbeWindow> probes{*program, forms};
  ProbeWindow& window = probes.Show();
  window.activateWindow();
  QCoreApplication::processEvents();
  // Gives the focus as the activation of a window does, not as a Tab press would, which is the
  // case where the style would leave the mark out. The pictures with and without the focus must
  // therefore differ.
  window.Command1->setFocus(Qt::ActiveWindowFocusReason);
  ASSERT_TRUE(window.Command1->hasFocus());
  const QImage focused = window.Command1->grab().toImage();
  window.Command1->clearFocus();
  EXPECT_NE(focused, window.Command1->grab().toImage());
  probes.Unload();
}

// A Qt list by itself copies its current row, so a row is made current to show that the window's
// own text wins. The clipboard is filled with another text beforehand, so an old copy cannot pass
// for a new one.
TEST_F(WindowKeys, TheCopyShortcutInAListCopiesWhatTheWindowGives) {
  ListWindow::copyText = "  1    9\n  1 本 \n 発見しました \n";
  ListWindow& window = ShowList();
  window.List1->setCurrentRow(1);
  QGuiApplication::clipboard()->setText("before");
  QTest::keySequence(window.List1, QKeySequence::Copy);
  EXPECT_EQ(ToUtf8(QGuiApplication::clipboard()->text()), ListWindow::copyText)
      << "not the current row alone";

  // The text is asked for at each copy, so the open window sees the change without being loaded
  // again.
  ListWindow::copyText.clear();
  QGuiApplication::clipboard()->setText("before");
  QTest::keySequence(window.List1, QKeySequence::Copy);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before") << "nothing to copy";
}

// Selecting the row from code raises no Click, so the two entries expected at the end come from
// Return and from the Enter of the keypad.
TEST_F(WindowKeys, EnterOnTheSelectedRowClicksItAgain) {
  ListWindow& window = ShowList();
  std::vector<int> clicks;
  QObject::connect(window.List1, &ListBox::Click,
                   [&] { clicks.push_back(window.List1->ListIndex()); });
  QTest::keyClick(window.List1, Qt::Key_Return);
  EXPECT_TRUE(clicks.empty()) << "nothing selected";
  window.List1->setCurrentRow(1);
  QTest::keyClick(window.List1, Qt::Key_Return);
  QTest::keyClick(window.List1, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicks, (std::vector<int>{1, 1}));
}

// The window takes on the width its longest row needs, the list grows by the same amount, and the
// top-left corner and the height stay as designed. The right edge of the screen is the limit; past
// it the row is left to scroll.
TEST_F(WindowKeys, ListRowsWidenTheirWindowJustEnoughAndNoFurtherThanTheScreen) {
  const QRect design = ToPixels(ListWindow::kDesign);
  const std::string wide(60, 'x');   // about 360 pixels: wider than the list, narrower than the
  const std::string huge(300, 'x');  // screen; this one is wider than the screen
  ListWindow::rowsAtLoad = {"一", wide};
  ListWindow& window = lists.Show();
  // Already fitted as it is shown, before any queued work runs.
  EXPECT_GT(window.width(), design.width());
  // Views put their layout off, so it is forced before the scroll bar is read. A horizontal
  // maximum of 0 means that there is nothing to scroll to and the rows are seen whole.
  const auto rowsShowWhole = [&] {
    window.List1->doItemsLayout();
    return window.List1->horizontalScrollBar()->maximum() == 0;
  };
  EXPECT_TRUE(rowsShowWhole());
  // The list is designed 2520 twips wide, which is 168 pixels; what it has gained must equal what
  // the window has gained.
  EXPECT_EQ(window.List1->width() - ToPixels({0, 0, 2520, 0}).width(),
            window.width() - design.width())
      << "the list grows with the window";
  EXPECT_EQ(window.geometry().topLeft(), design.topLeft());
  EXPECT_EQ(window.height(), design.height());
  // Shows that the width found is the smallest that will do, and not just one that is large
  // enough.
  window.List1->resize(window.List1->width() - 1, window.List1->height());
  EXPECT_FALSE(rowsShowWhole()) << "one pixel less cuts the row";

  struct Step {
    const char* what;
    std::vector<std::string> rows;
    int width;  // 0: wider than designed, but within the screen
  };
  // QRect::right() is the last column inside the rectangle, so one more gives the edge itself.
  // Less the designed left side, that is the widest a window can be without moving.
  const int screenRight = window.screen()->availableGeometry().right() + 1;
  // The steps run on one open window, so the first also proves that it shrinks back after the wide
  // row, and an empty list must not make it narrower than designed.
  const std::vector<Step> steps = {
      {"rows that fit: the designed size", {"一", "二"}, design.width()},
      {"no rows at all", {}, design.width()},
      {"the wide row again", {wide}, 0},
      {"a row wider than the screen: up to its edge", {huge}, screenRight - design.left()},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    window.List1->Clear();
    for (const std::string& row : step.rows) {
      window.List1->AddItem(row);
    }
    QCoreApplication::processEvents();
    if (step.width != 0) {
      EXPECT_EQ(window.width(), step.width);
    } else {
      EXPECT_GT(window.width(), design.width());
      EXPECT_TRUE(rowsShowWhole());
    }
    EXPECT_EQ(window.geometry().topLeft(), design.topLeft());
  }
}

// Designed to reach past the bottom-right corner of any screen the tests run on.
class FarWindow : public FormWindow {
 public:
  FarWindow(Program& program, Forms& forms) : FormWindow(program, forms) {
    // 60000 twips are 4000 pixels, so the design asks for a window of 200 by 100 pixels at (4000,
    // 4000).
    Design({.caption = "far", .clientArea = {60000, 60000, 3000, 1500}});
  }
};

// frameGeometry includes the title bar and borders, so the whole frame must fit, while size() is
// the client area and has to stay as designed.
TEST_F(WindowSlot, AWindowOpensInsideTheScreensAvailableArea) {
  FormSlot<FarWindow> far{*program, forms};
  FarWindow& window = far.Show();
  QCoreApplication::processEvents();
  const QRect available = window.screen()->availableGeometry();
  EXPECT_EQ(window.frameGeometry().right(), available.right());
  EXPECT_EQ(window.frameGeometry().bottom(), available.bottom());
  EXPECT_EQ(window.size(), QSize(200, 100)) << "moved, not shrunk";
  // TearDown knows just slot and other, so this slot is emptied here before it goes out of scope.
  far.Unload();
  FlushDeletes();
}

TEST(KeepInside, MovesUpAndLeftAsLittleAsNeeded) {
  const QRect screen(0, 0, 960, 540);
  EXPECT_EQ(KeepInside(QRect(100, 100, 200, 100), screen), QRect(100, 100, 200, 100));
  // 374 + 174 = 548 is 8 past the bottom at 540, so the window moves up to 366; across it fits and
  // keeps its x.
  EXPECT_EQ(KeepInside(QRect(73, 374, 232, 174), screen), QRect(73, 366, 232, 174));
  // 900 + 200 = 1100 is 140 past the right side at 960, so x becomes 760.
  EXPECT_EQ(KeepInside(QRect(900, 10, 200, 100), screen), QRect(760, 10, 200, 100));
  // Larger than the screen: its top-left corner stays on it.
  EXPECT_EQ(KeepInside(QRect(50, 50, 2000, 1000), screen), QRect(0, 0, 2000, 1000));
}

// Both the keys and the text of a command may be empty: without keys it is run from the menu
// alone, without a text it stays out of the menu. That is why three commands give two menu items.
TEST_F(WindowSlot, ACommandRunsByItsKeysAndAppearsInTheContextMenuInOrder) {
  ProbeWindow& window = slot.Show();
  int first = 0;
  int second = 0;
  int keysOnly = 0;
  window.AddCommand("Ctrl+Shift+J", "first", [&] { ++first; });
  window.AddCommand("", "second", [&] { ++second; });
  window.AddCommand("Ctrl+Shift+K", "", [&] { ++keysOnly; });
  // Qt delivers shortcuts to the active window, and becoming active can take a while after Show,
  // so the keys must wait for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  QTest::keyClick(&window, Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(keysOnly, 1);

  std::vector<std::string> items;
  for (const QAction* action : window.MenuCommands()) {
    items.push_back(action->text().toStdString());
  }
  EXPECT_EQ(items, (std::vector<std::string>{"first", "second"}));
  window.MenuCommands()[1]->trigger();
  EXPECT_EQ(second, 1);
}

// The command receives the row it is run on, which need not be the selected one, and running it
// neither selects that row nor raises Click. With three rows the last is 2, so row 3 is refused,
// as is a text that no command has; refused calls run nothing.
TEST(ListBox, ARowCommandGetsTheRowItRunsOnAndIsNoClick) {
  QWidget parent;
  ListBox list(&parent, {0, 0, 3000, 1500});
  list.SetRows({"a", "b", "c"});
  int clicks = 0;
  QObject::connect(&list, &ListBox::Click, [&] { ++clicks; });
  std::vector<int> rows;
  list.AddRowCommand("経由地に指定", [&](int row) { rows.push_back(row); });

  EXPECT_EQ(list.RowCommandTexts(), (std::vector<std::string>{"経由地に指定"}));
  EXPECT_TRUE(list.RunRowCommand("経由地に指定", 2));
  EXPECT_FALSE(list.RunRowCommand("経由地に指定", 3));
  EXPECT_FALSE(list.RunRowCommand("この駅を通らない", 0));
  EXPECT_EQ(rows, (std::vector<int>{2}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(list.ListIndex(), -1);
}

// MsgBox does not return until it is answered, so the look at the box is queued before the call
// and runs inside the box's own event loop. What it sees is copied into the locals, because the
// box can no longer be read once MsgBox has returned.
TEST(MsgBox, ShowsPromptTitleWarningAndOneOkButtonThenReturns) {
  QString title;
  QString prompt;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  qsizetype buttons = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    prompt = box->text();
    icon = box->icon();
    buttons = box->buttons().size();
    // Lets MsgBox return; without this click the test would wait here for good.
    box->button(QMessageBox::Ok)->click();
  });
  MsgBox("ﾄﾞﾗｲﾌﾞが用意されていません", "エラー");
  EXPECT_EQ(title.toStdString(), "エラー");
  EXPECT_EQ(prompt.toStdString(), "ﾄﾞﾗｲﾌﾞが用意されていません");
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(buttons, 1);
}

// Qt's own dialogs and buttons speak the interface's language, whatever the user's locale.
TEST(QtTranslations, TheStandardDialogsSpeakJapanese) {
  ASSERT_TRUE(LoadQtTranslations(*qApp)) << "Qt's translations (qt6-translations-l10n)";
  struct Text {
    const char* context;
    const char* english;
    std::string japanese;
  };
  const std::vector<Text> texts = {
      {"QFileDialog", "Save As", "名前を付けて保存"},
      {"QFileDialog", "&Save", "保存(&S)"},
      {"QPlatformTheme", "Cancel", "キャンセル"},
      {"QLineEdit", "&Copy", "コピー(&C)"},
  };
  for (const Text& text : texts) {
    SCOPED_TRACE(text.english);
    EXPECT_EQ(ToUtf8(QCoreApplication::translate(text.context, text.english)), text.japanese);
  }
  QDialogButtonBox buttons(QDialogButtonBox::Cancel);
  EXPECT_EQ(ToUtf8(buttons.button(QDialogButtonBox::Cancel)->text()), "キャンセル");
}

}  // namespace
}  // namespace sorvela
