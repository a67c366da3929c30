// Readings for a set's names: those a feed gives, else a morphological dictionary's (MeCab with
// IPADIC), and their romaji through ICU's transliterator.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/network/name_readings.h"
#include "core/network/network_tables.h"

namespace sorvela {

class ReadingMaker {
 public:
  // Nothing, and why in `error`, when the dictionary or the transliterator cannot be opened.
  static std::unique_ptr<ReadingMaker> Open(std::string& error);
  ~ReadingMaker();
  ReadingMaker(const ReadingMaker&) = delete;
  ReadingMaker& operator=(const ReadingMaker&) = delete;

  // The dictionary's reading of `name` in hiragana; none when it cannot read all of it.
  std::optional<std::string> Kana(std::string_view name);
  // Words the dictionary misreads, each written form with its kana: a name that holds one is
  // read as its kana there and by the dictionary around it (瑞波 みずは makes 北瑞波 きたみずは).
  void SetWords(std::vector<std::pair<std::string, std::string>> words);
  // `kana` (hiragana or katakana) in Latin letters: しんじゅく gives shinjuku.
  std::string Romaji(std::string_view kana);

 private:
  struct Tools;
  explicit ReadingMaker(std::unique_ptr<Tools> tools);
  std::optional<std::string> DictionaryKana(std::string_view text);
  std::unique_ptr<Tools> tools_;
  std::vector<std::pair<std::string, std::string>> words_;
};

// Katakana as hiragana (シンジュク gives しんじゅく; ヶ and ヵ as が and か), anything else kept;
// and whether a text is kana alone (with ー), as a reading must be.
std::string KatakanaAsHiragana(std::string_view text);
bool IsKanaOnly(std::string_view text);

// The readings of each station and landmark name of `network`, each name once, in table order:
// the kana `given` holds for it (hiragana or katakana), else the dictionary's when there is a
// `maker`; a name with neither has none.
std::vector<NameReading> MakeNameReadings(const Network& network,
                                          const std::unordered_map<std::string, std::string>& given,
                                          ReadingMaker* maker);

}  // namespace sorvela
