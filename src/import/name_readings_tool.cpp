// Writes the reading file of a set from MeCab's readings of its names, for the sample's build;
// words the dictionary misreads may be given their kana, a word and its kana a line, TAB apart.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/network/data_loading.h"
#include "import/name_reading_maker.h"
#include "platform/data_files.h"

namespace {

std::vector<std::pair<std::string, std::string>> ReadWords(const char* path) {
  std::vector<std::pair<std::string, std::string>> words;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) {
      words.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
  }
  return words;
}

}  // namespace

// name_readings_tool DIRECTORY LINE-FILE OUTPUT [WORDS]
int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: name_readings_tool DIRECTORY LINE-FILE OUTPUT [WORDS]\n");
    return 2;
  }
  using namespace sorvela;
  auto network = std::make_unique<Network>();
  const LoadOutcome load = LoadFileSet(*network, DirectoryFiles(argv[1]), argv[2], {});
  if (!load.Complete()) {
    std::fprintf(stderr, "name_readings_tool: the set %s/%s does not load\n", argv[1], argv[2]);
    return 1;
  }
  std::string error;
  const std::unique_ptr<ReadingMaker> maker = ReadingMaker::Open(error);
  if (!maker) {
    std::fprintf(stderr, "name_readings_tool: %s\n", error.c_str());
    return 1;
  }
  if (argc == 5) {
    maker->SetWords(ReadWords(argv[4]));
  }
  const std::string text = FormatNameReadings(MakeNameReadings(*network, {}, maker.get()));
  const std::filesystem::path output = argv[3];
  const std::filesystem::path part = output.string() + ".part";
  if (!(std::ofstream(part, std::ios::binary) << text)) {
    std::fprintf(stderr, "name_readings_tool: cannot write %s\n", part.c_str());
    return 1;
  }
  std::filesystem::rename(part, output);
  return 0;
}
