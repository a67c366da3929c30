// Checked option values for CLI11: whole numbers in a range and named choices, each failing with
// one line that says what is allowed ("--count: a number from 0 to 10, not 11").
#pragma once

#include <CLI/App.hpp>
#include <CLI/Validators.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sorvela {

// A whole number from `least` to `most`; `word`, when given, stands for `wordValue`. The error
// is "WHAT, not VALUE".
CLI::Validator NumberFrom(int least, int most, std::string what, std::string word = {},
                          int wordValue = 0);

template <class T>
using Choices = std::vector<std::pair<std::string_view, T>>;

// The name that `value` has among `choices`.
template <class T>
std::string_view ChoiceName(const Choices<T>& choices, T value) {
  for (const auto& [name, choice] : choices) {
    if (choice == value) {
      return name;
    }
  }
  return {};
}

// An option whose value is one of the names of `choices`; `target` gets the value it names.
// Any other name fails with "A, B or C, not VALUE".
template <class T>
CLI::Option* AddChoice(CLI::App& app, const std::string& option, T& target, Choices<T> choices) {
  std::string names;      // "a, b or c"
  std::string valueName;  // "a|b|c"
  for (std::size_t k = 0; k < choices.size(); ++k) {
    names += (k == 0 ? "" : k + 1 == choices.size() ? " or " : ", ");
    names += choices[k].first;
    valueName += (k == 0 ? "" : "|") + std::string(choices[k].first);
  }
  CLI::Validator known(
      [choices, names](std::string& value) -> std::string {
        for (const auto& choice : choices) {
          if (choice.first == value) {
            return {};
          }
        }
        return names + ", not " + value;
      },
      "");
  return app
      .add_option_function<std::string>(option,
                                        [&target, choices](const std::string& value) {
                                          for (const auto& [name, choice] : choices) {
                                            if (name == value) {
                                              target = choice;
                                            }
                                          }
                                        })
      ->type_name(valueName)
      ->check(known);
}

}  // namespace sorvela
