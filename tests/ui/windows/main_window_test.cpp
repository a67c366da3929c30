// The main window as the user meets it: start-up, the route count, the options, resizing and
// the exit command.
#include "ui/windows/main_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/network/data_loading.h"
#include "core/program.h"
#include "support/temp_dir.h"
#include "ui/window_test_support.h"
#include "ui/windows/forms.h"
#include "ui/windows/overflow_window.h"

namespace sorvela {
namespace {

using testing::LetEventsRun;
using testing::StandInWindow;

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current directory belongs to the whole process, so it is kept here and put back after
    // each test.
    previousDirectory = std::filesystem::current_path();
    std::filesystem::current_path(dataDirectory.path());
    forms.endProgram = [this] { ++ends; };
    // Kept before the hook is replaced on the next line, for the test that wants the real load.
    realStartupLoad = forms.startupLoad;
    forms.startupLoad = [this](Network& network, const std::filesystem::path& directory,
                               std::string_view, const OverflowReporter& report) {
      loadDirectories.push_back(directory);
      // Calling an empty std::function throws, and most tests leave this one unset.
      if (duringLoad)
        duringLoad(network, report);
      return LoadOutcome{};
    };
  }

  // Runs before the members are destroyed, so the process has left the temporary directory by the
  // time that object goes.
  void TearDown() override { std::filesystem::current_path(previousDirectory); }

  // Shows the window and lets the pending events run, so the load and the first display are both
  // over on return. The reference holds only until Form1 is unloaded.
  Form1& Start() {
    Form1& window = forms.Form1.Show();
    LetEventsRun();
    return window;
  }

  // Form2..Form10, in that order.
  std::vector<FormSlotBase*> SmallWindows() {
    // The order matters: the resize test derives the form number from the index and leaves out the
    // last entry, Form10.
    return {&forms.Form2, &forms.Form3, &forms.Form4, &forms.Form5, &forms.Form6,
            &forms.Form7, &forms.Form8, &forms.Form9, &forms.Form10};
  }

  void OpenSmallWindows() {
    for (FormSlotBase* slot : SmallWindows()) {
      slot->AdoptStandIn(new StandInWindow(*program, forms));
      slot->Window()->show();
    }
  }

  testing::TempDir dataDirectory;
  std::filesystem::path previousDirectory;
  std::unique_ptr<Program> program = std::make_unique<Program>();
  Forms forms{*program};
  int ends = 0;
  // Takes its type from the member it saves, so the two cannot drift apart.
  decltype(Forms::startupLoad) realStartupLoad;
  std::vector<std::filesystem::path> loadDirectories;
  std::function<void(Network&, const OverflowReporter&)> duringLoad;
};

TEST_F(MainWindow, LoadMakesItsSettingsAndLoadsFromTheCurrentDirectory) {
  program->query.Multiplicity = 7;
  program->endpoints.PickState = 2;
  Form1& window = Start();

  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle().toStdString(), "Sorvela");
  EXPECT_EQ(program->query.Multiplicity, 1);
  EXPECT_EQ(window.Text1->Text(), "1");
  EXPECT_EQ(window.VScroll1->minimum(), 0);
  EXPECT_EQ(window.VScroll1->maximum(), 10);
  EXPECT_EQ(window.VScroll1->Value(), 0);
  EXPECT_EQ(program->endpoints.PickState, 0);
  EXPECT_TRUE(window.Option1->Value());
  EXPECT_FALSE(window.Option2->Value());
  EXPECT_TRUE(window.Option3->Value());
  EXPECT_FALSE(window.Option4->Value());
  EXPECT_FALSE(window.Option5->Value());

  ASSERT_EQ(loadDirectories.size(), 1u);
  EXPECT_TRUE(std::filesystem::equivalent(loadDirectories[0], dataDirectory.path()));
}

TEST_F(MainWindow, MissingLineFileIsToldAndTheWindowOpensWithAnEmptyNetwork) {
  // Has to come before Start(), which calls the hook.
  forms.startupLoad = realStartupLoad;  // the real load, in an empty directory
  std::vector<std::string> said;
  forms.messageBox = [&](std::string_view prompt, std::string_view) { said.emplace_back(prompt); };
  Form1& window = Start();
  EXPECT_TRUE(window.isVisible());
  // Exactly one message, naming the file by its full path in the current directory.
  EXPECT_EQ(said, std::vector<std::string>{(std::filesystem::current_path() / "NUVA.EKI").string() +
                                           " が見つかりません。"});
  EXPECT_EQ(program->network.LineCount, 0);
  EXPECT_EQ(program->network.XferPointCount, 0);
  EXPECT_EQ(program->network.LandmarkCount, 0);
}

