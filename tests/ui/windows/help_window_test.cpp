// Help inside the program: F1 opens the user guide in the browser (a test double here) or the
// help window, Shift+F1 and the main window's context menu open the About window, the main
// window's buttons say what they do.
#include "ui/windows/help_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/help/help_texts.h"
#include "core/program.h"
#include "core/shortcuts.h"
#include "core/version.h"
#include "support/temp_dir.h"
#include "ui/window_test_support.h"
#include "ui/windows/about_window.h"
#include "ui/windows/data_file_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/main_window.h"

namespace sorvela {
namespace {

namespace fs = std::filesystem;
using testing::LetEventsRun;
using testing::TempDir;

// Puts each label's text on a line of its own, so a test can look for a phrase without knowing
// which label holds it. A phrase split over two labels would not be found.
std::string Joined(const AboutWindow& about) {
  std::string text;
  for (const Label* line : about.Lines) {
    text += line->Caption() + "\n";
  }
  return text;
}

// The hooks that would reach outside the program are replaced: addresses meant for the browser
// land in `opened`, and `browserOpens` decides whether the browser seems to work. The guide file
// is written for every test, but the program knows of it only where a test sets `forms.userGuide`.
class Help : public ::testing::Test {
 protected:
  Help() {
    forms.endProgram = [] {};
    forms.messageBox = [](std::string_view, std::string_view) {};  // no set where it starts
    // The hook reads `browserOpens` when it is called, so a test may change it after construction.
    // An answer of false sends the program to its own help window.
    forms.openUrl = [this](const QUrl& url) {
      opened.push_back(url);
      return browserOpens;
    };
    guide = dir.WriteBytes("guide.html", "<html><body><h1>使い方</h1></body></html>");
  }

  // Presses `keys` in `window` once it is active, as a user would.
  static void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    // Qt matches a window's shortcuts only while that window is active. If it does not become
    // active, the assertion leaves this helper without sending the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, key, modifiers);
    LetEventsRun();
  }

  // Declared first so that the directory outlives the forms, which are given paths inside it.
  TempDir dir;
  fs::path guide;
  std::unique_ptr<Program> program = std::make_unique<Program>();
  Forms forms{*program};
  std::vector<QUrl> opened;
  bool browserOpens = true;
};

// The main window and the data file window each send one address, the same one.
TEST_F(Help, F1InAnyWindowOpensTheGuideInTheBrowser) {
  forms.userGuide = guide;
  Press(forms.Form1.Show(), Qt::Key_F1);
  Press(forms.Form10.Show(), Qt::Key_F1);
  ASSERT_EQ(opened.size(), 2U);
  for (const QUrl& url : opened) {
    EXPECT_EQ(url, QUrl::fromLocalFile(QString::fromStdString(guide.native())));
  }
  // Once the browser has taken the guide, no help window may open beside it.
  EXPECT_FALSE(forms.Help.IsLoaded());
}

// The browser is still tried first, hence the one recorded address; only its refusal brings up the
// window. The text looked for is the heading of the guide that the fixture wrote.
TEST_F(Help, WhereNoBrowserOpensTheGuideItShowsInAWindowOfItsOwn) {
  forms.userGuide = guide;
  browserOpens = false;
  Press(forms.Form1.Show(), Qt::Key_F1);
  ASSERT_EQ(opened.size(), 1U);
  ASSERT_TRUE(forms.Help.IsLoaded());
  EXPECT_TRUE(forms.Help.Loaded()->isVisible());
  EXPECT_TRUE(forms.Help.Loaded()->Browser->toPlainText().contains(QStringLiteral("使い方")));
}

// A code block wider than the designed window widens it, so that nothing scrolls sideways; no
// further than the screen.
TEST_F(Help, TheHelpWindowIsAsWideAsItsPageWithinTheScreen) {
  struct Page {
    const char* what;
    int codeCharacters;
  };
  for (const Page page :
       {Page{"narrow", 20}, Page{"a wide code block", 110}, Page{"wider than the screen", 400}}) {
    SCOPED_TRACE(page.what);
    forms.userGuide = dir.WriteBytes("guide.html", "<html><body><h1>使い方</h1><pre>" +
                                                       std::string(page.codeCharacters, 'x') +
                                                       "</pre></body></html>");
    browserOpens = false;
    forms.Help.Unload();
    LetEventsRun();
    Press(forms.Form1.Show(), Qt::Key_F1);
    ASSERT_TRUE(forms.Help.IsLoaded());
    HelpWindow& help = *forms.Help.Loaded();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    const QRect available = help.screen()->availableGeometry();
    EXPECT_GE(help.width(), ToPixels({0, 0, 9600, 7200}).width()) << "at least as designed";
    EXPECT_TRUE(available.contains(help.frameGeometry()));
    if (help.frameGeometry().width() < available.width()) {
      EXPECT_EQ(help.Browser->horizontalScrollBar()->maximum(), 0) << "nothing to scroll to";
    }
  }
}

// `forms.userGuide` stays unset, so the browser is not even asked.
TEST_F(Help, WithoutAnInstalledGuideTheHelpWindowListsEveryShortcut) {
  Press(forms.Form1.Show(), Qt::Key_F1);
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(forms.Help.IsLoaded());
  const QString shown = forms.Help.Loaded()->Browser->toPlainText();
  for (const CommandEntry& entry : kCommands) {
    // A command without keys has no shortcut to list.
    if (!entry.keys.empty()) {
      // `keys` is passed with its length, because a view need not end in a zero byte.
      EXPECT_TRUE(shown.contains(
          QString::fromUtf8(entry.keys.data(), static_cast<qsizetype>(entry.keys.size()))))
          << entry.keys;
    }
  }
}

// The main window's menu holds every command whose keys work there, each showing its keys, and
// the keys still do what the item does.
TEST_F(Help, TheMainWindowsMenuListsEveryCommandItsKeysGive) {
  forms.userGuide = guide;
  Form1& main = forms.Form1.Show();
  std::vector<std::pair<std::string, std::string>> items;
  for (const QAction* action : main.MenuCommands()) {
    items.emplace_back(ToUtf8(action->text()),
                       ToUtf8(action->shortcut().toString(QKeySequence::PortableText)));
  }
  EXPECT_EQ(items, (std::vector<std::pair<std::string, std::string>>{
                       {"経路検索...", "Ctrl+L"},
                       {"最近の検索...", "Ctrl+H"},
                       {"探索条件...", "Ctrl+J"},
                       {"路線図", "Ctrl+M"},
                       {"使い方", "F1"},
                       {"Sorvela について", "Shift+F1"},
                   }));
  // Every command with keys in every window, but the copy, which is each window's own.
  for (const CommandEntry& entry : kCommands) {
    if (entry.place == CommandPlace::kEveryWindow && !entry.keys.empty() &&
        entry.command != Command::kCopy) {
      EXPECT_NE(std::find_if(items.begin(), items.end(),
                             [&entry](const auto& item) { return item.second == entry.keys; }),
                items.end())
          << entry.keys;
    }
  }
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    FormSlotBase* opens;
  };
  for (const Key& key : std::vector<Key>{{Qt::Key_J, Qt::ControlModifier, &forms.Conditions},
                                         {Qt::Key_F1, Qt::ShiftModifier, &forms.About}}) {
    main.activateWindow();
    Press(main, key.key, key.modifiers);
    EXPECT_TRUE(key.opens->IsLoaded()) << "the keys are bound once, not ambiguously";
  }
}

