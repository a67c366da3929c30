// The importer's test fixture: libzip archives, decoded data files, loading and routing them.
#include "feed_fixture.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/commands.h"
#include "core/network/cp932_decoder.h"
#include "core/network/data_check.h"
#include "core/network/data_loading.h"
#include "core/network/network_tables.h"

namespace sorvela::testing {
namespace {

// A file that cannot be opened is a non-fatal test failure and reads as "", so the caller still
// goes on to its comparisons. Decoding comes before the line ends are folded, so the loop works on
// decoded text, not on raw code page 932 bytes.
std::string ReadDecoded(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "not written: " << path;
    return {};
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string text = DecodeCp932(bytes.str());
  std::string lf;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops a CR only when an LF follows it: "a\r\nb\rc" becomes "a\nb\rc". The bound keeps a CR
    // at the very end from looking past the text.
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      lf += text[i];
    }
  }
  return lf;
}

// Runs the command line inside the test process. What it prints to the error stream is dropped;
// callers judge by `status` and the returned output.
std::string Run(const std::vector<std::string>& args, int& status) {
  std::ostringstream out;
  std::ostringstream err;
  status = RunCli(args, out, err);
  return out.str();
}

}  // namespace

// A failed ASSERT returns from this helper alone, so the calling test runs on with the failure
// recorded.
void WriteZip(const std::filesystem::path& zip, const FeedTables& tables,
              const std::string& folder) {
  int error = 0;
  zip_t* archive = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr) << "zip_open " << error;
  for (const auto& [name, text] : tables) {
    // The last argument 0 leaves the text owned by `tables`: libzip neither copies nor frees it
    // here.
    zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
    ASSERT_NE(source, nullptr);
    const std::string entry = folder.empty() ? name : folder + "/" + name;
    // With the overwrite flag a name listed twice in `tables` replaces its earlier entry instead
    // of failing.
    ASSERT_GE(zip_file_add(archive, entry.c_str(), source, ZIP_FL_OVERWRITE), 0);
  }
  // The buffers are read now, while `tables` still holds them.
  ASSERT_EQ(zip_close(archive), 0);
}

void WriteTables(const std::filesystem::path& dir, const FeedTables& tables) {
  std::filesystem::create_directories(dir);
  for (const auto& [name, text] : tables) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the next one is begun.
    std::ofstream(dir / name, std::ios::binary) << text;
  }
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

WrittenFiles ReadWritten(const std::filesystem::path& dir, const std::string& base) {
  return {ReadDecoded(dir / (base + ".EKI")), ReadDecoded(dir / (base + ".CHG")),
          ReadDecoded(dir / (base + ".LND"))};
}

// Reads the set twice: directly through LoadFileSet, for completeness and overflow codes, and
// through the `check` command, for the problems it prints.
RoundTrip LoadWritten(const std::filesystem::path& dir, const std::string& base) {
  RoundTrip trip;
  const auto network = std::make_unique<Network>();
  trip.complete = LoadFileSet(*network, dir, base + ".EKI", [&](int16_t code) {
                    trip.overflows.push_back(code);
                  }).complete;
  int status = 0;
  std::istringstream lines(Run({"--dir", dir.string(), "--eki", base + ".EKI", "check"}, status));
  for (std::string line; std::getline(lines, line);) {
    // The all-clear message and the "lines " row are not problems; whatever else is printed counts
    // as one.
    if (line != "no problems found" && !line.starts_with("lines ")) {
      trip.problems.push_back(line);
    }
  }
  return trip;
}

ImportReport ImportChecked(const ImportOptions& options) {
  ImportReport report = ImportGtfs(options);
  // A failed import is handed back without these checks, so a test that expects success has to
  // assert the status itself.
  if (report.status == kImportDone) {
    const RoundTrip trip = LoadWritten(options.out, options.name);
    EXPECT_TRUE(trip.complete) << ImportReportText(report);
    EXPECT_EQ(trip.overflows, std::vector<int16_t>()) << ImportReportText(report);
    EXPECT_EQ(trip.problems, std::vector<std::string>()) << ImportReportText(report);
  }
  return report;
}

std::vector<std::string> RouteStops(const std::filesystem::path& dir, const std::string& from,
                                    const std::string& to) {
  int status = 0;
  const std::string out =
      Run({"--dir", dir.string(), "--json", "route", from, to, "--detail", "1"}, status);
  std::vector<std::string> stops;
  // Leaves before parsing, so only the output of a successful run is taken as JSON.
  if (status != 0) {
    return stops;
  }
  const nlohmann::json answer = nlohmann::json::parse(out);
  for (const auto& stop : answer["routes"][0]["stops"]) {
    stops.push_back(stop["lineName"].get<std::string>() + " " +
                    stop["stationName"].get<std::string>());
  }
  return stops;
}

}  // namespace sorvela::testing
