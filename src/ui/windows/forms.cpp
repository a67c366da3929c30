// The window registry and the end of the program.
#include "ui/windows/forms.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "core/network/data_loading.h"
#include "platform/file_system.h"
#include "ui/toolkit/controls.h"
#include "ui/windows/about_window.h"
#include "ui/windows/departure_board_window.h"
#include "ui/windows/help_window.h"
#include "ui/windows/journey_list_window.h"
#include "ui/windows/journey_window.h"
#include "ui/windows/recent_searches_window.h"
#include "ui/windows/route_search_window.h"
#include "ui/windows/window_commands.h"

namespace sorvela {
namespace {

// The windows a command closes, by their numbers (2 for Form2).
constexpr uint16_t Windows(std::initializer_list<int> numbers) {
  uint16_t set = 0;
  for (const int n : numbers) {
    set = static_cast<uint16_t>(set | (1U << n));
  }
  return set;
}

struct Closing {
  ClosingCommand command;
  uint16_t windows;
};

// Which windows each command closes. Resizing the main window and opening the data files close
// every window but those two; loading a set closes the data-file window itself.
constexpr Closing kClosedBy[] = {
    {ClosingCommand::kOpenPicker, Windows({5, 6})},
    // The route window too: the route it shows is not in the new list.
    {ClosingCommand::kSearch, Windows({2, 3, 5, 8, 9})},
    {ClosingCommand::kShowRouteDetail, Windows({2, 3})},
    {ClosingCommand::kLoadChosenSet, Windows({2, 3, 10})},
    {ClosingCommand::kResizeMainWindow, Windows({2, 3, 4, 5, 6, 7, 8, 9})},
    {ClosingCommand::kOpenDataFiles, Windows({2, 3, 4, 5, 6, 7, 8, 9})},
};

}  // namespace

Forms::Forms(Program& program)
    : Form1(program, *this),
      Form2(program, *this),
      Form3(program, *this),
      Form4(program, *this),
      Form5(program, *this),
      Form6(program, *this),
      Form7(program, *this),
      Form8(program, *this),
      Form9(program, *this),
      Form10(program, *this),
      RouteDiagram(program, *this),
      NetworkMap(program, *this),
      RouteSearch(program, *this),
      RecentSearches(program, *this),
      About(program, *this),
      Help(program, *this),
      Conditions(program, *this),
      Reach(program, *this),
      JourneyList(program, *this),
      JourneyDetail(program, *this),
      DepartureBoard(program, *this),
      programState(program),
      startupLoad([](Network& network, const std::filesystem::path& directory,
                     std::string_view lineFileName, const OverflowReporter& report) {
        return LoadFileSet(network, DirectoryFiles(directory), lineFileName, report);
      }),
      messageBox(MsgBox),
      endProgram([] { QCoreApplication::quit(); }),
      mountedVolumes(MountedVolumes),
      openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

Forms::~Forms() {
  ending_ = true;
  // The slots delete loaded windows as they go; windows unloaded earlier may still wait for
  // their deferred deletion, which must happen before the Program they refer to goes.
  for (FormSlotBase* slot : slots_) {
    slot->Unload();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Forms::CloseWindowsFor(ClosingCommand command) {
  FormSlotBase* const numbered[] = {nullptr, &Form1, &Form2, &Form3, &Form4, &Form5,
                                    &Form6,  &Form7, &Form8, &Form9, &Form10};
  for (const Closing& closing : kClosedBy) {
    if (closing.command != command) {
      continue;
    }
    for (std::size_t n = 1; n < std::size(numbered); ++n) {
      if ((closing.windows & (1U << n)) != 0) {
        numbered[n]->Unload();
      }
    }
  }
}

void Forms::End() {
  if (ending_) {
    return;
  }
  ending_ = true;
  for (FormSlotBase* slot : slots_) {
    slot->Unload();
  }
  endProgram();
  ending_ = false;
}

void Forms::SlotMade(FormSlotBase& slot) {
  slots_.push_back(&slot);
}

void Forms::SlotGone(FormSlotBase& slot) {
  std::erase(slots_, &slot);
}

void Forms::WindowMade(FormWindow& window) {
  AddCommands(*this, window, CommandPlace::kEveryWindow);
  if (!IsDesigned(window)) {
    window.OpenClearOf([this] { return DesignedWindowsShown(); });
  }
}

bool Forms::IsDesigned(const FormWindow& window) const {
  const std::vector<const FormSlotBase*> designed = DesignedSlots();
  return std::any_of(designed.begin(), designed.end(),
                     [&window](const FormSlotBase* slot) { return slot->Window() == &window; });
}

std::vector<const FormSlotBase*> Forms::DesignedSlots() const {
  return {&Form1, &Form2, &Form3, &Form4, &Form5, &Form6, &Form7, &Form8, &Form9, &Form10};
}

std::vector<QRect> Forms::DesignedWindowsShown() const {
  std::vector<QRect> frames;
  for (const FormSlotBase* slot : DesignedSlots()) {
    if (slot->IsLoaded() && slot->Window()->isVisible()) {
      frames.push_back(slot->Window()->frameGeometry());
    }
  }
  return frames;
}

void Forms::WindowUnloaded() {
  if (ending_ || checkPending_) {
    return;
  }
  // Checked later: a handler that unloads the last window may go on to show another one.
  checkPending_ = true;
  QTimer::singleShot(0, &checks_, [this] { EndIfNoWindowShown(); });
}

void Forms::EndIfNoWindowShown() {
  checkPending_ = false;
  for (FormSlotBase* slot : slots_) {
    if (slot->IsLoaded() && slot->Window()->isVisible()) {
      return;
    }
  }
  // A window loaded but never shown (a control was touched) cannot be reached by the user;
  // it does not keep the program running.
  End();
}

}  // namespace sorvela
