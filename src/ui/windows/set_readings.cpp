// Telling of a set's refused reading file, once, after the set has loaded.
#include "ui/windows/set_readings.h"

#include "core/network/load_failure_texts.h"
#include "core/network/network_tables.h"
#include "core/window_texts.h"
#include "ui/windows/forms.h"

namespace sorvela {

void TellRefusedReadings(Forms& forms, const Network& network) {
  const std::string message = NameReadingsFailureMessage(network.nameReadings);
  if (!message.empty()) {
    forms.messageBox(message, kErrorCaption);
  }
}

}  // namespace sorvela
