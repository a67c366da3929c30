// The windows' commands beyond their designed controls: what each one does.
#include "ui/windows/window_commands.h"

#include <functional>
#include <utility>

#include "ui/toolkit/form_window.h"
#include "ui/windows/forms.h"

namespace sorvela {
namespace {

// What `command` does when given in `window`; empty where the program does not carry it out
// there (Ctrl+C is each window's own copy).
std::function<void()> Action([[maybe_unused]] Forms& forms, [[maybe_unused]] FormWindow& window,
                             Command command) {
  switch (command) {
      // Route search by typed names

      // Conditions of a search

      // Pictures

      // Help

    default:
      return {};
  }
}

}  // namespace

void AddCommands(Forms& forms, FormWindow& window, CommandPlace place) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.place != place) {
      continue;
    }
    if (std::function<void()> run = Action(forms, window, entry.command)) {
      window.AddCommand(entry.keys, entry.menuText, std::move(run));
    }
  }
}

}  // namespace sorvela
