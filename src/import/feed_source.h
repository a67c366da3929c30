// Where a transit feed's tables come from: a zip archive or a directory of CSV files, each table
// read within a size limit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bounded_file.h"

namespace sorvela {

// How much of a feed is read at most, uncompressed: far above a city's rail network, low enough
// that what a feed's rows leave in memory stays within a few gigabytes.
struct FeedLimits {
  std::uint64_t tableBytes = std::uint64_t{512} << 20;  // one table, or the landmark list
  std::uint64_t feedBytes = std::uint64_t{1} << 30;     // all the tables read together
};

// The size in bytes as a person reads it: "512 MiB", "3.2 GiB", "900 bytes".
std::string SizeText(std::uint64_t bytes);

// Reads the regular file at `path` to `sink`, at most `limit` bytes: it is opened without
// waiting, so that a FIFO, a device or a directory is refused at once, and its size is looked at
// before a byte is read; a file that grows while read stops at the limit. False with `error`
// ("cannot read PATH: why"); `limitText` says what the limit is ("the 512 MiB a table may have").
bool ReadLimitedFile(const std::filesystem::path& path, std::uint64_t limit, const ChunkSink& sink,
                     std::string& error, const std::string& limitText = "");

class FeedSource {
 public:
  // Opens `feed`, a .zip file or a directory; nullopt with `error` when it is neither.
  static std::optional<FeedSource> Open(const std::filesystem::path& feed, std::string& error,
                                        const FeedLimits& limits = {});

  FeedSource(FeedSource&&) noexcept;
  FeedSource& operator=(FeedSource&&) noexcept;
  ~FeedSource();

  // Whether the feed holds the table `file` ("stops.txt"), of whatever type: a directory entry
  // that is no regular file is there, and reading it says why it cannot be read.
  bool Has(std::string_view file) const;
  // Refuses, before any table is read, a feed whose zip declares one of `files` larger than a
  // table may be, or all of them together larger than the feed may be. A directory's tables are
  // looked at as each is read.
  bool CheckDeclaredSizes(const std::vector<std::string_view>& files, std::string& error) const;
  // Streams the table `file` to `sink`; false with `error` when it cannot be read or is larger
  // than a table may be, or than what is left of the feed's limit. A zip entry is refused by
  // its declared size before it is inflated, and stopped while inflating when it is larger.
  bool Read(std::string_view file, const ChunkSink& sink, std::string& error) const;

 private:
  struct Archive;
  FeedSource() = default;
  std::uint64_t TableLimit() const;
  std::string LimitText() const;
  std::string OverLimit(std::string_view file, std::uint64_t size) const;

  std::filesystem::path directory_;   // a directory feed
  std::unique_ptr<Archive> archive_;  // or a zip archive
  FeedLimits limits_;
  mutable std::uint64_t read_ = 0;  // bytes of the feed's tables read so far
};

}  // namespace sorvela
