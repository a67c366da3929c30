// The origin/destination window, the three pickers and the place-name search, driven by clicks
// and typing.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/pickers/pickers_fixture.h"
#include "core/program.h"
#include "ui/picker_test_support.h"
#include "ui/window_test_support.h"
#include "ui/windows/endpoints_window.h"
#include "ui/windows/forms.h"
#include "ui/windows/landmark_picker_window.h"
#include "ui/windows/line_picker_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/overflow_window.h"
#include "ui/windows/place_search_window.h"
#include "ui/windows/station_picker_window.h"

namespace sorvela {
namespace {

using testing::AddLandmark;
using testing::AddLine;
using testing::ClickLabel;
using testing::ClickRow;
using testing::LetEventsRun;
using testing::StandInWindow;
using testing::TypeText;
using RowList = std::vector<std::string>;

// Members are public: the steps of a table reach them.
class PickerWindowsTest : public ::testing::Test {
 public:
  PickerWindowsTest() {
    forms_.endProgram = [] {};
    // This loader leaves the network untouched, so the tables hold just what is added below and by
    // the test itself.
    forms_.startupLoad = [](Network&, const std::filesystem::path&, std::string_view,
                            const OverflowReporter&) { return LoadOutcome{}; };
    Network& network = program_->network;
    AddLine(network, "東日本", "山手線", {"東京", "新宿", "渋谷"});
    AddLine(network, "東日本", "中央線", {"東京", "中野", "新宿"});
    AddLine(network, "京王", "京王線", {"笹塚", "新宿"});
    AddLandmark(network, "東京タワー", {{1, 1}, {2, 1}});
    AddLandmark(network, "新宿御苑", {{1, 2}, {2, 3}, {3, 2}});
    forms_.Form1.Show();
    LetEventsRun();
  }
  // The body of a destructor runs before the members are destroyed, so events still queued are
  // handled while program_ and forms_ exist.
  ~PickerWindowsTest() override { LetEventsRun(); }

  // The three openers of the main window.
  void PressLines() { QTest::mouseClick(forms_.Form1.Loaded()->Command1, Qt::LeftButton); }
  void PressLandmarks() { QTest::mouseClick(forms_.Form1.Loaded()->Command2, Qt::LeftButton); }
  void PressPlaceSearch() { QTest::mouseClick(forms_.Form1.Loaded()->Command4, Qt::LeftButton); }

  // Form4 must be loaded before this is called, by an opener or by a pick; the pointer is
  // dereferenced unchecked. The two caption helpers depend on the same condition.
  Form4& Endpoints4() { return *forms_.Form4.Loaded(); }
  std::string Caption1() { return Endpoints4().Label1->Caption(); }
  std::string Caption2() { return Endpoints4().Label2->Caption(); }

