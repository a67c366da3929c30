// What the user is told when a data file stops a load: the file and why, for the windows in
// Japanese and for sorvela-cli in English.
#pragma once

#include <string>
#include <string_view>

#include "core/network/data_loading.h"

namespace sorvela {

// For the message box (titled kErrorCaption): one short sentence that names the file where
// `result` stopped and says why, cut to the display limit; empty for a complete load.
std::string LoadFailureMessage(const LoadOutcome& result);

// Why the file of `result` was not loaded, in English for sorvela-cli, to follow "it": "was not
// found", "is a directory", "ends inside a record (line 3)". Empty for a complete load.
std::string LoadFailureReason(const LoadOutcome& result);

}  // namespace sorvela
