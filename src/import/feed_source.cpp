// Reading a feed's tables out of a zip archive (libzip) or a directory, within the limits.
#include "import/feed_source.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/bounded_file.h"

namespace sorvela {
namespace {

// Streams a feed's tables in chunks, from a directory or a zip archive, and holds the reads to one
// byte budget. FeedSource::Open decides between the two, and a set archive_ marks a zip from then
// on. CheckDeclaredSizes can refuse an oversized zip early; Read then passes chunks on through
// ReadLimitedFile or libzip and adds what it delivered to read_. TableLimit works out from read_
// and limits_ what the next table may hold, so earlier reads narrow later ones. A read that fails
// may have delivered chunks already.
constexpr std::size_t kChunk = 1 << 16;

}  // namespace

// Picks the largest unit that fits, then writes a whole number when the size divides evenly and
// one decimal otherwise: 2048 bytes become "2 KiB", 1536 become "1.5 KiB", and 1023 stay "1023
// bytes".
std::string SizeText(std::uint64_t bytes) {
  constexpr std::uint64_t kKiB = 1024;
  const auto scaled = [&](std::uint64_t unit, const char* name) {
    if (bytes % unit == 0) {
      return std::to_string(bytes / unit) + " " + name;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s",
                  static_cast<double>(bytes) / static_cast<double>(unit), name);
    return std::string(text);
  };
  if (bytes >= kKiB * kKiB * kKiB) {
    return scaled(kKiB * kKiB * kKiB, "GiB");
  }
  if (bytes >= kKiB * kKiB) {
    return scaled(kKiB * kKiB, "MiB");
  }
  if (bytes >= kKiB) {
    return scaled(kKiB, "KiB");
  }
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

bool ReadLimitedFile(const std::filesystem::path& path, std::uint64_t limit, const ChunkSink& sink,
                     std::string& error, const std::string& limitText) {
  const auto fail = [&](const std::string& why) {
    error = "cannot read " + path.string() + ": " + why;
    return false;
  };
  const BoundedRead read = StreamBoundedFile(path, limit, sink);
  if (read.error == FileError::kNone) {
    return true;
  }
  if (read.error == FileError::kTooLarge) {
    return fail("it is larger than " +
                (limitText.empty() ? "the " + SizeText(limit) + " it may have" : limitText));
  }
  return fail(BoundedReadFailureText(read));
}

// Owns the libzip handle. Being defined here keeps zip.h out of the header; the moves and the
// destructor of FeedSource are defaulted further down because unique_ptr needs this type complete
// there.
struct FeedSource::Archive {
  zip_t* zip = nullptr;
  ~Archive() {
    if (zip != nullptr) {
      // Closes the archive without writing anything back, which suits one that is only read.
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
      const char* entry = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
      if (entry == nullptr) {
        continue;
      }
      const std::string_view name(entry);
      // The first slash must be the one before the file name, so exactly one folder is allowed:
      // "feed/stops.txt" matches stops.txt, while "a/feed/stops.txt" does not. When several
      // folders hold the file, the first entry wins.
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

std::optional<FeedSource> FeedSource::Open(const std::filesystem::path& feed, std::string& error,
                                           const FeedLimits& limits) {
  std::error_code ec;
  FeedSource source;
  source.limits_ = limits;
  if (std::filesystem::is_directory(feed, ec)) {
    source.directory_ = feed;
    return source;
  }
  if (!std::filesystem::is_regular_file(feed, ec)) {
    // A link loop or an over-long name is no missing feed: say what stands in the way.
    error = ec && ec != std::errc::no_such_file_or_directory
                ? "cannot open the feed " + feed.string() + ": " + ec.message()
                : "no feed at " + feed.string() + ": give a .zip file or a directory of its tables";
    return std::nullopt;
  }
  int zipError = 0;
  zip_t* zip = zip_open(feed.c_str(), ZIP_RDONLY, &zipError);
  if (zip == nullptr) {
    // zip_open gives a bare code. The text made from it belongs to details, so it is copied into
    // error before zip_error_fini releases it.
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
  // Looks at a link itself, not at its target, so a dangling link counts as present, and reading
  // it then gives the reason.
  return std::filesystem::symlink_status(directory_ / file, ec).type() !=
         std::filesystem::file_type::not_found;
}

// The smaller of a table's limit and what the feed has left. The inner min keeps the unsigned
// subtraction from wrapping if read_ is above feedBytes. With 512 MiB a table and 1 GiB a feed,
// 700 MiB already read leave 324 MiB.
std::uint64_t FeedSource::TableLimit() const {
  return std::min(limits_.tableBytes, limits_.feedBytes - std::min(read_, limits_.feedBytes));
}

// Names whichever limit binds: with 700 MiB of 1 GiB read, "the 324 MiB left of the 1 GiB a whole
// feed may have".
std::string FeedSource::LimitText() const {
  return limits_.tableBytes <= TableLimit()
             ? "the " + SizeText(limits_.tableBytes) + " a table may have"
             : "the " + SizeText(TableLimit()) + " left of the " + SizeText(limits_.feedBytes) +
                   " a whole feed may have";
}

// A size of 0 means that the total is unknown, as when an entry runs over while it is inflated.
std::string FeedSource::OverLimit(std::string_view file, std::uint64_t size) const {
  return std::string(file) +
         (size > 0 ? " is " + SizeText(size) + " uncompressed, more than " : " holds more than ") +
         LimitText();
}

bool FeedSource::CheckDeclaredSizes(const std::vector<std::string_view>& files,
                                    std::string& error) const {
  if (!archive_) {
    return true;
  }
  std::uint64_t total = 0;
  for (const std::string_view file : files) {
    const std::optional<zip_uint64_t> index = archive_->Find(file);
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Entries that are absent or declare no size are passed over, not refused; Read still counts
    // their bytes as they come. The size field means something only when its valid bit is set.
    if (!index || zip_stat_index(archive_->zip, *index, 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
      continue;
    }
    if (stat.size > limits_.tableBytes) {
      error = OverLimit(file, stat.size);
      return false;
    }
    total += stat.size;
  }
  if (total > limits_.feedBytes) {
    error = "the feed's tables are " + SizeText(total) + " uncompressed, more than the " +
            SizeText(limits_.feedBytes) + " a whole feed may have";
    return false;
  }
  return true;
}

// Const to callers, yet it raises the mutable read_: two threads must not read one source at once,
// and a table read twice is charged twice.
bool FeedSource::Read(std::string_view file, const ChunkSink& sink, std::string& error) const {
  const std::uint64_t limit = TableLimit();
  std::uint64_t total = 0;
  const auto counted = [&](std::string_view chunk) {
    total += chunk.size();
    sink(chunk);
  };
  if (!archive_) {
    const bool read = ReadLimitedFile(directory_ / file, limit, counted, error, LimitText());
    // Charged even when the read failed, since these bytes did go to the sink.
    read_ += total;
    return read;
  }
  const std::optional<zip_uint64_t> index = archive_->Find(file);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (index && zip_stat_index(archive_->zip, *index, 0, &stat) == 0 &&
      (stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > limit) {
    error = OverLimit(file, stat.size);
    return false;
  }
  zip_file_t* entry = index ? zip_fopen_index(archive_->zip, *index, 0) : nullptr;
  if (entry == nullptr) {
    error = "cannot read " + std::string(file) + " in the archive: " + zip_strerror(archive_->zip);
    return false;
  }
  std::vector<char> buffer(kChunk);
  zip_int64_t got = 0;
  bool over = false;
  while ((got = zip_fread(entry, buffer.data(), buffer.size())) > 0) {
    if (total + static_cast<std::uint64_t>(got) > limit) {
      over = true;  // the entry holds more than it declares
      break;
    }
    counted(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
  read_ += total;
  if (over) {
    error = OverLimit(file, 0);
  } else if (got < 0) {
    // The message belongs to the open entry, so it is taken before zip_fclose.
    error = "cannot read " + std::string(file) + " in the archive: " + zip_file_strerror(entry);
  }
  zip_fclose(entry);
  // got is 0 only at the entry's end: it is negative after a read fault and still positive after
  // the break.
  return !over && got == 0;
}

}  // namespace sorvela
