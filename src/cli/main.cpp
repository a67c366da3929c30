// sorvela-cli: the headless companion of Sorvela, for scripted queries and checking data files.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = sorvela::RunCli(args, std::cout, std::cerr);
  std::cout.flush();
  return std::cout ? status : sorvela::kExitUsage;
}
