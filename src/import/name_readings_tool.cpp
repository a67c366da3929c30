// Writes the reading file of a set from MeCab's readings of its names, for the sample's build.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/network/data_loading.h"
#include "import/name_reading_maker.h"
#include "platform/data_files.h"

// name_readings_tool DIRECTORY LINE-FILE OUTPUT
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: name_readings_tool DIRECTORY LINE-FILE OUTPUT\n");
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