TEST_F(MainWindow, OverflowDuringStartUpLeavesOneMessageWindowWithTheLastText) {
  // Noting the window after each report shows that the second report reuses the first one's window
  // and only changes its text.
  std::vector<Form7*> windowAfterEachReport;
  duringLoad = [&](Network&, const OverflowReporter& report) {
    report(kTooManyLines);
    windowAfterEachReport.push_back(forms.Form7.Loaded());
    report(kTooManyBranches);
    windowAfterEachReport.push_back(forms.Form7.Loaded());
  };
  // Form7 opens during the load, before the main window is first displayed. A first display
  // treated as a resize would close it again.
  Start();

  ASSERT_TRUE(forms.Form7.IsLoaded()) << "the first display is no resize";
  EXPECT_TRUE(forms.Form7.Loaded()->isVisible());
  EXPECT_EQ(forms.Form7->Label1->Caption(), " 1駅分岐数ｵｰﾊﾞｰ ");
  ASSERT_EQ(windowAfterEachReport.size(), 2u);
  EXPECT_EQ(windowAfterEachReport[0], windowAfterEachReport[1]);
  EXPECT_EQ(windowAfterEachReport[1], forms.Form7.Loaded());
}

TEST_F(MainWindow, FirstDisplayClosesNothing) {
  // Opened before the main window, so they are there when its first size arrives.
  OpenSmallWindows();
  Start();
  for (FormSlotBase* slot : SmallWindows()) {
    EXPECT_TRUE(slot->IsLoaded());
  }
}

// The cases run in order on one window, each from the state the last one left: "restore" needs the
// window minimised, and "drag back" takes off the 30 by 15 that "border drag" added.
TEST_F(MainWindow, ResizeByTheUserClosesFormsTwoToNineAndLeavesTheDataFileWindow) {
  struct Case {
    const char* what;
    std::function<void(Form1&)> act;
  };
  const std::vector<Case> cases = {
      {"border drag", [](Form1& w) { w.resize(w.width() + 30, w.height() + 15); }},
      {"minimise", [](Form1& w) { w.showMinimized(); }},
      {"restore", [](Form1& w) { w.showNormal(); }},
      {"drag back", [](Form1& w) { w.resize(w.width() - 30, w.height() - 15); }},
  };
  Form1& window = Start();
  // Set after Start(), because loading the main window puts PickState back to 0.
  program->endpoints.PickState = 2;
  program->endpoints.OriginLine[1] = 3;
  program->endpoints.DestStation[1] = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Opened anew in each round, since the round before has closed Form2 to Form9.
    OpenSmallWindows();
    c.act(window);
    LetEventsRun();
    const std::vector<FormSlotBase*> small = SmallWindows();
    // Stops one short of the end: index 0 is Form2, index 7 is Form9, and index 8, Form10, is
    // checked separately below.
    for (std::size_t i = 0; i + 1 < small.size(); ++i) {
      EXPECT_FALSE(small[i]->IsLoaded()) << "Form" << i + 2;
    }
    EXPECT_TRUE(forms.Form10.IsLoaded());
    EXPECT_TRUE(forms.Form1.IsLoaded());
  }
  // Closing the pickers leaves the choices already made as they were.
  EXPECT_EQ(program->endpoints.PickState, 2);
  EXPECT_EQ(program->endpoints.OriginLine[1], 3);
  EXPECT_EQ(program->endpoints.DestStation[1], 4);
  EXPECT_EQ(ends, 0);
}

TEST_F(MainWindow, ScrollBarSetsTheRouteCountAndTypingChangesNothing) {
  struct Step {
    const char* what;
    std::function<void(Form1&)> act;
    int16_t multiplicity;
    std::string text;
  };
  const std::vector<Step> steps = {
      {"up at the start: already at 0", [](Form1& w) { testing::ClickUpArrow(w.VScroll1); }, 1,
       "1"},
      {"first step down sets 1", [](Form1& w) { testing::ClickDownArrow(w.VScroll1); }, 1, "1"},
      {"second step down", [](Form1& w) { testing::ClickDownArrow(w.VScroll1); }, 2, "2"},
      {"typing in the text box",
       [](Form1& w) {
         w.Text1->selectAll();
         QTest::keyClicks(w.Text1, "7");
       },
       2, "2"},
      {"next step", [](Form1& w) { testing::ClickUpArrow(w.VScroll1); }, 1, "1"},
      {"down to 0 is not possible past the top",
       [](Form1& w) {
         testing::ClickUpArrow(w.VScroll1);
         testing::ClickUpArrow(w.VScroll1);
       },
       0, "0"},
      {"all the way down stops at 10",
       [](Form1& w) {
         for (int i = 0; i < 12; ++i)
           testing::ClickDownArrow(w.VScroll1);
       },
       10, "10"},
  };
  Form1& window = Start();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(window);
    EXPECT_EQ(program->query.Multiplicity, step.multiplicity);
    EXPECT_EQ(window.Text1->Text(), step.text);
  }
}

