// The route count as the main window shows it, and what screen readers hear beyond the texts.
#include "core/window_texts.h"

#include <sstream>
#include <vector>

namespace sorvela {
namespace {

std::vector<std::string> Words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

}  // namespace

std::string RouteCountText(int16_t multiplicity) {
  return std::to_string(multiplicity);
}

std::string ViaLimitText(std::size_t most) {
  return "経由地は" + std::to_string(most) + "か所までです";
}

std::string FoundRouteReading(int route, int stops) {
  return std::to_string(route) + "本目 " + std::to_string(stops) + "駅";
}

std::string SummaryReading(std::string_view heads, std::string_view numbers) {
  const std::vector<std::string> names = Words(heads);
  const std::vector<std::string> values = Words(numbers);
  std::string reading;
  const auto add = [&reading](const std::string& word) {
    reading += (reading.empty() ? "" : " ") + word;
  };
  if (names.size() == values.size()) {
    for (std::size_t k = 0; k < names.size(); ++k) {
      add(names[k]);
      add(values[k]);
    }
    return reading;
  }
  for (const std::vector<std::string>* words : {&names, &values}) {
    for (const std::string& word : *words) {
      add(word);
    }
  }
  return reading;
}

std::string PlaceHitsReading(int hits) {
  return std::to_string(hits) + " 件";
}

}  // namespace sorvela
