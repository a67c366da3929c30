// The JSON documents of sorvela-cli, each with its format version first.
#include "cli/json_output.h"

namespace sorvela {

void PrintJson(std::ostream& out, const Json& document) {
  PrintJson(out, document, kJsonFormat);
}

void PrintJson(std::ostream& out, const Json& document, int format) {
  Json versioned = {{"format", format}};
  versioned.update(document);
  // Names are UTF-8 from the decoder, but an argument need not be: never fail on one.
  out << versioned.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

}  // namespace sorvela