// Whatever the keys do to the box, what it shows is the count the search uses, and the bar
// tells a reader the same count.
TEST_F(MainWindow, TheCountBoxAndTheBarNeverDisagree) {
  struct Typed {
    const char* what;
    std::function<void(Form1&)> keys;
    int16_t count;
  };
  const auto inBox = [](std::function<void(TextBox*)> keys) {
    return [keys](Form1& w) {
      w.Text1->setFocus();
      keys(w.Text1);
    };
  };
  const std::vector<Typed> typed = {
      {"a digit over the whole text", inBox([](TextBox* box) {
         box->selectAll();
         QTest::keyClicks(box, "3");
       }),
       1},
      {"digits after the text", inBox([](TextBox* box) {
         box->end(false);
         QTest::keyClicks(box, "05");
       }),
       1},
      {"backspace and delete", inBox([](TextBox* box) {
         QTest::keyClick(box, Qt::Key_Backspace);
         QTest::keyClick(box, Qt::Key_Home);
         QTest::keyClick(box, Qt::Key_Delete);
       }),
       1},
      {"letters and a sign", inBox([](TextBox* box) { QTest::keyClicks(box, "-x "); }), 1},
      {"a paste", inBox([](TextBox* box) {
         QGuiApplication::clipboard()->setText("9");
         box->selectAll();
         QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
       }),
       1},
      {"cut", inBox([](TextBox* box) {
         box->selectAll();
         QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
       }),
       1},
      {"the bar's down key, twice",
       [](Form1& w) {
         w.VScroll1->setFocus();
         QTest::keyClick(w.VScroll1, Qt::Key_Down);
         QTest::keyClick(w.VScroll1, Qt::Key_Down);
       },
       2},
      {"typing again after the bar moved", inBox([](TextBox* box) {
         box->selectAll();
         QTest::keyClicks(box, "8");
       }),
       2},
      {"the bar's End key", [](Form1& w) { QTest::keyClick(w.VScroll1, Qt::Key_End); }, 10},
  };
  Form1& window = Start();
  const auto description = [&window] {
    return ToUtf8(
        QAccessible::queryAccessibleInterface(window.VScroll1)->text(QAccessible::Description));
  };
  EXPECT_EQ(window.VScroll1->Value(), 0) << "the bar stands at 0 after the start";
  EXPECT_EQ(description(), "1");
  EXPECT_TRUE(window.Text1->isReadOnly());
  EXPECT_TRUE(window.Text1->focusPolicy() & Qt::TabFocus) << "still reached and read";
  for (const Typed& keys : typed) {
    SCOPED_TRACE(keys.what);
    keys.keys(window);
    EXPECT_EQ(program->query.Multiplicity, keys.count);
    EXPECT_EQ(window.Text1->Text(), std::to_string(keys.count));
    EXPECT_EQ(description(), std::to_string(keys.count));
  }
  for (QWidget* named :
       {static_cast<QWidget*>(window.Text1), static_cast<QWidget*>(window.VScroll1)}) {
    EXPECT_EQ(ToUtf8(QAccessible::queryAccessibleInterface(named)->text(QAccessible::Name)),
              "経路数");
  }
}

TEST_F(MainWindow, OptionsExcludeOneAnotherInTheirGroupAndChangeNothingElse) {
  Form1& window = Start();
  QTest::mouseClick(window.Option2, Qt::LeftButton);
  QTest::mouseClick(window.Option5, Qt::LeftButton);
  EXPECT_FALSE(window.Option1->Value());
  EXPECT_TRUE(window.Option2->Value());
  EXPECT_FALSE(window.Option3->Value());
  EXPECT_FALSE(window.Option4->Value());
  EXPECT_TRUE(window.Option5->Value());
  QTest::mouseClick(window.Option4, Qt::LeftButton);
  EXPECT_TRUE(window.Option2->Value()) << "the other group keeps its choice";
  EXPECT_TRUE(window.Option4->Value());
  EXPECT_FALSE(window.Option5->Value());
  EXPECT_EQ(program->query.Multiplicity, 1);
  EXPECT_EQ(program->endpoints.PickState, 0);
}

