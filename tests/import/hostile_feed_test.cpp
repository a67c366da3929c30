// Hostile feeds and output directories: each import ends with a clear message or a whole set,
// within a memory limit, and a failed one leaves the set before it byte for byte.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "feed_fixture.h"
#include "import/gtfs_import.h"
#include "import/set_writing.h"
#include "mini_feed.h"
#include "support/case_name.h"
#include "support/child_memory.h"
#include "support/temp_dir.h"

namespace sorvela {
namespace {

using testing::FeedTables;
using ::testing::HasSubstr;
using testing::MiniFeed;
using testing::TempDir;

// The small valid feed most cases start from. Some expected messages depend on its exact size: its
// tables come to 450 bytes, so a change here also changes the numbers in the two cases over the
// feed limit.
MiniFeed Line() {
  MiniFeed feed;
  feed.routes = "R1,K,本線,,2\n";
  feed.stops = "a,あさひ,,,\nm,みどり,,,\ns,さくら,,,\n";
  feed.trips = {{"R1", {"a", "m", "s"}}};
  return feed;
}

// What a directory holds: each entry's name, type and bytes (a link's target).
std::string Snapshot(const std::filesystem::path& dir) {
  std::vector<std::string> entries;
  std::error_code ec;
  // With the error code a directory that cannot be opened gives an empty snapshot instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::filesystem::path path = entry.path();
    std::string text = path.filename().string() + " ";
    // Looks at the entry itself and does not follow a link. A planted link is thus recorded by its
    // target, and a FIFO falls to "(other)" and is never opened, which would block.
    const auto type = std::filesystem::symlink_status(path).type();
    if (type == std::filesystem::file_type::symlink) {
      text += "-> " + std::filesystem::read_symlink(path).string();
    } else if (type == std::filesystem::file_type::regular) {
      text += "= " + testing::ReadBytes(path);
    } else {
      text += "(other)";
    }
    entries.push_back(text);
  }
  // Directory iteration has no fixed order; without sorting, two snapshots of the same directory
  // could differ.
  std::sort(entries.begin(), entries.end());
  std::string all;
  for (const std::string& entry : entries) {
    all += entry + "\n";
  }
  return all;
}

void PlantOldSet(const std::filesystem::path& out) {
  std::filesystem::create_directories(out);
  std::ofstream(out / "NUVA.EKI", std::ios::binary) << "old,line,a,/\r\n";
  std::ofstream(out / "NUVA.CHG", std::ios::binary) << "";
  std::ofstream(out / "NUVA.LND", std::ios::binary) << "old,old,line,a,/\r\n";
  std::ofstream(out / "NUVA.TTB", std::ios::binary) << "an old timetable";
  std::ofstream(out / "NUVA.RDG", std::ios::binary) << "sorvela name readings 1\na\tあ\ta\n";
}

// How an import run in a child process ended.
struct ChildRun {
  bool exited = false;  // false: killed by a signal (an abort, running out of memory)
  // Stays -1 when the child sent no message.
  int status = -1;
  std::string error;
  std::string text;  // the report for a person
};

// The address space a child may take beyond what it has at the fork: enough for a small feed's
// import, far less than an unbounded reading of a hostile one would take. AddressSanitizer
// reserves terabytes up front, so its builds run without the limit.
constexpr rlim_t kChildMemory = rlim_t{768} << 20;

// Must run in the child, after the fork: the parent, which goes on to load the written set, keeps
// its own limit.
void LimitMemory() {
  testing::LimitAddressSpaceGrowth(kChildMemory);
}

// Runs the import in a forked process, so that a crash or running out of memory ends the child and
// not the whole test program. The child sends back the status, the length of the error, the error
// and the report through a pipe.
ChildRun ImportInChild(const ImportOptions& options) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    // The returned run has `exited` false, so the caller's ASSERT stops the test too.
    ADD_FAILURE() << "pipe";
    return {};
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    LimitMemory();
    const ImportReport report = ImportGtfs(options);
    // The error is preceded by its length because it may contain line breaks. An error of 5 bytes
    // is sent as the status, "\n5\n", those 5 bytes, and then the report with nothing in between.
    const std::string message = std::to_string(report.status) + "\n" +
                                std::to_string(report.error.size()) + "\n" + report.error +
                                ImportReportText(report);
    const char* at = message.data();
    for (std::size_t left = message.size(); left > 0;) {
      // A write to a pipe may take only part of the bytes, so the rest is offered again. On an
      // error the loop gives up and the parent sees a shortened message.
      const ssize_t done = ::write(pipeEnds[1], at, left);
      if (done <= 0) {
        break;
      }
      at += done;
      left -= static_cast<std::size_t>(done);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string message;
  char buffer[4096];
  // Reads to the end before waiting for the child: a report larger than the pipe holds would block
  // the child in its write while the parent waited for its exit. The end comes only once every
  // write end is closed, which is why the parent has closed its own first.
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    message.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeEnds[0]);
  int wait = 0;
  ::waitpid(child, &wait, 0);
  ChildRun run;
  // A normal exit without a message does not count as an ended import, since there is no status to
  // read from it.
  run.exited = WIFEXITED(wait) && !message.empty();
  if (!run.exited) {
    return run;
  }
  std::istringstream in(message);
  std::size_t errorSize = 0;
  in >> run.status >> errorSize;
  // Takes the line break after the length, so that the error starts at exactly the next byte.
  in.get();
  run.error.resize(errorSize);
  in.read(run.error.data(), static_cast<std::streamsize>(errorSize));
  // Whatever follows the error is the report text.
  run.text.assign(std::istreambuf_iterator<char>(in), {});
  return run;
}

