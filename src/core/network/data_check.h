// Checking a data set: what its loading would stop at, drop or leave unlinked, with file lines.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/data_loading.h"
#include "core/network/network_tables.h"

namespace sorvela {

enum class ProblemKind : int8_t {
  kUnreadableFile,            // the file cannot be opened or read; loading stops there
  kUndecodableBytes,          // `count` cells on `line` that are no character of code page 932
  kReadPastEnd,               // the file ends inside a record; loading stops there
  kUnfinishedRecord,          // the last record, begun on `line`, is never closed: not counted
  kCapacity,                  // overflow `code`; with `stopped`, the reading stopped on `line`
  kUnmatchedBranch,           // branch `slot` of transfer point `record` names no station
  kUnmatchedAccess,           // access station `slot` of landmark `record` names no station
  kStationInSeveralBranches,  // one station named by the branches on `otherLines` and `line`
  kNearName,                  // `name` differs from `nearName` only by spaces or width
  kLongName,                  // a `role` name of `count` characters, more than a window shows
};

// Which kind of name a near-name problem is about.
enum class NameRole : int8_t { kOperator, kLine, kStation, kLandmark };

struct DataProblem {
  ProblemKind kind = ProblemKind::kUnreadableFile;
  // kUnreadableFile: why, as LoadFailureReason says it ("is a directory").
  std::string why;
  DataFile file = DataFile::kLineFile;
  int32_t line = 0;  // from 1; 0 when the problem concerns the whole file
  int16_t record = 0;
  int16_t slot = 0;
  int16_t code = 0;      // kCapacity: the overflow code
  int32_t count = 0;     // kUndecodableBytes: how many cells on the line; kLongName: characters
  bool stopped = false;  // kCapacity: the reading stopped there, with nothing stored for it
  // kUnmatchedBranch, kUnmatchedAccess: true when no line has that operator and line name,
  // false when the line exists but has no such station.
  bool lineMissing = false;
  // The names as the file gives them: the unmatched branch or access station, or the station
  // named by several branches.
  std::string operatorName;
  std::string lineName;
  std::string stationName;
  // kNearName: the role and the name (kUnmatchedAccess: the landmark's name); and for it and
  // for the unmatched ones, the line-file name that differs from it only by spaces or width
  // ("operator/line" for a missing line), empty when there is none.
  NameRole role = NameRole::kStation;
  std::string name;
  std::string nearName;
  DataFile nearFile = DataFile::kLineFile;
  int32_t nearLine = 0;
  // kStationInSeveralBranches: the lines of the earlier branches; the one on `line` counts.
  std::vector<int32_t> otherLines;
};

inline constexpr std::size_t kProblemKindCount =
    static_cast<std::size_t>(ProblemKind::kLongName) + 1;

// Of each kind of problem the first this many, by file and line, are kept; the rest are only
// counted, so that checking a file with a fault on every line needs little more than the file.
inline constexpr int64_t kKeptPerKind = 100;

struct DataCheckReport {
  std::array<std::string, 3> fileNames;  // line, transfer and landmark file, as looked for
  LoadOutcome load;
  std::vector<DataProblem> problems;  // by file, then by line; at most kKeptPerKind of a kind
  // Of each kind (indexed by ProblemKind), how many more were found than are kept.
  std::array<int64_t, kProblemKindCount> unkept{};
  // What the loading leaves in the tables.
  int16_t lineCount = 0;
  int32_t stationCount = 0;  // over all lines
  int16_t xferPointCount = 0;
  int16_t landmarkCount = 0;
};

// Loads the set named by `lineFileName` from `files` into `network`, exactly as LoadFileSet
// does, and reports on it. `network` should be empty.
DataCheckReport CheckFileSet(Network& network, const DataFileSource& files,
                             std::string_view lineFileName);

}  // namespace sorvela
