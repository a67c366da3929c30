// Loading a file set into the network tables.
#include "network/data_loading.h"

namespace sorvela {

void LoadStartupSet(Network& /*network*/, const std::filesystem::path& /*directory*/,
                    const OverflowReporter& /*report*/) {
  // Not yet: the readers come next.
}

}  // namespace sorvela