// The zip of `tables` with the uncompressed size `stop_times.txt` declares set to `declared`.
void WriteZipDeclaring(const std::filesystem::path& zip, const FeedTables& tables,
                       uint32_t declared) {
  // Starts from a valid archive and changes just the declared size, in both places a zip file
  // keeps it. The compressed data and the other header fields stay as libzip wrote them.
  testing::WriteZip(zip, tables);
  std::string bytes = testing::ReadBytes(zip);
  // Goes through every header with the given signature. `sizeAt` is the offset of the uncompressed
  // size within the header; the two-byte name length follows directly after that size in both
  // kinds of header.
  const auto patch = [&](std::string_view signature, std::size_t sizeAt) {
    for (std::size_t at = bytes.find(signature); at != std::string::npos;
         at = bytes.find(signature, at + 4)) {
      // A little-endian 16-bit number. The casts keep a byte above 127 from being taken as
      // negative.
      const std::size_t nameLength = static_cast<unsigned char>(bytes[at + sizeAt + 4]) |
                                     static_cast<unsigned char>(bytes[at + sizeAt + 5]) << 8;
      // The third byte tells the headers apart: the name starts 46 bytes into a central directory
      // entry and 30 bytes into a local header.
      const std::size_t nameAt = at + (signature[2] == '\x01' ? 46 : 30);
      // Other entries are passed over, so their declared sizes stay true.
      if (bytes.compare(nameAt, nameLength, "stop_times.txt") == 0) {
        for (int b = 0; b < 4; ++b) {
          // Lowest byte first: 0xC0000000 is stored as 00 00 00 C0.
          bytes[at + sizeAt + static_cast<std::size_t>(b)] =
              static_cast<char>((declared >> (8 * b)) & 0xFF);
        }
      }
    }
  };
  patch(std::string_view("PK\x03\x04", 4), 22);  // local header: size at 22, name length at 26
  patch(std::string_view("PK\x01\x02", 4), 24);  // central directory: size at 24, name at 28
  std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
}

// Rows of stop times for one trip t1 over the stops a, m, s, `rows` of them.
std::string ManyStopTimes(std::size_t rows) {
  std::string times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
  const char* stops[] = {"a", "m", "s"};
  for (std::size_t k = 0; k < rows; ++k) {
    // The stops repeat a, m, s and the sequence number is the row index. With a six-digit index a
    // row is 30 bytes, so 200000 rows are far beyond the 1 MiB limit the case sets.
    times += "t1,08:00:00,08:00:00," + std::string(stops[k % 3]) + "," + std::to_string(k) + "\n";
  }
  return times;
}

// Takes the tables by value and returns the changed copy. A name that is not in the feed changes
// nothing.
FeedTables WithTable(FeedTables tables, const std::string& name, std::string text) {
  for (auto& table : tables) {
    if (table.first == name) {
      table.second = std::move(text);
    }
  }
  return tables;
}

