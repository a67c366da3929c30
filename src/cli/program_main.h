// The main function of both command-line programs, around the function that runs the command.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sorvela {

using CommandLineRunner = int (*)(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err);

// Runs `run` on the arguments, on standard output and error; whatever a command could not
// finish ends in a message and status 2, never in an abort.
int ProgramMain(int argc, char* argv[], CommandLineRunner run);

}  // namespace sorvela
