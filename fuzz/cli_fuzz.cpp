// Fuzz target: sorvela-cli's command line, any arguments (the input cut at NUL bytes) over the
// sample set; it must answer with one of its exit statuses, and a failure must say why.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "fuzz_support.h"

namespace {

// Arguments that would have the program read or write files elsewhere on this machine: another
// directory or line file (a device that never ends, say), or the import, which reads a feed and
// writes a set. They are no part of what is fuzzed here, the answers over one set.
bool ReachesOtherFiles(std::string_view arg) {
  return arg.starts_with("--dir") || arg.starts_with("--eki") || arg.starts_with("--out") ||
         arg == "import";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args = {"--dir", SORVELA_SAMPLE_DIR};
  while (args.size() < 34) {
    const std::size_t end = bytes.find('\0');
    const std::string_view arg = bytes.substr(0, end);
    if (!ReachesOtherFiles(arg)) {
      args.emplace_back(arg);
    }
    if (end == std::string_view::npos) {
      break;
    }
    bytes.remove_prefix(end + 1);
  }
  std::ostringstream out;
  std::ostringstream err;
  const int status = sorvela::RunCli(args, out, err);
  sorvela::fuzz::Require(status == sorvela::kExitSuccess || status == sorvela::kExitNothingFound ||
                             status == sorvela::kExitUsage,
                         "an exit status of the program");
  sorvela::fuzz::Require(status != sorvela::kExitUsage || !err.str().empty(),
                         "a usage error says why");
  return 0;
}
