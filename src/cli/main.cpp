// sorvela-cli: the headless companion of Sorvela, for scripted queries and checking data files.
#include "cli/commands.h"
#include "cli/program_main.h"

int main(int argc, char* argv[]) {
  return sorvela::ProgramMain(argc, argv, sorvela::RunLightCli);
}