  std::unique_ptr<Program> program_ = std::make_unique<Program>();
  Forms forms_{*program_};
};

// A window or control as it stands when loaded: where, what it says, and its fill colour.
struct DesignCase {
  std::string what;
  QWidget* widget;
  std::string text;
  // Lists and text boxes paint their background with Base, the other widgets with Window, so each
  // row names the role that its colour is read from.
  QPalette::ColorRole fill;
  Rgb colour;
};

// The window test comes first because a window's text is its title. A widget that matches no
// branch, such as a list, gives an empty string, so the empty text in the list rows of the table
// says nothing about their contents.
std::string ShownText(const QWidget* widget) {
  if (widget->isWindow()) {
    return ToUtf8(widget->windowTitle());
  }
  if (const auto* label = qobject_cast<const Label*>(widget)) {
    return label->Caption();
  }
  if (const auto* frame = qobject_cast<const Frame*>(widget)) {
    return frame->Caption();
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    return ToUtf8(button->text());
  }
  if (const auto* box = qobject_cast<const TextBox*>(widget)) {
    return box->Text();
  }
  return {};
}

TEST_F(PickerWindowsTest, EachWindowShowsItsCaptionsAndColours) {
  // The windows are loaded directly, without pressing an opener, so the frames are still in their
  // initial colours when checked at the end.
  Form2& lines = forms_.Form2.Load();
  Form3& stations = forms_.Form3.Load();
  Form4& endpoints = forms_.Form4.Load();
  Form8& landmarks = forms_.Form8.Load();
  Form9& search = forms_.Form9.Load();
  constexpr auto kWindow = QPalette::Window;
  constexpr auto kBase = QPalette::Base;
  const std::vector<DesignCase> cases = {
      {"Form2", &lines, "路線", kWindow, kLightGrey},
      {"Form2.Label1", lines.Label1, "   鉄道名   路線名   ", kWindow, kLightYellow},
      {"Form2.List1", lines.List1, "", kBase, kWhite},
      {"Form3", &stations, "駅", kWindow, kLightGrey},
      {"Form3.List1", stations.List1, "", kBase, kWhite},
      {"Form4", &endpoints, "メッセージ", kWindow, kLightGrey},
      {"Form4.Frame1", endpoints.Frame1, "出発点", kWindow, kLightGrey},
      {"Form4.Label1", endpoints.Label1, "", kWindow, kLightGrey},
      {"Form4.Frame2", endpoints.Frame2, "目的地", kWindow, kLightGrey},
      {"Form4.Label2", endpoints.Label2, "", kWindow, kLightGrey},
      {"Form8", &landmarks, "ランドマーク", kWindow, kLightGrey},
      {"Form8.List1", landmarks.List1, "", kBase, kWhite},
      {"Form9", &search, "地名検索", kWindow, kLightGrey},
      {"Form9.Frame1", search.Frame1, "地名", kWindow, kLightGrey},
      {"Form9.Text1", search.Text1, "", kBase, kLightCyan},
      {"Form9.Command1", search.Command1, "検索", kWindow, kLightGrey},
      {"Form9.List1", search.List1, "", kBase, kWhite},
  };
  for (const DesignCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShownText(c.widget), c.text);
    EXPECT_EQ(c.widget->palette().color(c.fill), ToQColor(c.colour));
    if (c.widget->isWindow()) {
      EXPECT_FALSE(c.widget->windowFlags() & Qt::WindowMinimizeButtonHint);
      EXPECT_FALSE(c.widget->windowFlags() & Qt::WindowMaximizeButtonHint);
    }
  }
  // The caption colour is kept apart from the palette, so the table can't cover it. Before an
  // opener is pressed neither frame is red, the colour that marks the end to be picked next.
  EXPECT_TRUE(endpoints.Frame1->CaptionColour() == kCyan);
  EXPECT_TRUE(endpoints.Frame2->CaptionColour() == kGreen);
}

// One action and the state expected right after it. Steps run in sequence on one fixture, so
// moving or removing a step changes what the later ones should expect.
struct CycleStep {
  std::string what;
  std::function<void(PickerWindowsTest&)> act;
  int16_t pickState;
  Rgb frame1;
  Rgb frame2;
};

TEST_F(PickerWindowsTest, FrameColoursFollowThePickStateCycle) {
  const auto openLines = [](PickerWindowsTest& t) { t.PressLines(); };
  const auto openLandmarks = [](PickerWindowsTest& t) { t.PressLandmarks(); };
  const auto openSearch = [](PickerWindowsTest& t) { t.PressPlaceSearch(); };
  const auto label1 = [](PickerWindowsTest& t) { ClickLabel(t.Endpoints4().Label1); };
  const auto label2 = [](PickerWindowsTest& t) { ClickLabel(t.Endpoints4().Label2); };
  // Openers alternate between the ends whichever of them is pressed: 1, 2, 1. Clicking Label2 then
  // gives 2 and clicking Label1 gives 1, and the next opener carries on from there to 2. The first
  // step has to be an opener, because the label steps need a loaded Form4.
  const std::vector<CycleStep> steps = {
      {"first opener", openLines, 1, kRed, kGreen},
      {"second opener", openLandmarks, 2, kCyan, kRed},
      {"third opener", openSearch, 1, kRed, kGreen},
      {"Label2", label2, 2, kCyan, kRed},
      {"Label1", label1, 1, kRed, kGreen},
      {"opener after Label1", openLines, 2, kCyan, kRed},
      {"opener again", openSearch, 1, kRed, kGreen},
  };
  for (const CycleStep& step : steps) {
    step.act(*this);
    EXPECT_EQ(program_->endpoints.PickState, step.pickState) << step.what;
    EXPECT_TRUE(Endpoints4().Frame1->CaptionColour() == step.frame1) << step.what;
    EXPECT_TRUE(Endpoints4().Frame2->CaptionColour() == step.frame2) << step.what;
    // Marked by more than its colour: a mark and bold type, and a word for screen readers.
    for (const Frame* frame : {Endpoints4().Frame1, Endpoints4().Frame2}) {
      // The expected mark is derived from the colour just checked, so the mark, the description
      // and the red caption have to move together from one frame to the other.
      const bool next = frame->CaptionColour() == kRed;
      EXPECT_EQ(frame->Marked(), next) << step.what;
      EXPECT_EQ(frame->accessibleDescription().toStdString(), next ? "次に選ぶ端" : "")
          << step.what;
    }
  }
  // The steps used three different openers, and the picker of each is still visible: opening one
  // doesn't hide the others.
  EXPECT_TRUE(Endpoints4().isVisible());
  EXPECT_TRUE(forms_.Form2.Loaded()->isVisible());
  EXPECT_TRUE(forms_.Form8.Loaded()->isVisible());
  EXPECT_TRUE(forms_.Form9.Loaded()->isVisible());
}

TEST_F(PickerWindowsTest, AnOpenerClosesTheRouteWindows) {
  forms_.Form5.AdoptStandIn(new StandInWindow(*program_, forms_));
  forms_.Form6.AdoptStandIn(new StandInWindow(*program_, forms_));
  forms_.Form7.Show();
  PressLandmarks();
  EXPECT_FALSE(forms_.Form5.IsLoaded());
  EXPECT_FALSE(forms_.Form6.IsLoaded());
  EXPECT_TRUE(forms_.Form7.IsLoaded());
  EXPECT_TRUE(forms_.Form4.IsLoaded());
  EXPECT_TRUE(forms_.Form8.IsLoaded());
}

// 新宿 is station 2 of line 1, station 3 of line 2 and station 2 of line 3.
struct LinePick {
  int lineRow;
  RowList stations;
  int stationRow;
  std::string caption;
};

TEST_F(PickerWindowsTest, TheOriginDestinationWindowShowsEachPickWhole) {
  AddLine(program_->network, "北辰旅客鉄道", "瑞波湾岸環状運転系統快速線", {"瑞波国際展示場前"});
  PressLines();
  Form4& ends = Endpoints4();
  // This is a copy taken before the first pick, so it keeps the original size after the window has
  // grown.
  const QRect designed = ends.geometry();
  ClickRow(forms_.Form2.Loaded()->List1, 3);
  ClickRow(forms_.Form3.Loaded()->List1, 0);
  LetEventsRun();
  // If the label had to shorten the text to fit, what it shows would differ from its caption.
  EXPECT_EQ(ends.Label1->ShownText(), ends.Label1->Caption());
  EXPECT_GT(ends.width(), designed.width());
  // The window grows to the right from a fixed corner. Both frames take the same width though just
  // one holds the long text, and the right edge must stay on the screen.
  EXPECT_EQ(ends.geometry().topLeft(), designed.topLeft());
  EXPECT_EQ(ends.Frame2->width(), ends.Frame1->width());
  EXPECT_LE(ends.geometry().right(), ends.screen()->availableGeometry().right());

  // A short pick in its place: back to the design.
  ClickRow(forms_.Form2.Loaded()->List1, 0);
  ClickRow(forms_.Form3.Loaded()->List1, 0);
  LetEventsRun();
  EXPECT_EQ(ends.geometry(), designed);
}

TEST_F(PickerWindowsTest, AStationOnSeveralLinesIsPickedFromEach) {
  PressLines();
  Form2& lines = *forms_.Form2.Loaded();
  EXPECT_EQ(lines.Label1->Caption(), "   鉄道名   路線名   ");
  EXPECT_EQ(lines.List1->Rows(), (RowList{"東日本  山手線", "東日本  中央線", "京王  京王線"}));
  EXPECT_FALSE(forms_.Form3.IsLoaded()) << "no stations before a line is clicked";

  const std::vector<LinePick> picks = {
      {0, {"東京", "新宿", "渋谷"}, 1, "東日本  山手線  新宿"},
      {1, {"東京", "中野", "新宿"}, 2, "東日本  中央線  新宿"},
      {2, {"笹塚", "新宿"}, 1, "京王  京王線  新宿"},
  };
  // A pick doesn't advance the pick state, so the three picks in a row all go to the origin, each
  // overwriting the one before.
  for (const LinePick& pick : picks) {
    ClickRow(lines.List1, pick.lineRow);
    ASSERT_TRUE(forms_.Form3.IsLoaded());
    Form3& stations = *forms_.Form3.Loaded();
    EXPECT_TRUE(stations.isVisible());
    EXPECT_EQ(stations.List1->Rows(), pick.stations) << "the next line click replaces the rows";
    ClickRow(stations.List1, pick.stationRow);
    EXPECT_EQ(Caption1(), pick.caption);
    EXPECT_EQ(program_->endpoints.OriginLine[1], pick.lineRow + 1);
    EXPECT_EQ(program_->endpoints.OriginStation[1], pick.stationRow + 1);
  }

  // The next opener makes the same lists pick the destination.
  PressLines();
  // The second press moved the pick state from 1 to 2, so this pick goes to the destination. The
  // origin caption checked below must still show the last of the three earlier picks.
  ClickRow(lines.List1, 0);
  ClickRow(forms_.Form3.Loaded()->List1, 2);
  EXPECT_EQ(Caption2(), "東日本  山手線  渋谷");
  EXPECT_EQ(Caption1(), "京王  京王線  新宿");
  EXPECT_EQ(program_->endpoints.DestLine[1], 1);
  EXPECT_EQ(program_->endpoints.DestStation[1], 3);
}

TEST_F(PickerWindowsTest, LandmarksArePickedByTheirBareName) {
  PressLandmarks();
  Form8& landmarks = *forms_.Form8.Loaded();
  // The rows carry a leading blank that isn't part of the name; the caption after a pick comes
  // without it.
  EXPECT_EQ(landmarks.List1->Rows(), (RowList{" 東京タワー", " 新宿御苑"}));
  ClickRow(landmarks.List1, 1);
  EXPECT_EQ(Caption1(), "新宿御苑");
  EXPECT_EQ(program_->endpoints.OriginLandmark, 2);
  // A landmark fills one entry for each of its stations, starting at index 1. Entry 3 comes from
  // the third pair of 新宿御苑, {3, 2}, hence station 2.
  EXPECT_EQ(program_->endpoints.OriginStation[3], 2);

  PressLandmarks();
  ClickRow(landmarks.List1, 1);
  EXPECT_EQ(Caption2(), "新宿御苑");
  EXPECT_EQ(program_->endpoints.DestLandmark, 2);
  // The same landmark was picked for both ends, so the line and station entries of the destination
  // must match those of the origin.
  EXPECT_EQ(program_->endpoints.DestLine, program_->endpoints.OriginLine);
  EXPECT_EQ(program_->endpoints.DestStation, program_->endpoints.OriginStation);
}

TEST_F(PickerWindowsTest, PickersAreRebuiltAfterBeingUnloaded) {
  PressLines();
  PressLandmarks();
  // Clicking a line loads Form3, so there is a station list to unload later and its absence after
  // reopening means something.
  ClickRow(forms_.Form2.Loaded()->List1, 0);
  AddLine(program_->network, "都営", "大江戸線", {"都庁前"});
  AddLandmark(program_->network, "都庁", {{4, 1}});

  // Loaded pickers keep their rows when opened again.
  PressLines();
  PressLandmarks();
  // The network now has four lines and three landmarks, but the open lists still show the three
  // and two they were filled with.
  EXPECT_EQ(forms_.Form2.Loaded()->List1->ListCount(), 3);
  EXPECT_EQ(forms_.Form8.Loaded()->List1->ListCount(), 2);

  // As a search closes them: the next opener builds them from the tables as they are now.
  forms_.Form2.Unload();
  forms_.Form3.Unload();
  forms_.Form8.Unload();
  LetEventsRun();
  PressLines();
  EXPECT_EQ(forms_.Form2.Loaded()->List1->Rows(),
            (RowList{"東日本  山手線", "東日本  中央線", "京王  京王線", "都営  大江戸線"}));
  // Reopening the line list doesn't bring the station list back; that takes another click on a
  // line.
  EXPECT_FALSE(forms_.Form3.IsLoaded());
  ClickRow(forms_.Form2.Loaded()->List1, 3);
  EXPECT_EQ(forms_.Form3.Loaded()->List1->Rows(), RowList{"都庁前"});
  PressLandmarks();
  EXPECT_EQ(forms_.Form8.Loaded()->List1->Rows(), (RowList{" 東京タワー", " 新宿御苑", " 都庁"}));
}

TEST_F(PickerWindowsTest, AReopenedForm4StartsBlankAndKeepsTheEndpoints) {
  PressLines();
  ClickRow(forms_.Form2.Loaded()->List1, 0);
  ClickRow(forms_.Form3.Loaded()->List1, 0);
  // Form3 stays open, so a station can still be picked with no endpoints window to show it. The
  // pick state also survives, because it is kept in the program and not in Form4.
  forms_.Form4.Unload();
  LetEventsRun();

  // A pick while Form4 is closed loads it unseen and still writes the caption.
  ClickRow(forms_.Form3.Loaded()->List1, 2);
  ASSERT_TRUE(forms_.Form4.IsLoaded());
  EXPECT_FALSE(Endpoints4().isVisible());
  EXPECT_EQ(Caption1(), "東日本  山手線  渋谷");
  EXPECT_EQ(program_->endpoints.OriginStation[1], 3);

  forms_.Form4.Unload();
  LetEventsRun();
  // The opener advances the pick state from 1 to 2 even though Form4 is new. The captions start
  // blank, yet the stored origin is still station 3: an empty caption doesn't mean that no
  // endpoint is set.
  PressLandmarks();
  EXPECT_TRUE(Endpoints4().isVisible());
  EXPECT_EQ(Caption1(), "");
  EXPECT_EQ(Caption2(), "");
  EXPECT_EQ(program_->endpoints.PickState, 2);
  EXPECT_TRUE(Endpoints4().Frame1->CaptionColour() == kCyan);
  EXPECT_TRUE(Endpoints4().Frame2->CaptionColour() == kRed);
  EXPECT_EQ(program_->endpoints.OriginStation[1], 3);
}

TEST_F(PickerWindowsTest, ThePlaceSearchListsAndPicksTheHits) {
  PressPlaceSearch();
  Form9& search = *forms_.Form9.Loaded();
  EXPECT_EQ(search.Text1->Text(), "");
  EXPECT_EQ(search.List1->ListCount(), 0);

  TypeText(search.Text1, QStringLiteral("新宿"));
  QTest::mouseClick(search.Command1, Qt::LeftButton);
  // Stations come first, in the order of their lines, then landmarks. A landmark matches on part
  // of its name, and its row has no leading blank, unlike in Form8.
  const RowList hits = {"東日本  山手線  新宿", "東日本  中央線  新宿", "京王  京王線  新宿",
                        "新宿御苑"};
  EXPECT_EQ(search.List1->Rows(), hits);
  ClickRow(search.List1, 2);
  EXPECT_EQ(Caption1(), "京王  京王線  新宿");
  EXPECT_EQ(program_->endpoints.OriginLine[1], 3);
  ClickRow(search.List1, 3);
  EXPECT_EQ(Caption1(), "新宿御苑");
  // Row 3 is the fourth hit, but what is stored is the number of the landmark in the network, 2.
  EXPECT_EQ(program_->endpoints.OriginLandmark, 2);

  // Enter in the text box searches as the button does.
  search.Text1->clear();
  TypeText(search.Text1, QStringLiteral("東京"));
  QTest::keyClick(search.Text1, Qt::Key_Return);
  EXPECT_EQ(search.List1->Rows(),
            (RowList{"東日本  山手線  東京", "東日本  中央線  東京", "東京タワー"}));

  // An empty box searches for a space; the none row picks nothing.
  search.Text1->clear();
  QTest::mouseClick(search.Command1, Qt::LeftButton);
  EXPECT_EQ(search.List1->Rows(), RowList{" ありません "});
  ClickRow(search.List1, 0);
  // The caption and the landmark are those of the earlier click on row 3, so clicking the none row
  // changed neither.
  EXPECT_EQ(Caption1(), "新宿御苑");
  EXPECT_EQ(program_->endpoints.OriginLandmark, 2);

  // Reopened after being closed: empty, while the hits of the last search are kept.
  TypeText(search.Text1, QStringLiteral("東京"));
  QTest::keyClick(search.Text1, Qt::Key_Return);
  forms_.Form9.Unload();
  LetEventsRun();
  PressPlaceSearch();
  EXPECT_EQ(forms_.Form9.Loaded()->Text1->Text(), "");
  EXPECT_EQ(forms_.Form9.Loaded()->List1->ListCount(), 0);
  // The three hits are 東京 on two lines and 東京タワー. They are stored in the program, so unloading
  // Form9 clears the list the user sees but not the hits.
  EXPECT_EQ(program_->places.PlaceHitCount, 3);
}

TEST_F(PickerWindowsTest, PressingPlaceSearchAgainSelectsTheTextInTheBox) {
  PressPlaceSearch();
  Form9& search = *forms_.Form9.Loaded();
  // Qt reports a focus widget just for the active window, so without this the focus checks below
  // would have nothing to compare.
  QApplication::setActiveWindow(&search);
  TypeText(search.Text1, QStringLiteral("新宿"));
  QTest::keyClick(search.Text1, Qt::Key_Return);
  search.List1->setFocus();
  ClickRow(search.List1, 1);
  // This makes sure the focus has really left the text box; otherwise the check after the next
  // press would pass without the opener doing anything.
  ASSERT_EQ(QApplication::focusWidget(), search.List1);

  PressPlaceSearch();
  EXPECT_EQ(QApplication::focusWidget(), search.Text1);
  EXPECT_EQ(search.Text1->selectedText(), QStringLiteral("新宿"));
  // So typing replaces the old text, and Enter searches for the new one.
  TypeText(search.Text1, QStringLiteral("東京"));
  EXPECT_EQ(search.Text1->Text(), "東京");
}

TEST_F(PickerWindowsTest, TypeAheadInTheLandmarkListPassesOverTheLeadingBlank) {
  PressLandmarks();
  Form8& landmarks = *forms_.Form8.Loaded();
  landmarks.List1->setFocus();
  // The character has no key code of its own, so the event carries it as text with an unknown key,
  // which is the part that type-ahead reads.
  QTest::sendKeyEvent(QTest::Click, landmarks.List1, Qt::Key_unknown, QStringLiteral("新"),
                      Qt::NoModifier);
  // The row is \" 新宿御苑\", so comparing the typed character with the very start of the row would
  // find no match.
  EXPECT_EQ(landmarks.List1->ListIndex(), 1);
  EXPECT_EQ(Caption1(), "新宿御苑") << "a row the keys select is picked, as in the other lists";
}

TEST_F(PickerWindowsTest, AnOverflowKeepsTheRowsAndTheyStillPick) {
  std::vector<std::string> many;
  // The names all contain 駅, so one search for that character gives 201 hits, enough to overflow
  // the hit table.
  for (int i = 1; i <= 201; ++i) {
    many.push_back("駅" + std::to_string(i));
  }
  AddLine(program_->network, "臨時", "支線", many);
  PressPlaceSearch();
  Form9& search = *forms_.Form9.Loaded();
  TypeText(search.Text1, QStringLiteral("新宿"));
  QTest::mouseClick(search.Command1, Qt::LeftButton);
  const RowList before = search.List1->Rows();
  // The added stations don't contain 新宿, so the hits are the usual three stations and one
  // landmark.
  ASSERT_EQ(before.size(), 4u);

  search.Text1->clear();
  TypeText(search.Text1, QStringLiteral("駅"));
  QTest::mouseClick(search.Command1, Qt::LeftButton);
  ASSERT_TRUE(forms_.Form7.IsLoaded());
  EXPECT_TRUE(forms_.Form7.Loaded()->isVisible());
  EXPECT_EQ(forms_.Form7.Loaded()->Label1->Caption(), " 地名数ｵｰﾊﾞｰ ");
  EXPECT_EQ(search.List1->Rows(), before);

  // The rows staying on screen isn't enough: the hits behind them must also be unchanged, or a
  // click would pick something other than what the row says. Captions can be compared with the
  // rows directly because the two use the same text here.
  for (int row = 0; row < static_cast<int>(before.size()); ++row) {
    ClickRow(search.List1, row);
    EXPECT_EQ(Caption1(), before[static_cast<std::size_t>(row)]) << row;
  }
  // The last row clicked is the landmark, so its number is what remains stored.
  EXPECT_EQ(program_->endpoints.OriginLandmark, 2);
}

}  // namespace
}  // namespace sorvela
