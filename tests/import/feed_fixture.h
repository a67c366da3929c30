// Test fixture for the importer: feeds written inline and zipped with libzip, the files read back.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "import/gtfs_import.h"

namespace sorvela::testing {

// The tables of a feed: file name and its CSV text.
using FeedTables = std::vector<std::pair<std::string, std::string>>;

// Writes `tables` as a zip archive at `zip`; `folder` puts them in a folder inside it.
void WriteZip(const std::filesystem::path& zip, const FeedTables& tables,
              const std::string& folder = "");
// Writes `tables` as files of the directory `dir`.
void WriteTables(const std::filesystem::path& dir, const FeedTables& tables);

// The bytes of the file at `path` as they are; "" when there is none.
std::string ReadBytes(const std::filesystem::path& path);

// The written data files of `dir`, decoded from code page 932, CR LF as "\n".
struct WrittenFiles {
  std::string eki;
  std::string chg;
  std::string lnd;
};
WrittenFiles ReadWritten(const std::filesystem::path& dir, const std::string& base = "NUVA");

// How loading the written set went: the overflow codes the loading raised, and whether it
// read every file to its end.
struct RoundTrip {
  bool complete = false;
  std::vector<int16_t> overflows;
  std::vector<std::string> problems;  // what sorvela-cli check finds, one line each
};
RoundTrip LoadWritten(const std::filesystem::path& dir, const std::string& base = "NUVA");

// ImportGtfs, and then, when it wrote a set, what every import must leave: `sorvela-cli check`
// finds no problem in it and loading it raises no capacity message (a failure of the test
// otherwise). Every import of these tests goes through here.
ImportReport ImportChecked(const ImportOptions& options);

// The stops of the first route sorvela-cli route finds from FROM to TO in `dir`, each as
// "LINE STATION"; empty when it finds none.
std::vector<std::string> RouteStops(const std::filesystem::path& dir, const std::string& from,
                                    const std::string& to);

}  // namespace sorvela::testing