// A directory feed of Line() whose table `name` is replaced by what `make` puts at its path.
void DirectoryFeedWith(const TempDir& dir, const std::string& name,
                       const std::function<void(const std::filesystem::path&)>& make) {
  testing::WriteTables(dir.path() / "feed", Line().Tables());
  // The table has to go first, because neither a FIFO nor a link can be made at a path that
  // exists.
  std::filesystem::remove(dir.path() / "feed" / name);
  make(dir.path() / "feed" / name);
}

// Opening a FIFO for reading normally waits for a writer, and here none ever comes: a reader that
// opened it plainly would hang.
void MakeFifo(const std::filesystem::path& path) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}
// A valid header followed by a hole up to 64 GiB. On a file system with sparse files it takes
// hardly any disk space, yet reading it whole would exceed the child's memory limit.
void MakeSparse(const std::filesystem::path& path) {
  std::ofstream(path, std::ios::binary) << "agency_id,agency_name\n";
  std::filesystem::resize_file(path, std::uintmax_t{64} << 30);
}
// A link to /dev/zero, which has no end and reports no useful size, so a check of the size alone
// would not stop a reader.
void MakeDevice(const std::filesystem::path& path) {
  std::filesystem::create_symlink("/dev/zero", path);
}
void MakeDirectory(const std::filesystem::path& path) {
  std::filesystem::create_directories(path);
}

// `prepare` runs after the old set has been planted and may change both the options and the output
// directory. The test takes its snapshot afterwards, so what is planted here counts as the state a
// failed import must keep.
struct HostileCase {
  const char* name;
  // Makes the feed (a zip at feed.zip or a directory at feed) and anything else; `options`
  // already names dir/feed.zip and dir/out, which holds an old set.
  std::function<void(const TempDir& dir, ImportOptions& options)> prepare;
  // Decides which half of the test applies: a failure with this message, or a success.
  std::string error;        // a part of the error; empty: the import succeeds with a whole set
  std::string report = "";  // with success, a part of the report
};

