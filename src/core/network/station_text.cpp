// A station named by its operator, line and own name, as every list shows it.
#include "core/network/station_text.h"

#include "core/window_texts.h"

namespace sorvela {

const LineRecord* LineAt(const Network& network, int16_t line) {
  if (line < 0 || line > kMaxLines) {
    return nullptr;
  }
  return &network.Lines[static_cast<std::size_t>(line)];
}

std::string StationText(const Network& network, int16_t line, int16_t station, TextLength length) {
  std::string text;
  const LineRecord* record = LineAt(network, line);
  if (record != nullptr) {
    text += record->OperatorName;
  }
  text += kNameSeparator;
  if (record != nullptr) {
    text += record->LineName;
  }
  text += kNameSeparator;
  if (record != nullptr && station >= 0 && station <= kMaxStations) {
    text += record->StationName[static_cast<std::size_t>(station)];
  }
  return CutForDisplay(std::move(text), length);
}

}  // namespace sorvela