// Tab goes down the buttons as they stand (ﾌｧｲﾙ above 終了), then enters a group of option
// buttons at its selected button, as on the classic desktop; the arrow keys move within the group.
TEST_F(MainWindow, TabKeyFollowsTheButtonsTopToBottom) {
  Form1& window = Start();
  // The application has a focus widget only while one of its windows is active, and the whole test
  // reads the focus from there.
  QApplication::setActiveWindow(&window);
  // Collects the widgets that Tab reaches, starting at Command1 and stopping when the focus is
  // back there.
  const auto tabRound = [&] {
    window.Command1->setFocus();
    std::vector<QWidget*> visited = {QApplication::focusWidget()};
    // The expected round has ten widgets, so the tenth Tab closes it. The limit of 13 lets a round
    // that never returns fail in the comparison instead of running forever.
    for (int i = 0; i < 13; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      if (QApplication::focusWidget() == window.Command1)
        break;
      visited.push_back(QApplication::focusWidget());
    }
    return visited;
  };
  EXPECT_EQ(tabRound(),
            (std::vector<QWidget*>{window.Command1, window.Command2, window.Command3,
                                   window.Command4, window.Command6, window.Command5,
                                   window.Option1, window.Option3, window.Text1, window.VScroll1}));
  // Choosing other options moves the tab stops: Option2 now stands for its group in place of
  // Option1, and Option5 in place of Option3.
  window.Option2->SetValue(true);
  window.Option5->SetValue(true);
  EXPECT_EQ(tabRound(),
            (std::vector<QWidget*>{window.Command1, window.Command2, window.Command3,
                                   window.Command4, window.Command6, window.Command5,
                                   window.Option2, window.Option5, window.Text1, window.VScroll1}));

  window.Option3->SetValue(true);
  window.Option3->setFocus();
  // The arrow key moves the selection along with the focus, so Option4 is chosen without a click.
  QTest::keyClick(window.Option3, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), window.Option4);
  EXPECT_TRUE(window.Option4->Value());
}

TEST_F(MainWindow, EachControlShowsItsCaption) {
  Form1& window = Start();
  struct Case {
    QWidget* control;
    std::string caption;
  };
  const std::vector<Case> cases = {
      {window.Command1, "路線・駅"}, {window.Command2, "ﾗﾝﾄﾞﾏｰｸ"}, {window.Command3, "探索"},
      {window.Command4, "地名検索"}, {window.Command6, "ﾌｧｲﾙ"},    {window.Command5, "終了"},
      {window.Text1, "1"},           {window.Frame1, ""},          {window.Option1, "最短路"},
      {window.Option2, "最少乗換"},  {window.Frame2, ""},          {window.Option3, "単一路"},
      {window.Option4, "複数路強"},  {window.Option5, "複数路弱"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    std::string shown;
    // Buttons, text boxes and frames each give their text by a different call. The cast yields
    // null for a control of another kind, so only the matching branch fills `shown`.
    if (auto* button = qobject_cast<QAbstractButton*>(c.control))
      shown = ToUtf8(button->text());
    if (auto* text = qobject_cast<TextBox*>(c.control))
      shown = text->Text();
    if (auto* frame = qobject_cast<Frame*>(c.control))
      shown = frame->Caption();
    EXPECT_EQ(shown, c.caption);
  }
  // The window can be minimised but not maximised.
  EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainWindow, ExitCommandClosesEveryWindowAndEndsTheProgram) {
  Form1& window = Start();
  OpenSmallWindows();
  QTest::mouseClick(window.Command5, Qt::LeftButton);
  // The windows have to be gone as soon as the click returns, before any further events run.
  EXPECT_FALSE(forms.Form1.IsLoaded());
  for (FormSlotBase* slot : SmallWindows()) {
    // This includes Form10, which a resize would have spared.
    EXPECT_FALSE(slot->IsLoaded());
  }
  LetEventsRun();
  // Ten windows close, yet the program is told to end just once.
  EXPECT_EQ(ends, 1);
}

TEST_F(MainWindow, CloseBoxUnloadsOnlyTheMainWindowAndTheLastWindowEndsTheProgram) {
  // An overflow during the load opens Form7, which gives the test a second window that outlives
  // the main one.
  duringLoad = [](Network&, const OverflowReporter& report) { report(kTooManyLandmarks); };
  Form1& window = Start();
  // Closing unloads Form1, so `window` must not be used after this line.
  window.close();
  LetEventsRun();
  EXPECT_FALSE(forms.Form1.IsLoaded());
  EXPECT_TRUE(forms.Form7.IsLoaded());
  EXPECT_EQ(ends, 0) << "the message window is still open";

  // With the main window already gone this is the last window, and only its closing ends the
  // program.
  forms.Form7.Loaded()->close();
  LetEventsRun();
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace sorvela
