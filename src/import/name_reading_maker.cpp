// Readings made with MeCab and ICU, for the importer and for the sample set's build.
#include "import/name_reading_maker.h"

#include <mecab.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <unordered_set>

#include "core/text/utf8.h"

namespace sorvela {

struct ReadingMaker::Tools {
  std::unique_ptr<MeCab::Model> model;
  std::unique_ptr<MeCab::Tagger> tagger;
  std::unique_ptr<icu::Transliterator> latin;
};

ReadingMaker::ReadingMaker(std::unique_ptr<Tools> tools) : tools_(std::move(tools)) {}
ReadingMaker::~ReadingMaker() = default;

std::unique_ptr<ReadingMaker> ReadingMaker::Open(std::string& error) {
  auto tools = std::make_unique<Tools>();
  // The reading of each word, and nothing else, on one line.
  tools->model.reset(MeCab::createModel("-Oyomi"));
  if (tools->model) {
    tools->tagger.reset(tools->model->createTagger());
  }
  if (!tools->tagger) {
    const char* why = MeCab::getLastError();
    error = std::string("the dictionary of MeCab cannot be opened: ") + (why ? why : "");
    return nullptr;
  }
  UErrorCode status = U_ZERO_ERROR;
  tools->latin.reset(icu::Transliterator::createInstance("Hiragana-Latin", UTRANS_FORWARD, status));
  if (U_FAILURE(status) || !tools->latin) {
    error = std::string("ICU has no Hiragana-Latin transliterator: ") + u_errorName(status);
    return nullptr;
  }
  return std::unique_ptr<ReadingMaker>(new ReadingMaker(std::move(tools)));
}

void ReadingMaker::SetWords(std::vector<std::pair<std::string, std::string>> words) {
  // The longest first, so that 瑞波港 is taken before 瑞波.
  std::stable_sort(words.begin(), words.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  std::erase_if(words, [](const auto& word) { return word.first.empty(); });
  words_ = std::move(words);
}

std::optional<std::string> ReadingMaker::Kana(std::string_view name) {
  for (const auto& [written, kana] : words_) {
    const std::size_t at = name.find(written);
    if (at == std::string_view::npos) {
      continue;
    }
    const std::string_view before = name.substr(0, at);
    const std::string_view after = name.substr(at + written.size());
    const std::optional<std::string> head = before.empty() ? std::string() : Kana(before);
    const std::optional<std::string> tail = after.empty() ? std::string() : Kana(after);
    if (!head || !tail) {
      return std::nullopt;
    }
    return *head + KatakanaAsHiragana(kana) + *tail;
  }
  return DictionaryKana(name);
}

std::optional<std::string> ReadingMaker::DictionaryKana(std::string_view name) {
  const std::string text(name);
  const char* parsed = tools_->tagger->parse(text.c_str(), text.size());
  if (parsed == nullptr) {
    return std::nullopt;
  }
  std::string reading(parsed);
  while (!reading.empty() && (reading.back() == '\n' || reading.back() == '\r')) {
    reading.pop_back();
  }
  // A word the dictionary does not know comes back as it was written.
  if (reading.empty() || !IsKanaOnly(reading)) {
    return std::nullopt;
  }
  return KatakanaAsHiragana(reading);
}

std::string ReadingMaker::Romaji(std::string_view kana) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(KatakanaAsHiragana(kana));
  tools_->latin->transliterate(text);
  std::string romaji;
  text.toUTF8String(romaji);
  return romaji;
}

std::string KatakanaAsHiragana(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, at);
    const char32_t point = Utf8CodePoint(text.substr(at, length));
    // ヶ and ヵ stay as they are written in a dictionary's reading; in a name they read が and か.
    if (point == U'ヶ') {
      out += "が";
    } else if (point == U'ヵ') {
      out += "か";
    } else if (point >= U'ァ' && point <= U'ヴ') {
      AppendUtf8(out, point - (U'ァ' - U'ぁ'));
    } else {
      out += text.substr(at, length);
    }
    at += length;
  }
  return out;
}

bool IsKanaOnly(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, at);
    const char32_t point = Utf8CodePoint(text.substr(at, length));
    at += length;
    if (!((point >= U'ぁ' && point <= U'ゖ') || (point >= U'ァ' && point <= U'ヺ') ||
          point == U'ー')) {
      return false;
    }
  }
  return !text.empty();
}

std::vector<NameReading> MakeNameReadings(const Network& network,
                                          const std::unordered_map<std::string, std::string>& given,
                                          ReadingMaker* maker) {
  std::vector<NameReading> readings;
  std::unordered_set<std::string_view> seen;
  const auto read = [&](std::string_view name) {
    if (!FitsReadingField(name) || !seen.insert(name).second) {
      return;
    }
    std::optional<std::string> kana;
    if (const auto at = given.find(std::string(name));
        at != given.end() && IsKanaOnly(at->second)) {
      kana = KatakanaAsHiragana(at->second);
    } else if (maker != nullptr) {
      kana = maker->Kana(name);
    }
    if (!kana || !FitsReadingField(*kana)) {
      return;
    }
    std::string romaji = maker != nullptr ? maker->Romaji(*kana) : std::string();
    if (!FitsReadingField(romaji)) {
      romaji = *kana;  // no Latin letters to give: the field is never empty
    }
    readings.push_back({std::string(name), std::move(*kana), std::move(romaji)});
  };
  for (int16_t l = 1; l <= network.LineCount; ++l) {
    const LineRecord& line = network.Lines[static_cast<std::size_t>(l)];
    for (int16_t s = 1; s <= line.StationCount; ++s) {
      read(line.StationName[static_cast<std::size_t>(s)].view());
    }
  }
  for (int16_t m = 1; m <= network.LandmarkCount; ++m) {
    read(network.Landmarks[static_cast<std::size_t>(m)].LandmarkName.view());
  }
  return readings;
}

}  // namespace sorvela
