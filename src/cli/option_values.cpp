// Whole-number option values, checked before CLI11 converts them.
#include "cli/option_values.h"

#include <optional>

#include "core/text/number_parsing.h"

namespace sorvela {

// Builds a CLI11 check that accepts whole numbers within inclusive bounds, or one word standing
// for a number.
CLI::Validator NumberFrom(int least, int most, std::string what, std::string word, int wordValue) {
  return CLI::Validator(
      [least, most, what, word, wordValue](std::string& value) -> std::string {
        if (!word.empty() && value == word) {
          // CLI11 converts the string that the check leaves behind, so the word is replaced by
          // digits it can read.
          value = std::to_string(wordValue);
          return {};
        }
        const std::optional<int> number = ParseNumber(value);
        if (!number || *number < least || *number > most) {
          return what + ", not " + value;
        }
        return {};
      },
      "");
}

}  // namespace sorvela
