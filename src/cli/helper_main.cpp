// sorvela-cli-export: sorvela-cli with every command in one process, the ones that draw
// pictures and read feeds among them; sorvela-cli runs it for those.
#include "cli/commands.h"
#include "cli/program_main.h"

int main(int argc, char* argv[]) {
  return sorvela::ProgramMain(argc, argv, sorvela::RunCli);
}
