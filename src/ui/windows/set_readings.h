// The open set's reading file as the windows tell of it: one message when it was refused.
#pragma once

namespace sorvela {

struct Forms;
struct Network;

// A message box that says why the reading file of the set just loaded into `network` was
// refused, when it was; the set works without it, its names matched as they are written.
void TellRefusedReadings(Forms& forms, const Network& network);

}  // namespace sorvela