// The cases are plain data: each lambda sets up its trap and the strings after it say how the
// import must end. Cases that lower a limit do it through `options.limits`; the others meet the
// default limits.
const HostileCase kHostileCases[] = {
    {"PlantedPartName",
     [](const TempDir& dir, ImportOptions& options) {
       testing::WriteZip(options.feed, Line().Tables());
       dir.WriteBytes("victim", "keep me");
       for (const char* part : {".NUVA.EKI.part", ".NUVA.CHG.part", ".NUVA.LND.part"}) {
         // Writing through one of these links would overwrite "victim". The import must succeed
         // all the same, with regular files in the end and the victim's bytes unchanged.
         std::filesystem::create_symlink(dir.path() / "victim", options.out / part);
       }
     },
     ""},
    {"TargetIsALink",
     [](const TempDir& dir, ImportOptions& options) {
       testing::WriteZip(options.feed, Line().Tables());
       dir.WriteBytes("victim", "keep me");
       // Only the transfer file is a link; the other two targets are ordinary files and still must
       // not be replaced.
       std::filesystem::remove(options.out / "NUVA.CHG");
       std::filesystem::create_symlink(dir.path() / "victim", options.out / "NUVA.CHG");
     },
     "NUVA.CHG is a symbolic link, not a file: nothing was replaced"},
    {"TargetIsAFifo",
     [](const TempDir&, ImportOptions& options) {
       testing::WriteZip(options.feed, Line().Tables());
       // The landmark file is named last in the set, so this shows that the targets are checked
       // before the first of them is switched.
       std::filesystem::remove(options.out / "NUVA.LND");
       MakeFifo(options.out / "NUVA.LND");
     },
     "NUVA.LND is a FIFO, not a file: nothing was replaced"},
    {"ZipBombByDeclaredSize",
     [](const TempDir&, ImportOptions& options) {
       // 0xC0000000 is 3221225472 bytes, exactly 3 GiB. The real content is tiny, so the refusal
       // can come only from the declared size.
       WriteZipDeclaring(options.feed, Line().Tables(), 0xC0000000);
     },
     "stop_times.txt is 3 GiB uncompressed, more than the 512 MiB a table may have"},
    {"ZipBombByRealSize",
     [](const TempDir&, ImportOptions& options) {
       // Declares 100 bytes, holds 8 MiB; the limit is lowered so that the test stays quick.
       WriteZipDeclaring(options.feed,
                         WithTable(Line().Tables(), "stop_times.txt", ManyStopTimes(200000)), 100);
       // 1 << 20 bytes is the 1 MiB of the expected message. The declared 100 bytes pass that
       // limit, so the count of bytes actually read has to stop the import.
       options.limits.tableBytes = 1 << 20;
     },
     "stop_times.txt holds more than the 1 MiB a table may have"},
    {"FeedOverItsLimitByDeclaredSizes",
     [](const TempDir&, ImportOptions& options) {
       testing::WriteZip(options.feed, Line().Tables());
       // Each table is well under the limit for one table; it is their sum of 450 bytes that
       // exceeds 300.
       options.limits.feedBytes = 300;
     },
     "the feed's tables are 450 bytes uncompressed, more than the 300 bytes a whole feed may "
     "have"},
    {"DirectoryFeedOverItsLimitAsItIsRead",
     [](const TempDir& dir, ImportOptions& options) {
       testing::WriteTables(dir.path() / "feed", Line().Tables());
       options.feed = dir.path() / "feed";
       // A directory declares no sizes up front, so the limit runs down as tables are read: 218
       // bytes are used before stops.txt, which leaves 82 of the 300, and stops.txt is larger than
       // that.
       options.limits.feedBytes = 300;
     },
     "stops.txt: it is larger than the 82 bytes left of the 300 bytes a whole feed may have"},
    {"SparseTable",
     [](const TempDir& dir, ImportOptions& options) {
       DirectoryFeedWith(dir, "agency.txt", MakeSparse);
       options.feed = dir.path() / "feed";
     },
     "agency.txt: it is larger than the 512 MiB a table may have"},
    {"FifoAsTable",
     [](const TempDir& dir, ImportOptions& options) {
       DirectoryFeedWith(dir, "stops.txt", MakeFifo);
       options.feed = dir.path() / "feed";
     },
     "stops.txt: it is a FIFO, not a file"},
    {"DeviceAsTable",
     [](const TempDir& dir, ImportOptions& options) {
       DirectoryFeedWith(dir, "routes.txt", MakeDevice);
       options.feed = dir.path() / "feed";
     },
     "routes.txt: it is a device, not a file"},
    {"DirectoryAsTable",
     [](const TempDir& dir, ImportOptions& options) {
       DirectoryFeedWith(dir, "trips.txt", MakeDirectory);
       options.feed = dir.path() / "feed";
     },
     "trips.txt: it is a directory, not a file"},
    {"FifoAsLandmarks",
     [](const TempDir& dir, ImportOptions& options) {
       testing::WriteZip(options.feed, Line().Tables());
       // Set before the helper is called, because the next statement dereferences it for the path.
       options.landmarks = dir.path() / "landmarks";
       MakeFifo(*options.landmarks);
     },
     "the landmark list: cannot read"},
    {"DeviceAsLandmarks",
     [](const TempDir& dir, ImportOptions& options) {
       testing::WriteZip(options.feed, Line().Tables());
       options.landmarks = dir.path() / "landmarks";
       MakeDevice(*options.landmarks);
     },
     "it is a device, not a file"},
    {"DirectoryAsLandmarks",
     [](const TempDir& dir, ImportOptions& options) {
       testing::WriteZip(options.feed, Line().Tables());
       // The temporary directory itself serves as the landmark list.
       options.landmarks = dir.path();
     },
     "it is a directory, not a file"},
    {"SparseLandmarks",
     [](const TempDir& dir, ImportOptions& options) {
       testing::WriteZip(options.feed, Line().Tables());
       options.landmarks = dir.path() / "landmarks";
       MakeSparse(*options.landmarks);
     },
     "it is larger than the 512 MiB a landmark list may have"},
    {"FeedIsALinkLoop",
     [](const TempDir& dir, ImportOptions& options) {
       // A link may be made before its target exists, so the two can point at each other.
       // Resolving either one then fails instead of reaching a file.
       std::filesystem::create_symlink(dir.path() / "b", dir.path() / "a");
       std::filesystem::create_symlink(dir.path() / "a", dir.path() / "b");
       options.feed = dir.path() / "a";
     },
     "cannot open the feed"},
    {"LandmarksAreALinkLoop",
     [](const TempDir& dir, ImportOptions& options) {
       testing::WriteZip(options.feed, Line().Tables());
       std::filesystem::create_symlink(dir.path() / "b", dir.path() / "a");
       std::filesystem::create_symlink(dir.path() / "a", dir.path() / "b");
       options.landmarks = dir.path() / "a";
     },
     "the landmark list: cannot read"},
    {"NameLongerThanAFieldHolds",
     [](const TempDir&, ImportOptions& options) {
       MiniFeed feed = Line();
       feed.stops += "x," + std::string(5000, 'X') + ",,,\n";
       feed.trips.push_back({"R1", {"a", "x"}});
       testing::WriteZip(options.feed, feed.Tables());
     },
     "", "stops.txt:5: field 2 is longer than the 4096 bytes a field may have"},
    {"LongLoopTrip",
     [](const TempDir&, ImportOptions& options) {
       // A trip through 200000 different stations and back to the first. The import must get
       // through it within the child's memory limit and say in its report that there are over 500
       // stations.
       MiniFeed feed = Line();
       std::vector<std::string> loop;
       for (int s = 0; s < 200000; ++s) {
         feed.stops += "L" + std::to_string(s) + ",駅" + std::to_string(s) + ",,,\n";
         loop.push_back("L" + std::to_string(s));
       }
       // Repeating the first stop closes the loop.
       loop.push_back("L0");
       feed.trips.push_back({"R1", loop});
       testing::WriteZip(options.feed, feed.Tables());
     },
     "", "over 500 stations"},
    {"ManySameNamedStationsToJoin",
     [](const TempDir&, ImportOptions& options) {
       // 200 routes of 300 stops, 60000 stations all named 中央, which would make 30000 transfers.
       // Comparing every station with every other would be slow, and the set gets 299 transfer
       // points of 2 branches each, the 598 of the expected report.
       MiniFeed feed;
       for (int r = 0; r < 200; ++r) {
         const std::string route = "R" + std::to_string(r);
         feed.routes += route + ",K," + route + ",,2\n";
         std::vector<std::string> stops;
         for (int k = 0; k < 300; ++k) {
           const std::string stop = route + "-" + std::to_string(k);
           feed.stops += stop + ",中央,," + std::to_string(35 + k * 0.01) + "," +
                         std::to_string(139 + (r / 2) * 0.01) + "\n";
           stops.push_back(stop);
         }
         feed.trips.push_back({route, stops});
       }
       testing::WriteZip(options.feed, feed.Tables());
       options.joinWithin = 100;
     },
     "", "transfer points: 299 (598 branches)"},
};

class Hostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(Hostile, FeedOrDirectoryEndsInAMessageOrAWholeSet) {
  const HostileCase& c = GetParam();
  TempDir dir;
  ImportOptions options;
  options.feed = dir.path() / "feed.zip";
  options.out = dir.path() / "out";
  PlantOldSet(options.out);
  c.prepare(dir, options);
  const std::string before = Snapshot(options.out);
  const std::string victim = testing::ReadBytes(dir.path() / "victim");

  const ChildRun run = ImportInChild(options);
  ASSERT_TRUE(run.exited) << "the import did not end by itself";
  EXPECT_EQ(testing::ReadBytes(dir.path() / "victim"), victim);
  if (!c.error.empty()) {
    EXPECT_EQ(run.status, kImportFailed);
    EXPECT_THAT(run.error, HasSubstr(c.error));
    EXPECT_EQ(Snapshot(options.out), before);
    return;
  }
  EXPECT_EQ(run.status, kImportDone) << run.error;
  EXPECT_THAT(run.text, HasSubstr(c.report));
  // A whole set: its five files, nothing beside them but what was planted.
  for (const char* file : {"NUVA.EKI", "NUVA.CHG", "NUVA.LND", "NUVA.TTB", "NUVA.RDG"}) {
    EXPECT_EQ(std::filesystem::symlink_status(options.out / file).type(),
              std::filesystem::file_type::regular)
        << file;
  }
  EXPECT_NE(testing::ReadBytes(options.out / "NUVA.EKI"), "old,line,a,/\r\n");
  const testing::RoundTrip trip = testing::LoadWritten(options.out);
  EXPECT_TRUE(trip.complete);
  EXPECT_EQ(trip.overflows, std::vector<int16_t>());
  EXPECT_EQ(trip.problems, std::vector<std::string>());
  for (const auto& entry : std::filesystem::directory_iterator(options.out)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(!name.starts_with(".") || name.ends_with(".part")) << name << " left behind";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Hostile, ::testing::ValuesIn(kHostileCases), testing::CaseName());

// The files of the set in `dir`, as they are.
std::string SetIn(const std::filesystem::path& dir) {
  return testing::ReadBytes(dir / "NUVA.EKI") + "|" + testing::ReadBytes(dir / "NUVA.CHG") + "|" +
         testing::ReadBytes(dir / "NUVA.LND") + "|" + testing::ReadBytes(dir / "NUVA.TTB") + "|" +
         testing::ReadBytes(dir / "NUVA.RDG");
}

// Imports without interruption to get the bytes to compare with. The directory "reference" is
// reused by a second call, but the set is returned as a string, so an earlier result stays valid.
std::string NewSetOf(const TempDir& dir, const std::filesystem::path& feed) {
  ImportOptions options;
  options.feed = feed;
  options.out = dir.path() / "reference";
  EXPECT_EQ(ImportGtfs(options).status, kImportDone);
  return SetIn(options.out);
}

struct KillCase {
  const char* name;
  const char* step;  // the import is killed as it reaches this step
  bool newSet;       // whether the next import finds the new set in place
};

class KilledImport : public ::testing::TestWithParam<KillCase> {};

// A kill anywhere while the set is switched: the next import into the directory (even one
// that fails) completes or clears it, and then the whole old or the whole new set is there,
// with nothing beside it.
TEST_P(KilledImport, LeavesAWholeSetOnceTheNextImportHasRun) {
  const KillCase& c = GetParam();
  TempDir dir;
  testing::WriteZip(dir.path() / "feed.zip", Line().Tables());
  const std::string fresh = NewSetOf(dir, dir.path() / "feed.zip");
  const std::filesystem::path out = dir.path() / "out";
  PlantOldSet(out);
  const std::string old = SetIn(out);

  const pid_t child = ::fork();
  if (child == 0) {
    ImportOptions options;
    options.feed = dir.path() / "feed.zip";
    options.out = out;
    const std::string step = c.step;
    options.onWriteStep = [&](std::string_view reached) {
      if (reached == step) {
        ::_exit(9);  // as a SIGKILL would: nothing more of this import runs
      }
    };
    ImportGtfs(options);
    ::_exit(0);
  }
  int wait = 0;
  ::waitpid(child, &wait, 0);
  ASSERT_TRUE(WIFEXITED(wait));
  ASSERT_EQ(WEXITSTATUS(wait), 9) << "the step was never reached";

  ImportOptions next;
  next.feed = dir.path() / "no-such-feed.zip";
  next.out = out;
  EXPECT_EQ(ImportGtfs(next).status, kImportFailed);
  EXPECT_EQ(SetIn(out), c.newSet ? fresh : old);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"NUVA.CHG", "NUVA.EKI", "NUVA.LND", "NUVA.RDG", "NUVA.TTB"}));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KilledImport,
    ::testing::Values(KillCase{"BeforeTheJournal", "parts written", false},
                      KillCase{"AfterTheJournal", "journal written", true},
                      KillCase{"AfterTheLineFile", "renamed NUVA.EKI", true},
                      KillCase{"AfterTheTransferFile", "renamed NUVA.CHG", true},
                      KillCase{"AfterTheLandmarkFile", "renamed NUVA.LND", true},
                      KillCase{"AfterTheTimetable", "renamed NUVA.TTB", true},
                      KillCase{"AfterTheReadings", "renamed NUVA.RDG", true}),
    testing::CaseName());

