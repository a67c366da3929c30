// Test fixture: broken data sets and bad file systems, each with what loading it must come to.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/network/data_loading.h"
#include "support/temp_dir.h"

namespace sorvela::testing {

struct BrokenInput {
  const char* name;
  // Makes the set in `directory`; returns the line file's name as a user gives it.
  std::function<std::string(const TempDir& directory)> prepare;
  // The load: complete, or where it stops and why.
  bool complete;
  DataFile stoppedIn;
  FileError fileError;  // kNone: the file was read, and its reading stopped with `status`
  ReadStatus status;    // when read
  int32_t line;         // of the stop, when read
  int16_t lineCount;    // the counts the load leaves in empty tables
  int16_t xferPointCount;
  int16_t landmarkCount;
  // sorvela-cli check: its exit status (2 when there is no line file to read, 1 for a problem)
  // and a piece of what it says about the file.
  int cliStatus;
  const char* cliSays;
};

// Large files are made sparse, so no case takes room on the disk.
std::vector<BrokenInput> BrokenInputs();

// The bytes of a file name that is no UTF-8: "駅" in code page 932, then ".eki".
inline constexpr const char* kUndecodableLineFile = "\x89\x77.eki";

}  // namespace sorvela::testing
