// The overflow message window: one window, the message of the last code reported.
#include "ui/windows/overflow_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "core/program.h"
#include "ui/window_test_support.h"
#include "ui/windows/forms.h"

namespace sorvela {
namespace {

// The windows under test belong to forms, which is built from a reference to program. Members are
// destroyed in reverse order of declaration, so program has to be declared first in order to
// outlive the windows.
class OverflowWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    forms.endProgram = [] {};
  }

  std::unique_ptr<Program> program = std::make_unique<Program>();
  Forms forms{*program};
};

TEST_F(OverflowWindow, EachCodeShowsItsMessageInAModelessWindow) {
  const std::vector<std::pair<int16_t, std::string>> cases = {
      {1, " 鉄道数ｵｰﾊﾞｰ "},      {2, " 1路線駅数ｵｰﾊﾞｰ "}, {3, " 1駅分岐数ｵｰﾊﾞｰ "},
      {4, " 乗換ﾎﾟｲﾝﾄ数ｵｰﾊﾞｰ "}, {5, " ﾗﾝﾄﾞﾏｰｸ数ｵｰﾊﾞｰ "}, {6, " 地名数ｵｰﾊﾞｰ "},
  };
  for (const auto& [code, text] : cases) {
    SCOPED_TRACE(code);
    // Without this, the window left by the previous code would satisfy the loaded and visible
    // checks below, even if the current code opened nothing.
    forms.Form7.Unload();
    ShowOverflowError(forms, code);
    ASSERT_TRUE(forms.Form7.IsLoaded());
    Form7& window = *forms.Form7.Loaded();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.windowTitle().toStdString(), "エラーメッセージ");
    EXPECT_EQ(window.Label1->Caption(), text);
  }
}

TEST_F(OverflowWindow, SeveralMessagesLeaveOneWindowWithTheLastText) {
  ShowOverflowError(forms, 1);
  Form7* first = forms.Form7.Loaded();
  ShowOverflowError(forms, 3);
  ShowOverflowError(forms, 4);
  // The pointer from the first message must still be the loaded window, so the later messages
  // wrote into it rather than replacing it.
  EXPECT_EQ(forms.Form7.Loaded(), first);
  EXPECT_EQ(first->Label1->Caption(), " 乗換ﾎﾟｲﾝﾄ数ｵｰﾊﾞｰ ");
  int shown = 0;
  // The search covers the whole application, so a second Form7 that the slot had lost track of
  // would be counted as well.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<Form7*>(window) != nullptr && window->isVisible())
      ++shown;
  }
  EXPECT_EQ(shown, 1);
}

TEST_F(OverflowWindow, CodeOutsideOneToSixShowsTheWindowWithItsPreviousText) {
  struct Case {
    std::vector<int16_t> codes;
    std::string text;
  };
  // 0 and 7 sit just outside the valid range and meet a new window, so the text stays empty. In
  // the longer lists the first code sets a text that the later ones must leave alone: 2 then 0
  // still shows the message of 2.
  const std::vector<Case> cases = {
      {{0}, ""},
      {{7}, ""},
      {{2, 0}, " 1路線駅数ｵｰﾊﾞｰ "},
      {{5, -1}, " ﾗﾝﾄﾞﾏｰｸ数ｵｰﾊﾞｰ "},
      {{6, 32767, -32768}, " 地名数ｵｰﾊﾞｰ "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes.back());
    forms.Form7.Unload();
    for (int16_t code : c.codes) {
      ShowOverflowError(forms, code);
    }
    ASSERT_TRUE(forms.Form7.IsLoaded());
    EXPECT_TRUE(forms.Form7.Loaded()->isVisible());
    EXPECT_EQ(forms.Form7->Label1->Caption(), c.text);
  }
}

TEST_F(OverflowWindow, ClosedWindowComesBackEmptyUntilTheNextMessage) {
  ShowOverflowError(forms, 1);
  forms.Form7.Loaded()->close();
  EXPECT_FALSE(forms.Form7.IsLoaded());
  // Code 0 sets no text, which exposes what the new window starts with. The message of code 1 must
  // not have survived the close.
  ShowOverflowError(forms, 0);
  EXPECT_EQ(forms.Form7->Label1->Caption(), "");
}

TEST_F(OverflowWindow, EveryMessageFitsTheLabel) {
  for (int16_t code = 1; code <= 6; ++code) {
    SCOPED_TRACE(code);
    ShowOverflowError(forms, code);
    const Label& label = *forms.Form7.Loaded()->Label1;
    // The text is measured in the label's own font against the area inside its margins, so a
    // change of font, label size or message that would clip the text fails here.
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.contentsRect().width());
    EXPECT_LE(label.fontMetrics().height(), label.contentsRect().height());
  }
}

TEST_F(OverflowWindow, HasNeitherMinimiseNorMaximiseButton) {
  Form7& window = forms.Form7.Show();
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

}  // namespace
}  // namespace sorvela