// Stops an import after the first of its three renames, when new and old files are mixed.
TEST(KilledImport, IsCompletedAndSaidSoByTheNextImport) {
  TempDir dir;
  testing::WriteZip(dir.path() / "feed.zip", Line().Tables());
  const std::filesystem::path out = dir.path() / "out";
  PlantOldSet(out);
  const pid_t child = ::fork();
  if (child == 0) {
    ImportOptions options;
    options.feed = dir.path() / "feed.zip";
    options.out = out;
    options.onWriteStep = [](std::string_view reached) {
      if (reached == "renamed NUVA.EKI") {
        ::_exit(9);
      }
    };
    ImportGtfs(options);
    ::_exit(0);
  }
  int wait = 0;
  ::waitpid(child, &wait, 0);
  ImportOptions next;
  // A valid feed this time, so the report comes from an import that first completes the
  // interrupted one and then does its own work.
  next.feed = dir.path() / "feed.zip";
  next.out = out;
  const ImportReport report = ImportGtfs(next);
  EXPECT_TRUE(report.completedInterrupted);
  EXPECT_THAT(ImportReportText(report), HasSubstr("was completed first"));
}

// Two imports into one directory at once, many times over: one waits for the other, both
// succeed, and the set is the whole set of one of them.
TEST(ConcurrentImports, LeaveTheWholeSetOfOne) {
  TempDir dir;
  MiniFeed other = Line();
  other.routes = "R1,K,支線,,2\n";
  testing::WriteZip(dir.path() / "a.zip", Line().Tables());
  testing::WriteZip(dir.path() / "b.zip", other.Tables());
  const std::string a = NewSetOf(dir, dir.path() / "a.zip");
  const std::string b = NewSetOf(dir, dir.path() / "b.zip");
  const std::filesystem::path out = dir.path() / "out";
  for (int round = 0; round < 20; ++round) {
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
      children[k] = ::fork();
      if (children[k] == 0) {
        ImportOptions options;
        options.feed = dir.path() / (k == 0 ? "a.zip" : "b.zip");
        options.out = out;
        ::_exit(ImportGtfs(options).status);
      }
    }
    for (const pid_t child : children) {
      int wait = 0;
      ::waitpid(child, &wait, 0);
      EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == kImportDone) << "round " << round;
    }
    const std::string set = SetIn(out);
    EXPECT_TRUE(set == a || set == b) << "round " << round << ": a mixed set";
  }
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(out)) {
    ++entries;
  }
  EXPECT_EQ(entries, 5U);
}

