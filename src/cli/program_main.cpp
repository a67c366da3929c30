// The main function of sorvela-cli and sorvela-cli-export.
#include "cli/program_main.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace sorvela {
namespace {

// Written without allocating: there may be no memory left for a message.
int Aborted(const char* why) {
  std::fputs("sorvela-cli: ", stderr);
  std::fputs(why, stderr);
  std::fputs("\n", stderr);
  return kExitUsage;
}

}  // namespace

int ProgramMain(int argc, char* argv[], CommandLineRunner run) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = run(args, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? status : kExitUsage;
  } catch (const std::bad_alloc&) {
    return Aborted("out of memory: the command was stopped");
  } catch (const std::exception& error) {
    return Aborted(error.what());
  } catch (...) {
    return Aborted("the command was stopped by an unexpected error");
  }
}

}  // namespace sorvela
