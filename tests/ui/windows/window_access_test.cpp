// The windows as a keyboard or screen-reader user meets them, on a network with names as long as
// real ones: focus, names for assistive technology, long captions and rows kept readable.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/help/help_texts.h"
#include "core/pickers/pickers_fixture.h"
#include "core/program.h"
#include "ui/picker_test_support.h"
#include "ui/window_test_support.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/found_routes_window.h"
#include "ui/windows/landmark_picker_window.h"
#include "ui/windows/line_picker_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/overflow_window.h"
#include "ui/windows/place_search_window.h"
#include "ui/windows/route_detail_window.h"
#include "ui/windows/station_picker_window.h"

namespace sorvela {
namespace {

using testing::AddLandmark;
using testing::AddLine;
using testing::ClickRow;
using testing::LetEventsRun;

const std::string kTokaido = "JR東日本  JR東海道本線(東京～熱海)";
const std::string kOdawara = kTokaido + "  小田原";

class WindowAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    forms.endProgram = [] {};
    forms.startupLoad = [](Network&, const std::filesystem::path&, std::string_view,
                           const OverflowReporter&) { return LoadOutcome{}; };
    Network& network = program->network;
    AddLine(network, "JR東日本", "JR東海道本線(東京～熱海)",
            {"東京", "新橋",   "品川",   "川崎",   "横浜", "戸塚",   "大船",
             "藤沢", "辻堂",   "茅ヶ崎", "平塚",   "大磯", "二宮",   "国府津",
             "鴨宮", "小田原", "早川",   "根府川", "真鶴", "湯河原", "熱海"});
    AddLine(network, "小田急電鉄", "小田急小田原線(新宿～小田原)",
            {"新宿", "代々木上原", "下北沢", "登戸", "町田", "相模大野", "本厚木", "秦野", "新松田",
             "小田原"});
    AddLandmark(network, "小田原城址公園", {{1, 16}, {2, 10}});
    main = &forms.Form1.Show();
    LetEventsRun();
  }
  void TearDown() override { LetEventsRun(); }

  // Origin 小田原 and destination 東京, both from the line and station pickers.
  void PickOdawaraToTokyo() {
    QTest::mouseClick(main->Command1, Qt::LeftButton);
    ClickRow(forms.Form2.Loaded()->List1, 0);
    ClickRow(forms.Form3.Loaded()->List1, 15);
    QTest::mouseClick(main->Command1, Qt::LeftButton);
    ClickRow(forms.Form3.Loaded()->List1, 0);
    LetEventsRun();
  }

  Form5& SearchAndShowRoute1() {
    QTest::mouseClick(main->Command3, Qt::LeftButton);
    LetEventsRun();
    ClickRow(forms.Form6.Loaded()->List1, 0);
    LetEventsRun();
    return *forms.Form5.Loaded();
  }

  std::unique_ptr<Program> program = std::make_unique<Program>();
  Forms forms{*program};
  Form1* main = nullptr;
};

// Every row whole in the list as it stands: nothing to scroll sideways to, nothing cut.
void ExpectRowsWhole(ListBox& list) {
  list.doItemsLayout();
  EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
  for (int row = 0; row < list.ListCount(); ++row) {
    const QRect place = list.visualItemRect(list.item(row));
    EXPECT_LE(list.fontMetrics().horizontalAdvance(list.item(row)->text()), place.width())
        << list.Item(row);
    EXPECT_LE(place.right(), list.viewport()->width()) << list.Item(row);
  }
}

// Wider than designed, at the designed place, within the screen.
void ExpectWidened(const QWidget& window, TwipsRect design) {
  const QRect designed = ToPixels(design);
  EXPECT_GT(window.width(), designed.width());
  EXPECT_EQ(window.geometry().topLeft(), designed.topLeft());
  EXPECT_EQ(window.height(), designed.height());
  EXPECT_LE(window.geometry().right(), window.screen()->availableGeometry().right());
}

// The origin/destination window widens for a long station text, as the lists do, so that the
// line and the station both show; readers hear it whole.
TEST_F(WindowAccess, ALongStationTextShowsWholeAndWholeForReaders) {
  PickOdawaraToTokyo();
  Form4& endpoints = *forms.Form4.Loaded();
  Label& origin = *endpoints.Label1;
  EXPECT_EQ(origin.Caption(), kOdawara);
  EXPECT_EQ(origin.ShownText(), kOdawara);
  EXPECT_EQ(ToUtf8(origin.toolTip()), kOdawara);
  EXPECT_EQ(ToUtf8(QAccessible::queryAccessibleInterface(&origin)->text(QAccessible::Name)),
            kOdawara);
  const QRect designed = ToPixels({4776, 1476, 3456, 1752});
  EXPECT_EQ(endpoints.geometry().topLeft(), designed.topLeft()) << "left and top stay";
  EXPECT_GT(endpoints.width(), designed.width());
  EXPECT_EQ(endpoints.height(), designed.height());

  // The pickers were wide enough to show the names whole as well.
  ExpectWidened(*forms.Form2.Loaded(), {1800, 5664, 2508, 2964});
  ExpectRowsWhole(*forms.Form2.Loaded()->List1);
  ExpectRowsWhole(*forms.Form3.Loaded()->List1);
}