TEST(TooLargeSet, IsNotWritten) {
  SetBytes set;
  set.chg.assign((std::size_t{64} << 20) + 1, 'x');
  EXPECT_EQ(SetTooLarge(set, "NUVA"),
            "NUVA.CHG would be 64.0 MiB, more than the 64 MiB Sorvela reads: nothing was written; "
            "take fewer routes (--route, --agency, --route-type)");
  set.chg.resize(std::size_t{64} << 20);
  EXPECT_EQ(SetTooLarge(set, "NUVA"), "");
  set.ttb.assign((std::size_t{64} << 20) + 1, 'x');
  EXPECT_THAT(SetTooLarge(set, "NUVA"), ::testing::StartsWith("NUVA.TTB would be 64.0 MiB"));
}

// An import that cannot write its files (here: a file size limit) into a directory it had to
// make leaves neither a part nor the directory behind.
TEST(FailedImport, RemovesItsPartsAndTheDirectoriesItMade) {
  TempDir dir;
  testing::WriteZip(dir.path() / "feed.zip", Line().Tables());
  const pid_t child = ::fork();
  // Going over a file size limit raises SIGXFSZ, which would kill the process. Ignored, it lets
  // the write fail with an error that the import can handle.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Files may grow to 4 bytes, less than the line file needs. The limit is set in the child, so
    // it does not touch the test program.
    const rlimit size{4, 4};
    ::setrlimit(RLIMIT_FSIZE, &size);
    ImportOptions options;
    options.feed = dir.path() / "feed.zip";
    // Neither "made" nor "out" exists, so the import has to create two levels and remove both
    // again.
    options.out = dir.path() / "made" / "out";
    const ImportReport report = ImportGtfs(options);
    ::_exit(report.status == kImportFailed && report.error.starts_with("cannot write ") ? 0 : 1);
  }
  int wait = 0;
  ::waitpid(child, &wait, 0);
  // The child exits with 0 only if the import failed with a "cannot write " message; a failure for
  // another reason does not pass.
  EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "made"));
}

}  // namespace
}  // namespace sorvela
