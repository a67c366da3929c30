// Reading a regular file within a size limit: the data files, the state files, a feed's tables.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/network/data_source.h"

namespace sorvela {

// Receives a file's bytes in order, a chunk at a time.
using ChunkSink = std::function<void(std::string_view chunk)>;

// How a bounded read went: kNone, or why it stopped.
struct BoundedRead {
  FileError error = FileError::kNone;
  std::uintmax_t size = 0;    // the bytes read; for kTooLarge the size that was too large
  int systemError = 0;        // the errno of the call that failed, when one did
  std::string_view fileType;  // kDirectory, kNotRegularFile: "a directory", "a FIFO", ...
};

// Both open the file without waiting, so that a FIFO, a device or a directory is refused at
// once, and look at its size before a byte is read; a file that grows while it is read stops
// at `limit`. Interrupted reads go on.
//
// The whole file into `bytes`, sized once from the file's size; emptied when the read fails.
BoundedRead ReadBoundedFile(const std::filesystem::path& path, std::uintmax_t limit,
                            std::string& bytes) noexcept;
// The file to `sink`, a chunk at a time; what `sink` throws goes through.
BoundedRead StreamBoundedFile(const std::filesystem::path& path, std::uintmax_t limit,
                              const ChunkSink& sink);

// Why a read other than kTooLarge failed, in English: "it is a FIFO, not a file", or the
// system's words ("No such file or directory").
std::string BoundedReadFailureText(const BoundedRead& read);

}  // namespace sorvela