TEST_F(WindowAccess, TheRouteWindowShowsEveryStationWhole) {
  PickOdawaraToTokyo();
  Form5& detail = SearchAndShowRoute1();
  ASSERT_EQ(detail.List1->ListCount(), 16);
  EXPECT_EQ(detail.List1->Item(0), " 1   " + kOdawara);
  EXPECT_EQ(detail.List1->Item(15), " 16  " + kTokaido + "  東京");
  ExpectWidened(detail, {5160, 3780, 3540, 4104});
  ExpectRowsWhole(*detail.List1);
  EXPECT_EQ(forms.Form6.Loaded()->geometry(), ToPixels({2532, 3792, 2328, 2820}));
}

TEST_F(WindowAccess, TheOriginAndDestinationLabelsAreReachedAndClickedByKeys) {
  QTest::mouseClick(main->Command1, Qt::LeftButton);
  Form4& endpoints = *forms.Form4.Loaded();
  ASSERT_EQ(program->endpoints.PickState, 1);
  endpoints.activateWindow();
  LetEventsRun();
  endpoints.Label1->setFocus();
  QTest::keyClick(endpoints.Label1, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), endpoints.Label2);
  QTest::keyClick(endpoints.Label2, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), endpoints.Label1) << "the two labels, round";

  struct Step {
    Label* label;
    Qt::Key key;
    int16_t pickState;
    Rgb frame1;
    Rgb frame2;
  };
  const std::vector<Step> steps = {
      {endpoints.Label2, Qt::Key_Space, 2, kCyan, kRed},
      {endpoints.Label1, Qt::Key_Return, 1, kRed, kGreen},
      {endpoints.Label2, Qt::Key_Enter, 2, kCyan, kRed},
  };
  for (const Step& step : steps) {
    QTest::keyClick(step.label, step.key);
    EXPECT_EQ(program->endpoints.PickState, step.pickState);
    EXPECT_EQ(endpoints.Frame1->CaptionColour(), step.frame1);
    EXPECT_EQ(endpoints.Frame2->CaptionColour(), step.frame2);
  }

  // A screen reader presses them too.
  QAccessibleActionInterface* press =
      QAccessible::queryAccessibleInterface(endpoints.Label1)->actionInterface();
  ASSERT_NE(press, nullptr);
  ASSERT_TRUE(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
  press->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(program->endpoints.PickState, 1);
  EXPECT_EQ(endpoints.Frame1->CaptionColour(), kRed);
}

// What a screen reader hears for a control: its role, its name and its description.
struct Announced {
  std::string what;
  QWidget* widget;
  QAccessible::Role role;
  std::string name;
  std::string description;
};

void ExpectAnnounced(const std::vector<Announced>& cases) {
  for (const Announced& c : cases) {
    SCOPED_TRACE(c.what);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(c.widget);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->role(), c.role);
    EXPECT_EQ(ToUtf8(heard->text(QAccessible::Name)), c.name);
    EXPECT_EQ(ToUtf8(heard->text(QAccessible::Description)), c.description);
  }
}

