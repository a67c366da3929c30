// Reading a feed's tables out of a zip archive (libzip) or a directory.
#include "import/feed_source.h"

#include <zip.h>

#include <fstream>
#include <vector>

namespace sorvela {

struct FeedSource::Archive {
  zip_t* zip = nullptr;
  ~Archive() {
    if (zip != nullptr) {
      zip_discard(zip);
    }
  }

  // The entry of `file`: at the root, or else in the one folder of an archive that was made
  // from a folder (feeds are often zipped that way).
  std::optional<zip_uint64_t> Find(std::string_view file) const {
    const zip_int64_t exact = zip_name_locate(zip, std::string(file).c_str(), 0);
    if (exact >= 0) {
      return static_cast<zip_uint64_t>(exact);
    }
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    const std::string suffix = "/" + std::string(file);
    for (zip_int64_t i = 0; i < count; ++i) {
      const std::string_view name(zip_get_name(zip, static_cast<zip_uint64_t>(i), 0));
      if (name.size() > suffix.size() && name.ends_with(suffix) &&
          name.find('/') == name.size() - suffix.size()) {
        return static_cast<zip_uint64_t>(i);
      }
    }
    return std::nullopt;
  }
};

FeedSource::FeedSource(FeedSource&&) noexcept = default;
FeedSource& FeedSource::operator=(FeedSource&&) noexcept = default;
FeedSource::~FeedSource() = default;

std::optional<FeedSource> FeedSource::Open(const std::filesystem::path& feed, std::string& error) {
  std::error_code ec;
  FeedSource source;
  if (std::filesystem::is_directory(feed, ec)) {
    source.directory_ = feed;
    return source;
  }
  if (!std::filesystem::is_regular_file(feed, ec)) {
    error = "no feed at " + feed.string() + ": give a .zip file or a directory of its tables";
    return std::nullopt;
  }
  int zipError = 0;
  zip_t* zip = zip_open(feed.c_str(), ZIP_RDONLY, &zipError);
  if (zip == nullptr) {
    zip_error_t details;
    zip_error_init_with_code(&details, zipError);
    error = "cannot open " + feed.string() + " as a zip archive: " + zip_error_strerror(&details);
    zip_error_fini(&details);
    return std::nullopt;
  }
  source.archive_ = std::make_unique<Archive>();
  source.archive_->zip = zip;
  return source;
}

bool FeedSource::Has(std::string_view file) const {
  if (archive_) {
    return archive_->Find(file).has_value();
  }
  std::error_code ec;
  return std::filesystem::is_regular_file(directory_ / file, ec);
}

bool FeedSource::Read(std::string_view file, const ChunkSink& sink, std::string& error) const {
  std::vector<char> buffer(1 << 16);
  if (!archive_) {
    std::ifstream in(directory_ / file, std::ios::binary);
    if (!in) {
      error = "cannot read " + (directory_ / file).string();
      return false;
    }
    while (in) {
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      if (in.gcount() > 0) {
        sink(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
      }
    }
    if (in.bad()) {
      error = "cannot read " + (directory_ / file).string();
      return false;
    }
    return true;
  }
  const std::optional<zip_uint64_t> index = archive_->Find(file);
  zip_file_t* entry = index ? zip_fopen_index(archive_->zip, *index, 0) : nullptr;
  if (entry == nullptr) {
    error = "cannot read " + std::string(file) + " in the archive: " + zip_strerror(archive_->zip);
    return false;
  }
  zip_int64_t got = 0;
  while ((got = zip_fread(entry, buffer.data(), buffer.size())) > 0) {
    sink(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
  if (got < 0) {
    error = "cannot read " + std::string(file) + " in the archive: " + zip_file_strerror(entry);
  }
  zip_fclose(entry);
  return got == 0;
}

}  // namespace sorvela
