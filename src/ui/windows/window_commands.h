// The windows' commands beyond their designed controls, bound from the one table of commands.
#pragma once

#include "core/shortcuts.h"

namespace sorvela {

struct Forms;
class FormWindow;

// Gives `window` each command of `place` in the table that the program carries out there, with
// its keys and its context menu item. Every window gets those of kEveryWindow when it is built;
// a window calls this for its own place in its constructor.
void AddCommands(Forms& forms, FormWindow& window, CommandPlace place);

}  // namespace sorvela
