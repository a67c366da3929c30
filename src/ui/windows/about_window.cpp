// The About window.
#include "ui/windows/about_window.h"

#include "core/help/help_texts.h"
#include "core/version.h"
#include "ui/windows/forms.h"

namespace sorvela {
namespace {

// Fills a fixed column of labels with the lines AboutLines makes from the version, the open set,
// the guide's path and a note. The constructor lays the labels out empty; Refresh writes their
// texts, first from Load and then from every ShowAbout.
constexpr int kLineCount = 6;  // as many as AboutLines gives at most
constexpr int kLineHeight = 300;

}  // namespace

AboutWindow::AboutWindow(Program& program, Forms& forms) : FormWindow(program, forms) {
  // Beside the main window, not over its buttons.
  Design(
      {.caption = kAboutCaption, .clientArea = {4800, 1392, 8400, 240 + kLineCount * kLineHeight}});
  for (int i = 0; i < kLineCount; ++i) {
    // The last label, i = 5, starts at 1620 twips and ends at 1872, inside the client area's
    // height of 240 + 6 * 300 = 2040.
    Lines.push_back(new Label(this, {240, 120 + i * kLineHeight, 7920, 252}));
  }
}

void AboutWindow::Load() {
  Refresh();
}

void AboutWindow::Refresh() {
  const ResumeState& state = forms_.resume;
  const std::string openSet = state.openSet ? LineFilePath(*state.openSet).native() : "";
  const std::string guide = forms_.userGuide.native();
  const std::vector<std::string> lines = AboutLines({.version = kVersion,
                                                     .openSetPath = openSet,
                                                     .openSetIsSample = state.openSetIsSample,
                                                     .guidePath = guide,
                                                     .note = state.note});
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    // Labels past the last line are blanked, or text from an earlier refresh would stay.
    Lines[i]->SetCaption(i < lines.size() ? lines[i] : "");
    Lines[i]->setToolTip(i < lines.size() ? QString::fromStdString(lines[i]) : QString());
  }
}

void ShowAbout(Forms& forms) {
  forms.About.Show().Refresh();
}

}  // namespace sorvela
