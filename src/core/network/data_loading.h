// Loading a file set (line, transfer and landmark file) into the network tables.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/network/data_source.h"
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

// The files of one set, in the order they are loaded.
enum class DataFile : int8_t { kLineFile, kTransferFile, kLandmarkFile };

// The transfer and landmark file of the set whose line file is `lineFileName`: its last path
// part up to and including its first ".", then "CHG" or "LND", in the same directory
// (a.b.eki gives a.CHG, v1.2/x.eki gives v1.2/x.CHG); a last part without a "." gives "CHG"
// and "LND" themselves.
std::string TransferFileName(std::string_view lineFileName);
std::string LandmarkFileName(std::string_view lineFileName);
// The set's timetable, named the same way with "TTB" (NUVA.EKI gives NUVA.TTB).
std::string TimetableFileName(std::string_view lineFileName);

// How the load of a set ended.
enum class LoadEnd : int8_t {
  kComplete,      // every file read to its end and linked
  kUnreadable,    // a file could not be had, for the reason `fileError` gives
  kEndsInRecord,  // a file ended where a field was still due
  kNoRoom,        // a value had no room in its table (its overflow code has been reported)
};

struct LoadOutcome {
  LoadEnd end = LoadEnd::kComplete;
  DataFile file = DataFile::kLineFile;     // unless complete: the file where loading stopped,
  std::string path;                        //   as the source looked for it (empty: no name)
  FileError fileError = FileError::kNone;  // kUnreadable: why
  std::uintmax_t fileSize = 0;             // kUnreadable for kTooLarge: the file's size
  int32_t line = 0;  // kEndsInRecord, kNoRoom: the line (from 1) it stopped at

  bool Complete() const { return end == LoadEnd::kComplete; }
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

// Loads the set named by its line file from `files`, at start (kDefaultLineFileName into
// the empty tables) and as the data-file window does once it has emptied the tables: the line file,
// the transfer file and its linking, then LandmarkCount 0, the landmark file and its linking. Stops
// at the first failure, keeping what was stored so far; exceeded capacities are reported through
// `report` as they happen. Throws nothing: running out of memory stops the load as an unreadable
// file does.
LoadOutcome LoadFileSet(Network& network, const DataFileSource& files,
                        std::string_view lineFileName, const OverflowReporter& report,
                        const LoadWatch& watch = {});

}  // namespace sorvela
