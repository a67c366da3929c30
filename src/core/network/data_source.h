// Where a load gets the data files from: a file's name in, its bytes or why there are none out.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace sorvela {

// Why a data file was not read.
enum class FileError : int8_t {
  kNone,
  kNoName,          // the name is empty
  kNotFound,        // no file of that name
  kNoPermission,    // this user may not read it
  kDirectory,       // a directory
  kNotRegularFile,  // a FIFO, a device or a socket: reading one may wait for ever or never end
  kTooLarge,        // more than kMaxDataFileBytes
  kSymlinkLoop,     // its path runs into a loop of symbolic links
  kNameTooLong,     // its path or one of its names is longer than the file system allows
  kReadError,       // it could not be opened or read for another reason (an I/O error, say)
  kOutOfMemory,     // there was no memory for it, or for what its reading stores
  kBeingReplaced,   // its set is being replaced by another (an import's switch is unfinished)
};

// Far above any set that fits the tables (a full one is under 2 MB); a larger file is refused
// before a byte of it is read.
inline constexpr std::uintmax_t kMaxDataFileBytes = std::uintmax_t{64} << 20;

// The content of a data file, or why there is none.
struct DataFileContent {
  FileError error = FileError::kNone;
  std::uintmax_t size = 0;  // the file's size in bytes, once known (kTooLarge: how large)
  std::string bytes;
  std::string path;  // the file as it was looked for, as the messages name it
};

// The files of one set as a load asks for them.
class DataFileSource {
 public:
  virtual ~DataFileSource() = default;
  // The file `name` (never empty): a name, or a path from where the source looks. Throws
  // nothing but std::bad_alloc.
  virtual DataFileContent Read(std::string_view name) const = 0;
};

// Files held in memory under their exact names, for tests and fuzzing; any other name is not found.
class InMemoryFiles : public DataFileSource {
 public:
  InMemoryFiles() = default;
  InMemoryFiles(std::initializer_list<std::pair<const std::string, std::string>> files)
      : files_(files) {}

  void Set(std::string name, std::string bytes) { files_[std::move(name)] = std::move(bytes); }
  void Remove(const std::string& name) { files_.erase(name); }

  DataFileContent Read(std::string_view name) const override {
    DataFileContent content;
    content.path = std::string(name);
    const auto found = files_.find(content.path);
    if (found == files_.end()) {
      content.error = FileError::kNotFound;
    } else {
      content.bytes = found->second;
      content.size = content.bytes.size();
    }
    return content;
  }

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace sorvela
