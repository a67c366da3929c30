// Fuzz target: any bytes as a line, transfer and landmark file, then the linking, must neither
// crash nor reach outside the tables.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/network/cross_reference.h"
#include "core/network/data_loading.h"
#include "core/network/network_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // One network for the whole run, as the program keeps one: leftovers of earlier inputs are
  // part of what the readings must cope with.
  static const auto network = std::make_unique<sorvela::Network>();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const sorvela::OverflowReporter ignore = [](int16_t) {};
  if (sorvela::ReadLineFile(*network, bytes, ignore).status == sorvela::ReadStatus::kComplete &&
      sorvela::ReadTransferFile(*network, bytes, ignore).status == sorvela::ReadStatus::kComplete) {
    sorvela::LinkTransferPoints(*network);
  }
  if (sorvela::ReadLandmarkFile(*network, bytes, ignore).status == sorvela::ReadStatus::kComplete) {
    sorvela::LinkLandmarks(*network);
  }
  return 0;
}
