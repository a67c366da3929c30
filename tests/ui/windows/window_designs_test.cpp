// What every window's design must keep: each control inside its window, and each caption whole
// within its control, with the program's font.
#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionButton>
#include <memory>
#include <string>
#include <vector>

#include "core/program.h"
#include "support/temp_dir.h"
#include "ui/toolkit/controls.h"
#include "ui/window_test_support.h"
#include "ui/windows/data_file_window.h"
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

using testing::InDirectory;
using testing::LetEventsRun;

// The controls a design places: the window's own children and those of its frames, not the
// parts Qt builds inside a control.
std::vector<QWidget*> DesignedControls(QWidget* parent) {
  std::vector<QWidget*> controls;
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // A child that is a window of its own has a place on the screen, not in the parent.
    if (!child->isWindow()) {
      controls.push_back(child);
    }
  }
  return controls;
}

// Windows hold several controls of one class, so the position is added to tell which one failed.
std::string NameOf(const QWidget* control) {
  return ToUtf8(control->window()->windowTitle()) + " " + control->metaObject()->className() +
         " at " + std::to_string(control->x()) + "," + std::to_string(control->y());
}

void ExpectPlacedWithin(QWidget* parent) {
  for (QWidget* control : DesignedControls(parent)) {
    SCOPED_TRACE(NameOf(control));
    // Both rectangles are in the parent's coordinates and may share edges: in a parent 100 wide, a
    // control at 90 may be 10 wide but not 11.
    EXPECT_TRUE(parent->rect().contains(control->geometry()))
        << "inside its " << (parent->isWindow() ? "window" : "frame");
    // What a frame holds is placed relative to the frame, so it is checked against that; the frame
    // itself was checked just above.
    if (auto* frame = qobject_cast<Frame*>(control)) {
      ExpectPlacedWithin(frame);
    }
  }
}

// Measures by the control's class, because each leaves different room for text. A class without a
// branch here, such as a list, passes unmeasured.
void ExpectCaptionFits(QWidget* control) {
  SCOPED_TRACE(NameOf(control));
  const QFontMetrics metrics = control->fontMetrics();
  if (auto* button = qobject_cast<CommandButton*>(control)) {
    QStyleOptionButton option;
    // The style works out the contents from the button's size and state, which this copies into
    // the option.
    option.initFrom(button);
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    EXPECT_LE(metrics.horizontalAdvance(button->text()), contents.width());
    EXPECT_LE(metrics.height(), contents.height());
  } else if (auto* option = qobject_cast<OptionButton*>(control)) {
    QStyleOptionButton style;
    style.initFrom(option);
    style.text = option->text();
    const QRect contents =
        option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
    // The text starts to the right of the round mark: with contents from 20 and a text of 60, the
    // control has to be at least 80 wide.
    EXPECT_LE(contents.left() + metrics.horizontalAdvance(option->text()), option->width());
    EXPECT_LE(metrics.height(), option->height());
  } else if (auto* label = qobject_cast<Label*>(control)) {
    // A label shortens what it shows when room is lacking, so comparing the texts tests the width
    // and only the height is left to measure.
    EXPECT_EQ(label->ShownText(), label->Caption()) << "not cut short";
    EXPECT_LE(metrics.height(), label->contentsRect().height());
  } else if (auto* frame = qobject_cast<Frame*>(control)) {
    EXPECT_LT(metrics.horizontalAdvance(frame->title()), frame->width());
    for (QWidget* inner : DesignedControls(frame)) {
      ExpectCaptionFits(inner);
    }
  } else if (auto* box = qobject_cast<TextBox*>(control)) {
    // A text box has no caption; one line of its font has to fit in height.
    EXPECT_LE(metrics.height(), box->contentsRect().height());
  }
}

class WindowDesigns : public ::testing::Test {
 protected:
  // The hooks are set before any window is loaded, so loading reads no network and the volumes are
  // the same on every machine.
  WindowDesigns() {
    forms.endProgram = [] {};
    forms.startupLoad = [](Network&, const std::filesystem::path&, std::string_view,
                           const OverflowReporter&) { return LoadOutcome{}; };
    forms.mountedVolumes = [] { return std::vector<std::string>{"/"}; };
  }

  // Every window, loaded with the captions it is designed with.
  std::vector<QWidget*> LoadAll() {
    // Load and not Show: the sizes can be checked without the windows being displayed. The windows
    // stay owned by forms.
    return {&forms.Form1.Load(), &forms.Form2.Load(), &forms.Form3.Load(), &forms.Form4.Load(),
            &forms.Form5.Load(), &forms.Form6.Load(), &forms.Form7.Load(), &forms.Form8.Load(),
            &forms.Form9.Load(), &forms.Form10.Load()};
  }

  testing::TempDir directory;
  InDirectory inDirectory{directory.path()};
  // Declared before forms, which refers to it and so has to be destroyed first.
  std::unique_ptr<Program> program = std::make_unique<Program>();
  Forms forms{*program};
};

TEST_F(WindowDesigns, EveryControlStandsInsideItsWindow) {
  for (QWidget* window : LoadAll()) {
    ExpectPlacedWithin(window);
  }
}

TEST_F(WindowDesigns, EveryCaptionFitsItsControl) {
  for (QWidget* window : LoadAll()) {
    for (QWidget* control : DesignedControls(window)) {
      ExpectCaptionFits(control);
    }
  }
}

}  // namespace
}  // namespace sorvela