TEST_F(WindowAccess, ControlsAreAnnouncedByWhatTheyShow) {
  PickOdawaraToTokyo();
  Form4& endpoints = *forms.Form4.Loaded();
  Form2& lines = *forms.Form2.Loaded();
  Form3& stations = *forms.Form3.Loaded();
  Form8& landmarks = forms.Form8.Load();
  Form9& search = forms.Form9.Load();
  const std::string tokyo = kTokaido + "  東京";
  // A label's tooltip is its description; the origin/destination labels carry the whole text.
  // Those two are clicked to choose an endpoint: buttons, to a screen reader.
  ExpectAnnounced({
      // A button's tooltip says what it does, and is read as its description.
      {"search button", main->Command3, QAccessible::Button, "探索", std::string(kSearchTip)},
      {"option", main->Option2, QAccessible::RadioButton, "最少乗換", ""},
      {"route count box", main->Text1, QAccessible::EditableText, "経路数", ""},
      {"route count scroll bar", main->VScroll1, QAccessible::ScrollBar, "経路数", "1"},
      {"search kind", main->Frame1, QAccessible::Grouping, "探索の基準", ""},
      {"route mode", main->Frame2, QAccessible::Grouping, "経路の探し方", ""},
      {"origin frame", endpoints.Frame1, QAccessible::Grouping, "出発点", ""},
      // The destination is the end the next pick sets.
      {"destination frame", endpoints.Frame2, QAccessible::Grouping, "目的地（次に選ぶ端）",
       "次に選ぶ端"},
      {"origin", endpoints.Label1, QAccessible::Button, kOdawara, kOdawara},
      {"destination", endpoints.Label2, QAccessible::Button, tokyo, tokyo},
      {"line heads", lines.Label1, QAccessible::StaticText, "   鉄道名   路線名   ", ""},
      {"lines", lines.List1, QAccessible::List, "路線", "鉄道名 路線名"},
      {"stations", stations.List1, QAccessible::List, "駅", ""},
      {"landmarks", landmarks.List1, QAccessible::List, "ランドマーク", ""},
      {"place-name frame", search.Frame1, QAccessible::Grouping, "地名", ""},
      {"place-name box", search.Text1, QAccessible::EditableText, "地名", ""},
      {"place-name hits", search.List1, QAccessible::List, "地名検索", ""},
  });

  Form5& detail = SearchAndShowRoute1();
  Form6& found = *forms.Form6.Loaded();
  ShowOverflowError(forms, kTooManyPlaceHits);
  ExpectAnnounced({
      {"route count", found.Label1, QAccessible::StaticText, "  1 本 ", ""},
      {"search status", found.Label2, QAccessible::StaticText, " 発見しました ", ""},
      {"found routes", found.List1, QAccessible::List, "結果本数", "1 本 発見しました"},
      {"route heads", detail.Label1, QAccessible::StaticText, "    鉄道    路線     駅   ", ""},
      {"route summary", detail.Label2, QAccessible::StaticText, "       1    1    16  ",
       "鉄道 路線 駅"},
      {"route", detail.List1, QAccessible::List, "結果", "鉄道 1 路線 1 駅 16"},
      {"overflow message", forms.Form7.Loaded()->Label1, QAccessible::StaticText, " 地名数ｵｰﾊﾞｰ ",
       ""},
  });
}

// The texts of the context menu that `open` pops up, closed again unchosen; empty for none.
std::vector<std::string> MenuOpenedBy(const std::function<void()>& open) {
  std::vector<std::string> texts;
  QTimer::singleShot(0, [&texts] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (const QAction* action : menu->actions()) {
        texts.push_back(ToUtf8(action->text()) + (action->isEnabled() ? "" : " (disabled)"));
      }
      menu->close();
    }
  });
  open();
  LetEventsRun();
  return texts;
}

// Shift+F10 opens, where the focus is, the menu the Menu key opens there.
TEST_F(WindowAccess, ShiftF10OpensTheMenuKeysMenuInEveryWindow) {
  PickOdawaraToTokyo();
  Form5& detail = SearchAndShowRoute1();
  Form4& endpoints = *forms.Form4.Loaded();
  Form8& landmarks = forms.Form8.Show();
  landmarks.List1->setCurrentRow(0);
  struct Case {
    const char* what;
    QWidget* focus;
    bool hasMenu;
  };
  const std::vector<Case> cases = {
      {"the main window's buttons", main->Command1, true},
      {"the route window's selected row", detail.List1, true},
      {"a landmark row", landmarks.List1, true},
      {"the origin and destination", endpoints.Label1, true},
      {"the found routes, which have no menu", forms.Form6.Loaded()->List1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.focus->window()->activateWindow();
    LetEventsRun();
    c.focus->setFocus();
    // What the Menu key sends to the focused control.
    const std::vector<std::string> menuKey = MenuOpenedBy([&c] {
      const QPoint at = c.focus->rect().center();
      QContextMenuEvent event(QContextMenuEvent::Keyboard, at, c.focus->mapToGlobal(at));
      QApplication::sendEvent(c.focus, &event);
    });
    c.focus->window()->activateWindow();
    LetEventsRun();
    c.focus->setFocus();
    const std::vector<std::string> shiftF10 =
        MenuOpenedBy([&c] { QTest::keyClick(c.focus, Qt::Key_F10, Qt::ShiftModifier); });
    EXPECT_EQ(shiftF10, menuKey);
    EXPECT_EQ(shiftF10.empty(), !c.hasMenu);
  }
}

// Opening a picker activates the picker alone: a reader hears one window open, once.
TEST_F(WindowAccess, APickerTakesTheFocusOnceWhenItOpens) {
  struct Activations : QObject {
    std::vector<std::string> windows;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
          static_cast<QWidget*>(watched)->isWindow()) {
        windows.push_back(ToUtf8(static_cast<QWidget*>(watched)->windowTitle()));
      }
      return false;
    }
  };
  struct Case {
    const char* what;
    CommandButton* Form1::*opener;
    std::string picker;
  };
  const std::vector<Case> cases = {
      {"the line picker", &Form1::Command1, "路線"},
      {"the landmark picker, with the origin/destination window open", &Form1::Command2,
       "ランドマーク"},
      {"the place-name search", &Form1::Command4, "地名検索"},
  };
  if (QGuiApplication::platformName() == "offscreen") {
    GTEST_SKIP() << "this platform activates every window it shows; run on a display";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    Activations seen;
    qApp->installEventFilter(&seen);
    QTest::mouseClick(main->*c.opener, Qt::LeftButton);
    QTest::qWait(200);  // the window system activates what it maps a moment later
    qApp->removeEventFilter(&seen);
    EXPECT_EQ(seen.windows, std::vector<std::string>{c.picker});
  }
}

