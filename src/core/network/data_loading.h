// Loading a file set (line, transfer and landmark file) into the network tables.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/network/network_tables.h"
#include "core/network/overflow_codes.h"

namespace sorvela {

enum class ReadStatus : int8_t {
  kComplete,  // read to its end; the file's count is set
  kPastEnd,   // the file ended where a field was still due
  kNoRoom,    // a value had no room in its table (its overflow code has been reported)
};

// How one reading ended. `line` (from 1) is where it stopped: the line of the value that had no
// room, or of the last field of a file that ended too soon; 0 when complete.
struct ReadResult {
  ReadStatus status = ReadStatus::kComplete;
  int32_t line = 0;
};

// What a reading has just stored, and the line (from 1) of the field it came from, for tools
// that point at the lines of a data file. `record` is the line, transfer point or landmark
// number; `slot` the station, branch or access number, or the count a closing marker set.
enum class StoredField : int8_t {
  kLineNames,     // operator and line name of line `record`
  kStation,       // station `slot` of line `record`
  kLineEnd,       // the "/" or "//" closing line `record`; `slot` is its station count
  kBranch,        // branch `slot` of transfer point `record`, at the line of its operator
  kXferPointEnd,  // the "/" closing transfer point `record`; `slot` is its branch count
  kLandmarkName,  // the name of landmark `record`
  kAccess,        // access station `slot` of landmark `record`, at the line of its operator
  kLandmarkEnd,   // the "/" closing landmark `record`; `slot` is its access count
};

struct StoredAt {
  StoredField field = StoredField::kLineNames;
  int16_t record = 0;
  int16_t slot = 0;
  int32_t line = 0;
};

using StoreObserver = std::function<void(const StoredAt&)>;

// The three readings, each over the code page 932 bytes of its file. Each stores what it reads as
// it goes and sets its count only when it has read the file to its end; exceeded capacities are
// reported through `report` (if it is set) as they happen. A closing marker is told to `observe`
// before the capacity test that follows it.
ReadResult ReadLineFile(Network& network, std::string_view bytes, const OverflowReporter& report,
                        const StoreObserver& observe = {});
ReadResult ReadTransferFile(Network& network, std::string_view bytes,
                            const OverflowReporter& report, const StoreObserver& observe = {});
ReadResult ReadLandmarkFile(Network& network, std::string_view bytes,
                            const OverflowReporter& report, const StoreObserver& observe = {});

// The data file `name` in `directory`; when no file has exactly that name, the one whose name
// differs only in the case of its letters (NUVA.CHG finds nuva.chg). A name with a "/" is a path
// from `directory`, its last part looked for in the directory it names.
std::filesystem::path FindDataFile(const std::filesystem::path& directory, std::string_view name);

// Why a data file was not read.
enum class FileError : int8_t {
  kNone,
  kNoName,          // the name is empty
  kNotFound,        // no file of that name
  kNoPermission,    // this user may not read it
  kDirectory,       // a directory
  kNotRegularFile,  // a FIFO, a device or a socket: reading one may wait for ever or never end
  kTooLarge,        // more than kMaxDataFileBytes
  kReadError,       // it could not be opened or read for another reason (an I/O error, say)
  kOutOfMemory,     // there was no memory for it, or for what its reading stores
};

// Far above any set that fits the tables (a full one is under 2 MB); a larger file is refused
// before a byte of it is read.
inline constexpr std::uintmax_t kMaxDataFileBytes = std::uintmax_t{64} << 20;

// The content of a data file, or why there is none.
struct DataFileContent {
  FileError error = FileError::kNone;
  std::uintmax_t size = 0;  // the file's size in bytes, once known (kTooLarge: how large)
  std::string bytes;
};

// Reads the regular file at `path` whole. It is opened without waiting and looked at before
// anything is read, so a FIFO or a device is refused at once, and so is a file larger than
// kMaxDataFileBytes; the memory taken is the file's size. Throws nothing.
DataFileContent ReadDataFile(const std::filesystem::path& path) noexcept;

// The files of one set, in the order they are loaded.
enum class DataFile : int8_t { kLineFile, kTransferFile, kLandmarkFile };

// The transfer and landmark file of the set whose line file is `lineFileName`: its last path
// part up to and including its first ".", then "CHG" or "LND", in the same directory
// (a.b.eki gives a.CHG, v1.2/x.eki gives v1.2/x.CHG); a last part without a "." gives "CHG"
// and "LND" themselves.
std::string TransferFileName(std::string_view lineFileName);
std::string LandmarkFileName(std::string_view lineFileName);

// How the load of a set ended.
struct LoadResult {
  bool complete = true;                      // every file read to its end and linked
  DataFile stoppedIn = DataFile::kLineFile;  // otherwise, the file where loading stopped,
  bool unreadable = false;                   // because it could not be opened or read,
  FileError fileError = FileError::kNone;    //   for this reason,
  std::uintmax_t fileSize = 0;               //   (kTooLarge: its size)
  ReadResult reading;                        // or else how its reading ended
  std::filesystem::path path;                // the file where loading stopped, as looked for
};

// Optional watchers of a load, for tools that report on a data set.
struct LoadWatch {
  // Each file's name and bytes, just before they are read.
  std::function<void(DataFile, const std::string& name, std::string_view bytes)> reading;
  // Everything each reading stores.
  std::function<void(DataFile, const StoredAt&)> stored;
};

// The line file of the set the program loads at start, from the directory it starts in.
inline constexpr std::string_view kDefaultLineFileName = "NUVA.EKI";

// Loads the set named by its line file from `directory`, at start (kDefaultLineFileName into
// the empty tables) and as the data-file window does once it has emptied the tables: the line file,
// the transfer file and its linking, then LandmarkCount 0, the landmark file and its linking. Stops
// at the first failure, keeping what was stored so far; exceeded capacities are reported through
// `report` as they happen. Throws nothing: running out of memory stops the load as an unreadable
// file does.
LoadResult LoadFileSet(Network& network, const std::filesystem::path& directory,
                       std::string_view lineFileName, const OverflowReporter& report,
                       const LoadWatch& watch = {});

}  // namespace sorvela
