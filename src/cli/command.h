// What a command of sorvela-cli is: its texts, its operands and options, and how it runs.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace sorvela {

// The options that every command takes, before or after its name.
struct GlobalOptions {
  std::string dir = ".";
  std::string eki = "NUVA.EKI";
  bool json = false;
};

// One run of a command: the global options, and where its answer and its complaints go.
struct Invocation {
  const GlobalOptions& options;
  std::ostream& out;
  std::ostream& err;
  const std::vector<std::string>& args;  // the whole command line, for a command run elsewhere
};

struct CommandTexts {
  std::string_view name;
  std::string_view synopsis;  // the name and its operands, as the usage lists it
  std::string_view summary;   // what it prints, in the usage's list of commands
  std::string_view help;      // what "sorvela-cli NAME --help" prints
};

// A command declares its operands and options on its own subcommand and keeps their values.
// Values are checked while parsing, so that a bad one fails before anything is loaded; Run
// comes after a parse without error and returns the exit status.
class Command {
 public:
  virtual ~Command() = default;
  virtual const CommandTexts& Texts() const = 0;
  virtual void Declare(CLI::App& /*subcommand*/) {}  // none: no operands, no options
  virtual int Run(const Invocation& invocation) = 0;
  // A command that another program runs takes its arguments unchecked: that program checks them.
  virtual bool RunsElsewhere() const { return false; }
};

}  // namespace sorvela