// From prefix/bin the guide is sought in prefix/share/doc/sorvela, and an empty path means there
// is none. The bin directory itself is never created here, so the lookup has to work from the path
// alone. Paths compare by their parts, so an answer by way of "bin/.." would fail.
TEST_F(Help, TheInstalledGuideIsFoundBesideTheProgramsDirectory) {
  const fs::path programDirectory = dir.path() / "prefix" / "bin";
  EXPECT_EQ(InstalledUserGuide(programDirectory), fs::path());
  fs::create_directories(dir.path() / "prefix" / "share" / "doc" / "sorvela");
  dir.WriteBytes("prefix/share/doc/sorvela/guide.html", "<html></html>");
  EXPECT_EQ(InstalledUserGuide(programDirectory),
            dir.path() / "prefix" / "share" / "doc" / "sorvela" / "guide.html");
}

TEST_F(Help, ShiftF1AndTheMainWindowsMenuShowTheAboutWindow) {
  forms.userGuide = guide;
  // The About window is expected to join the two parts into one path.
  forms.resume.openSet = NamedSet{dir.path(), "NUVA.EKI"};
  Press(forms.Form10.Show(), Qt::Key_F1, Qt::ShiftModifier);
  ASSERT_TRUE(forms.About.IsLoaded());
  const std::string about = Joined(*forms.About.Loaded());
  EXPECT_NE(about.find("Sorvela " + std::string(kVersion)), std::string::npos) << about;
  EXPECT_NE(about.find("MIT License"), std::string::npos) << about;
  EXPECT_NE(about.find((dir.path() / "NUVA.EKI").native()), std::string::npos) << about;
  EXPECT_NE(about.find(guide.native()), std::string::npos) << about;
  // With the first About window gone, the one found loaded below can only come from the menu item.
  forms.About.Unload();
  LetEventsRun();

  // The menu names it; the About window says what is open now.
  Form1& main = forms.Form1.Show();
  // Changed after the main window is up and before the item is triggered, so the text must be made
  // when the About window opens, not earlier.
  forms.resume.openSet = NamedSet{dir.path() / "other", "kansai.eki"};
  // Other commands share the menu; this one is found by its text.
  QAction* aboutItem = nullptr;
  for (QAction* action : main.MenuCommands()) {
    if (action->text().toStdString() == "Sorvela について") {
      aboutItem = action;
    }
  }
  ASSERT_NE(aboutItem, nullptr);
  aboutItem->trigger();
  ASSERT_TRUE(forms.About.IsLoaded());
  EXPECT_TRUE(forms.About.Loaded()->isVisible());
  EXPECT_NE(Joined(*forms.About.Loaded()).find((dir.path() / "other" / "kansai.eki").native()),
            std::string::npos);
}

TEST_F(Help, TheMainWindowsButtonsSayWhatTheyDo) {
  Form1& main = forms.Form1.Show();
  for (const QPushButton* button :
       {main.Command1, main.Command2, main.Command3, main.Command4, main.Command5, main.Command6}) {
    EXPECT_FALSE(button->toolTip().isEmpty()) << button->text().toStdString();
  }
  // The tip comes from the shared constant, so the button and other users of it keep one wording.
  EXPECT_EQ(main.Command3->toolTip().toStdString(), kSearchTip);
}

}  // namespace
}  // namespace sorvela
