// Splitting the arguments of sorvela-cli into options, command and operands.
#include "cli/command_line.h"

#include <array>
#include <charconv>

namespace sorvela {
namespace {

// Options that take a value; the global ones are kept apart from the command's own.
constexpr std::array<std::string_view, 4> kCommandValueOptions = {"kind", "mode", "count",
                                                                  "detail"};

bool IsCommandValueOption(std::string_view name) {
  for (std::string_view option : kCommandValueOptions) {
    if (option == name) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<int> ParseNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (!isOption) {
      if (line.command.empty()) {
        line.command = arg;
      } else {
        line.operands.push_back(arg);
      }
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      line.help = true;
      continue;
    }
    if (arg.rfind("--", 0) != 0) {
      return {std::nullopt, "unknown option " + arg};
    }
    std::string name = arg.substr(2);
    std::optional<std::string> value;
    if (const std::size_t equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    if (name == "json") {
      if (value) {
        return {std::nullopt, "--json takes no value"};
      }
      line.json = true;
      continue;
    }
    const bool global = name == "dir" || name == "eki";
    if (!global && !IsCommandValueOption(name)) {
      return {std::nullopt, "unknown option --" + name};
    }
    if (!value) {
      if (i + 1 == args.size()) {
        return {std::nullopt, "--" + name + " needs a value"};
      }
      value = args[++i];
    }
    if (name == "dir") {
      line.dir = *value;
    } else if (name == "eki") {
      line.eki = *value;
    } else {
      line.options[name] = *value;
    }
  }
  if (line.command == "help") {
    line.help = true;
    line.command.clear();
    if (!line.operands.empty()) {
      line.command = line.operands.front();
      line.operands.erase(line.operands.begin());
    }
  }
  return {std::move(line), {}};
}

}  // namespace sorvela