// An end not picked yet shows nothing; a reader hears which end it is and that it is not set,
// and which end the next pick sets.
TEST_F(WindowAccess, EndsNotPickedYetSaySo) {
  QTest::mouseClick(main->Command1, Qt::LeftButton);
  Form4& endpoints = *forms.Form4.Loaded();
  const auto name = [](QWidget* control) {
    return ToUtf8(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name));
  };
  EXPECT_EQ(endpoints.Label1->Caption(), "") << "the window shows what it showed";
  EXPECT_EQ(name(endpoints.Label1), "出発点: 未選択");
  EXPECT_EQ(name(endpoints.Label2), "目的地: 未選択");
  EXPECT_EQ(name(endpoints.Frame1), "出発点（次に選ぶ端）");
  EXPECT_EQ(name(endpoints.Frame2), "目的地");
  ClickRow(forms.Form2.Loaded()->List1, 0);
  ClickRow(forms.Form3.Loaded()->List1, 15);
  EXPECT_EQ(name(endpoints.Label1), kOdawara);
  EXPECT_EQ(name(endpoints.Label2), "目的地: 未選択");
}

QImage Picture(QWidget& control) {
  return control.grab().toImage();
}

// Tab through a window: every control it stops at looks different with the focus than without.
// (The style hides its marks on buttons after a mouse click until the next key moves the focus.)
TEST_F(WindowAccess, TheFocusIsVisibleOnEveryControlTheTabKeyReaches) {
  PickOdawaraToTokyo();
  forms.Form8.Show();
  forms.Form9.Show();
  QTest::mouseClick(main->Command3, Qt::LeftButton);
  LetEventsRun();
  ClickRow(forms.Form6.Loaded()->List1, 0);
  LetEventsRun();
  QTest::mouseClick(main->Command1, Qt::LeftButton);  // the pickers again, and Form4
  LetEventsRun();
  ClickRow(forms.Form2.Loaded()->List1, 1);
  forms.Form8.Show();
  forms.Form9.Show();
  LetEventsRun();

  for (FormSlotBase* slot :
       {static_cast<FormSlotBase*>(&forms.Form1), static_cast<FormSlotBase*>(&forms.Form2),
        static_cast<FormSlotBase*>(&forms.Form3), static_cast<FormSlotBase*>(&forms.Form4),
        static_cast<FormSlotBase*>(&forms.Form8), static_cast<FormSlotBase*>(&forms.Form9)}) {
    ASSERT_TRUE(slot->IsLoaded());
    FormWindow& window = *slot->Window();
    SCOPED_TRACE(ToUtf8(window.windowTitle()));
    window.activateWindow();
    LetEventsRun();
    QWidget* first = window.nextInFocusChain();
    while (!(first->focusPolicy() & Qt::TabFocus) || !first->isVisibleTo(&window)) {
      first = first->nextInFocusChain();
    }
    first->setFocus();
    std::vector<QWidget*> visited;
    for (int i = 0; i < 20; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      ASSERT_NE(focused, nullptr);
      if (!visited.empty() && focused == visited.front()) {
        break;
      }
      visited.push_back(focused);
      const QImage withFocus = Picture(*focused);
      focused->clearFocus();
      const QImage without = Picture(*focused);
      EXPECT_NE(withFocus, without)
          << focused->metaObject()->className() << " " << ToUtf8(focused->accessibleName());
      focused->setFocus();
    }
    EXPECT_FALSE(visited.empty());
  }
}

}  // namespace
}  // namespace sorvela
