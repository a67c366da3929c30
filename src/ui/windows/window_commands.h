// The windows' commands beyond their designed controls, bound from the one table of commands.
#pragma once

#include <functional>
#include <optional>

#include "core/search/search_conditions.h"
#include "core/shortcuts.h"

namespace sorvela {

struct Forms;
class FormWindow;
class ListBox;

// Gives `window` each command of `place` in the table that the program carries out there, with
// its keys and its context menu item. Every window gets those of kEveryWindow when it is built;
// a window calls this for its own place in its constructor.
void AddCommands(Forms& forms, FormWindow& window, CommandPlace place);

// Gives the rows of `list` the context menu of kPickedRows: each condition item sets its
// condition on the place `placeOf` says the row shows, and shows the 探索条件 window with it.
void AddRowCommands(Forms& forms, ListBox& list,
                    std::function<std::optional<RowPlace>(int row)> placeOf);

}  // namespace sorvela
