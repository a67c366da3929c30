// Test fixture: the broken data sets and bad file systems.
#include "support/broken_inputs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/example_network.h"

namespace sorvela::testing {
namespace {

namespace fs = std::filesystem;

// The base ends with its dot, so "x." and "eki" give x.eki, x.CHG and x.LND. Only the line file's
// extension varies; the other two are written in upper case. Just the contents are encoded, and
// the name's bytes go through as given.
void WriteSet(const TempDir& dir, const std::string& base, const std::string& lineExtension) {
  dir.WriteCp932(base + lineExtension, kExampleLines);
  dir.WriteCp932(base + "CHG", kExampleTransfers);
  dir.WriteCp932(base + "LND", kExampleLandmarks);
}

void MakeFifo(const TempDir& dir, const char* name) {
  if (mkfifo((dir.path() / name).c_str(), 0600) != 0) {
    ADD_FAILURE() << "mkfifo " << name;
  }
}

// resize_file needs an existing file, so an empty one is written first. Growing it stores no data
// where the file system supports holes.
void MakeSparse(const TempDir& dir, const char* name, std::uintmax_t size) {
  dir.WriteBytes(name, "");
  fs::resize_file(dir.path() / name, size);
}

}  // namespace

// Building the table touches no disk; a set is made only when a caller runs the row's prepare on a
// directory. The counts follow from how far the load gets in the example's 3 lines, 2 transfer
// points and 2 landmarks: a stop in the line file leaves 0, 0, 0, one in the transfer file 3, 0,
// 0, one in the landmark file 3, 2, 0, and a complete load 3, 2, 2.
std::vector<BrokenInput> BrokenInputs() {
  using enum DataFile;
  using enum FileError;
  constexpr ReadStatus kRead = ReadStatus::kComplete;  // not read, or read whole
  return {
      {"SparseLineFileOf64GiB",
       [](const TempDir& d) {
         // The wide type is needed because 64 << 30 is 68719476736, which does not fit in a 32-bit
         // int. The expected message holds the same number.
         MakeSparse(d, "NUVA.EKI", std::uintmax_t{64} << 30);
         return "NUVA.EKI";
       },
       false, kLineFile, kTooLarge, kRead, 0, 0, 0, 0, 2, "is too large (68719476736 bytes"},
      {"LineFileOneByteOverTheLimit",
       [](const TempDir& d) {
         // The message expects 67108865 bytes, so this row also ties the limit to 67108864;
         // changing the limit means changing the text.
         MakeSparse(d, "NUVA.EKI", kMaxDataFileBytes + 1);
         return "NUVA.EKI";
       },
       false, kLineFile, kTooLarge, kRead, 0, 0, 0, 0, 2, "is too large (67108865 bytes"},
      {"LineFileLinkedToDevZero",
       [](const TempDir& d) {
         // /dev/zero never reaches an end, so the file's type has to be checked through the link
         // before reading it to the end.
         fs::create_symlink("/dev/zero", d.path() / "NUVA.EKI");
         return "NUVA.EKI";
       },
       false, kLineFile, kNotRegularFile, kRead, 0, 0, 0, 0, 2, "is not a regular file"},
      {"DevZeroGivenAsThePath", [](const TempDir&) { return "/dev/zero"; }, false, kLineFile,
       kNotRegularFile, kRead, 0, 0, 0, 0, 2, "is not a regular file"},
      {"LineFileIsAFifo",
       [](const TempDir& d) {
         MakeFifo(d, "NUVA.EKI");
         return "NUVA.EKI";
       },
       false, kLineFile, kNotRegularFile, kRead, 0, 0, 0, 0, 2, "is not a regular file"},
      {"TransferFileIsAFifo",
       [](const TempDir& d) {
         d.WriteCp932("NUVA.EKI", kExampleLines);
         MakeFifo(d, "NUVA.CHG");
         // This file is good, yet the expected landmark count is 0: the load stops at the transfer
         // file before it.
         d.WriteCp932("NUVA.LND", kExampleLandmarks);
         return "NUVA.EKI";
       },
       false, kTransferFile, kNotRegularFile, kRead, 0, 3, 0, 0, 1, "is not a regular file"},
      {"LineFileIsADirectory",
       [](const TempDir& d) {
         fs::create_directory(d.path() / "NUVA.EKI");
         return "NUVA.EKI";
       },
       false, kLineFile, kDirectory, kRead, 0, 0, 0, 0, 2, "is a directory"},
      {"ReadErrorInTheLandmarkFile",
       [](const TempDir& d) {
         d.WriteCp932("NUVA.EKI", kExampleLines);
         d.WriteCp932("NUVA.CHG", kExampleTransfers);
         // A regular file by its looks whose first read fails with EIO.
         fs::create_symlink("/proc/self/mem", d.path() / "NUVA.LND");
         return "NUVA.EKI";
       },
       false, kLandmarkFile, kReadError, kRead, 0, 3, 2, 0, 1, "gave an I/O error"},
      {"NoLineFile", [](const TempDir&) { return "NUVA.EKI"; }, false, kLineFile, kNotFound, kRead,
       0, 0, 0, 0, 2, "was not found"},
      {"NoName", [](const TempDir&) { return ""; }, false, kLineFile, kNoName, kRead, 0, 0, 0, 0, 2,
       "has no name"},
      {"LineFileCutInsideARecord",
       [](const TempDir& d) {
         d.WriteCp932("NUVA.EKI", "こもれび交通,本線,あさひ,/\r\nこもれび交通");
         return "NUVA.EKI";
       },
       false, kLineFile, kNone, ReadStatus::kPastEnd, 2, 0, 0, 0, 1, "ends inside a record"},
      {"TransferFileCutInsideARecord",
       [](const TempDir& d) {
         d.WriteCp932("NUVA.EKI", kExampleLines);
         d.WriteCp932("NUVA.CHG", "こもれび交通,本線,さくら,+,\r\nこもれび交通,環状線");
         return "NUVA.EKI";
       },
       false, kTransferFile, kNone, ReadStatus::kPastEnd, 2, 3, 0, 0, 1, "ends inside a record"},
      {"DotInTheDirectoryPart",
       [](const TempDir& d) {
         // The directory has a dot of its own. The names of the other two files must come from the
         // last part of the path, since cutting at the first dot would leave "v1".
         fs::create_directory(d.path() / "v1.2");
         WriteSet(d, "v1.2/x.", "eki");
         return "v1.2/x.eki";
       },
       true, kLineFile, kNone, kRead, 0, 3, 2, 2, 0, "no problems found"},
      {"DotSlashBeforeTheName",
       [](const TempDir& d) {
         WriteSet(d, "NUVA.", "EKI");
         return "./NUVA.EKI";
       },
       true, kLineFile, kNone, kRead, 0, 3, 2, 2, 0, "no problems found"},
      {"ParentDirectoryInThePath",
       [](const TempDir& d) {
         // "sub" has to exist although nothing is put in it, because the system walks through it
         // before going back up with "..".
         fs::create_directories(d.path() / "sets" / "sub");
         WriteSet(d, "sets/x.", "eki");
         return "sets/sub/../x.eki";
       },
       true, kLineFile, kNone, kRead, 0, 3, 2, 2, 0, "no problems found"},
      {"UndecodableFileName",
       [](const TempDir& d) {
         // The same bytes as in kUndecodableLineFile, without its extension. 0x89 can't begin a
         // UTF-8 character, so the name must reach the file system without being decoded.
         WriteSet(d, "\x89\x77.", "eki");
         return kUndecodableLineFile;
       },
       true, kLineFile, kNone, kRead, 0, 3, 2, 2, 0, "no problems found"},
  };
}

}  // namespace sorvela::testing
