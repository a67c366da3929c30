// Running sorvela-cli in a test: its outputs and status, the sample network and the worked example.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "support/example_network.h"
#include "support/temp_dir.h"

namespace sorvela::testing {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline CliRun RunCliWith(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  CliRun run;
  run.status = RunCli(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The bundled sample network of the source tree.
inline std::string SampleDir() {
  const char* source = std::getenv("SORVELA_SOURCE_DIR");
  return std::string(source ? source : ".") + "/data/sample";
}

inline void WriteExample(const TempDir& dir) {
  dir.WriteCp932("NUVA.EKI", kExampleLines);
  dir.WriteCp932("NUVA.CHG", kExampleTransfers);
  dir.WriteCp932("NUVA.LND", kExampleLandmarks);
}

}  // namespace sorvela::testing
