// Loading a file set (line, transfer and landmark file) into the network tables.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "network/network_tables.h"
#include "network/overflow_codes.h"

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

// The three readings, each over the code page 932 bytes of its file. Each stores what it reads as
// it goes and sets its count only when it has read the file to its end; exceeded capacities are
// reported through `report` (if it is set) as they happen.
ReadResult ReadLineFile(Network& network, std::string_view bytes, const OverflowReporter& report);
ReadResult ReadTransferFile(Network& network, std::string_view bytes,
                            const OverflowReporter& report);
ReadResult ReadLandmarkFile(Network& network, std::string_view bytes,
                            const OverflowReporter& report);

// The data file `name` in `directory`; when no file has exactly that name, the one whose name
// differs only in the case of its letters (NUVA.CHG finds nuva.chg).
std::filesystem::path FindDataFile(const std::filesystem::path& directory, std::string_view name);

// The whole content of the file `name` in `directory`, found as FindDataFile finds it; nullopt
// when it does not exist or cannot be read.
std::optional<std::string> ReadDataFileBytes(const std::filesystem::path& directory,
                                             std::string_view name);

// The start-up load: NUVA.EKI, NUVA.CHG and NUVA.LND from `directory`, each followed by its
// linking. Stops silently at the first failure, keeping what was stored so far; exceeded
// capacities are reported through `report` as they happen.
void LoadStartupSet(Network& network, const std::filesystem::path& directory,
                    const OverflowReporter& report);

}  // namespace sorvela
