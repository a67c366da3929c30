// Fuzz target: any bytes as the line, transfer and landmark file of a set, loaded as the
// data-file window loads a chosen set; the tables must stay within their capacities and every
// link must name a real station or none.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/network/network_tables.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // One network for the whole run, as the program keeps one: the load empties it first.
  static const auto network = std::make_unique<sorvela::Network>();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  sorvela::fuzz::LoadSetFromParts(*network, sorvela::fuzz::SplitParts(bytes, 3));
  sorvela::fuzz::CheckNetwork(*network);
  return 0;
}
