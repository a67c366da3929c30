// The command line of sorvela-cli on CLI11: global options, one subcommand per command, and
// failures said in one line that points to the help that tells more.
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "cli/cli_texts.h"
#include "cli/command_registry.h"
#include "cli/reporting.h"
#include "core/version.h"

namespace sorvela {
namespace {

// The subcommands that CLI11 knows, each with its command.
class Subcommands {
 public:
  void Add(CLI::App* app, Command* command) { entries_.push_back({app, command}); }

  // The command that the command line named, if any.
  Command* Selected(const CLI::App& app) const {
    for (const CLI::App* chosen : app.get_subcommands()) {
      for (const Entry& entry : entries_) {
        if (entry.app == chosen) {
          return entry.command;
        }
      }
    }
    return nullptr;
  }

  Command* Named(const std::string& name) const {
    for (const Entry& entry : entries_) {
      if (entry.command->Texts().name == name) {
        return entry.command;
      }
    }
    return nullptr;
  }

  // Whether some command has the option `name` ("--count").
  bool AnyTakes(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
      return entry.app->get_option_no_throw(name) != nullptr;
    });
  }

 private:
  struct Entry {
    CLI::App* app;
    Command* command;
  };
  std::vector<Entry> entries_;
};

ParsedCommandLine Failure(std::string reason, std::string_view helpOf) {
  return {.command = nullptr, .text = {}, .error = std::move(reason) + SeeHelp(helpOf)};
}

ParsedCommandLine Text(std::string text) {
  return {.command = nullptr, .text = std::move(text), .error = {}};
}

ParsedCommandLine UsageOf(const Command& command) {
  return Failure(
      "usage: " + std::string(kProgramName) + " " + std::string(command.Texts().synopsis),
      command.Texts().name);
}

// What CLI11 left over: an option no command takes, one of another command, or an operand
// too many or where a command should stand.
ParsedCommandLine LeftOver(const std::string& first, const Command* command,
                           const Subcommands& subcommands) {
  if (first.size() > 1 && first[0] == '-') {
    const std::string name = first.substr(0, first.find('='));
    if (command && subcommands.AnyTakes(name)) {
      return Failure(std::string(command->Texts().name) + " takes no option " + name,
                     command->Texts().name);
    }
    return Failure("unknown option " + name, "");
  }
  if (command) {
    return UsageOf(*command);
  }
  return Failure("unknown command " + first, "");
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const std::vector<std::unique_ptr<Command>>& commands,
                                   GlobalOptions& options) {
  CLI::App app("", std::string(kProgramName));
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--dir", options.dir)->type_name("DIR");
  app.add_option("--eki", options.eki)->type_name("NAME");
  app.add_flag("--json", options.json)->disable_flag_override();
  app.set_version_flag("--version", std::string(kProgramName) + " " + std::string(kVersion));
  app.require_subcommand(0, 1);
  // What is left over is reported below, in words that say what it was taken for.
  app.allow_extras();

  Subcommands subcommands;
  for (const std::unique_ptr<Command>& command : commands) {
    CLI::App* subcommand = app.add_subcommand(std::string(command->Texts().name));
    subcommand->fallthrough();
    command->Declare(*subcommand);
    subcommands.Add(subcommand, command.get());
  }
  CLI::App* help = app.add_subcommand("help");
  help->fallthrough();
  std::string topic;
  help->add_option("COMMAND", topic);

  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    const Command* command = subcommands.Selected(app);
    return Text(command ? std::string(command->Texts().help) : UsageText(commands));
  } catch (const CLI::CallForVersion& version) {
    return Text(std::string(version.what()) + "\n");
  } catch (const CLI::RequiredError&) {
    // Only operands are required: one is missing.
    if (const Command* command = subcommands.Selected(app)) {
      return UsageOf(*command);
    }
    return Failure("no command given", "");
  } catch (const CLI::ValidationError& error) {
    const Command* command = subcommands.Selected(app);
    return Failure(error.what(), command ? command->Texts().name : "");
  } catch (const CLI::ParseError& error) {
    return Failure(error.what(), "");
  }

  Command* command = subcommands.Selected(app);
  if (command && command->RunsElsewhere()) {
    return {.command = command, .text = {}, .error = {}};
  }
  // CLI11 keeps each "--" among what is left over, but does not count it.
  if (app.remaining_size(true) > 0) {
    const std::vector<std::string> extras = app.remaining(true);
    const auto first = std::find_if(extras.begin(), extras.end(),
                                    [](const std::string& extra) { return extra != "--"; });
    return LeftOver(first == extras.end() ? "--" : *first, command, subcommands);
  }
  if (help->parsed()) {
    if (topic.empty()) {
      return Text(UsageText(commands));
    }
    const Command* named = subcommands.Named(topic);
    return named ? Text(std::string(named->Texts().help)) : Failure("unknown command " + topic, "");
  }
  if (!command) {
    return Failure("no command given", "");
  }
  return {.command = command, .text = {}, .error = {}};
}

}  // namespace sorvela
