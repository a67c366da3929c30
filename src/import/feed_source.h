// Where a transit feed's tables come from: a zip archive or a directory of CSV files.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sorvela {

// Receives a table's bytes in order, a chunk at a time.
using ChunkSink = std::function<void(std::string_view chunk)>;

class FeedSource {
 public:
  // Opens `feed`, a .zip file or a directory; nullopt with `error` when it is neither.
  static std::optional<FeedSource> Open(const std::filesystem::path& feed, std::string& error);

  FeedSource(FeedSource&&) noexcept;
  FeedSource& operator=(FeedSource&&) noexcept;
  ~FeedSource();

  // Whether the feed holds the table `file` ("stops.txt").
  bool Has(std::string_view file) const;
  // Streams the table `file` to `sink`; false with `error` when it cannot be read.
  bool Read(std::string_view file, const ChunkSink& sink, std::string& error) const;

 private:
  struct Archive;
  FeedSource() = default;

  std::filesystem::path directory_;   // a directory feed
  std::unique_ptr<Archive> archive_;  // or a zip archive
};

}  // namespace sorvela
