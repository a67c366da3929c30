// sorvela-cli: the headless companion of Sorvela, for scripted queries and checking data files.
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace {

// Written without allocating: there may be no memory left for a message.
int Aborted(const char* why) {
  std::fputs("sorvela-cli: ", stderr);
  std::fputs(why, stderr);
  std::fputs("\n", stderr);
  return sorvela::kExitUsage;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Whatever a command could not finish ends in a message and status 2, never in an abort.
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = sorvela::RunCli(args, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? status : sorvela::kExitUsage;
  } catch (const std::bad_alloc&) {
    return Aborted("out of memory: the command was stopped");
  } catch (const std::exception& error) {
    return Aborted(error.what());
  } catch (...) {
    return Aborted("the command was stopped by an unexpected error");
  }
}
