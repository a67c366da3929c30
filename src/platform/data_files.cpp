// Finding and reading the data files: case-insensitive names, bounded reads of regular files only.
#include "platform/data_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <new>
#include <optional>
#include <system_error>

#include "core/network/data_loading.h"
#include "core/text/ascii_case.h"
#include "platform/bounded_file.h"
#include "platform/set_switch.h"

namespace sorvela {

std::filesystem::path FindDataFile(const std::filesystem::path& directory, std::string_view name) {
  namespace fs = std::filesystem;
  const fs::path exact = directory / name;
  std::error_code error;
  if (fs::exists(exact, error)) {
    return exact;
  }
  // A name typed as a path is looked for in the directory its path leads to.
  const fs::path folder = exact.parent_path();
  const std::string leaf = exact.filename().native();
  // Of several names that differ only in case, take the first in byte order, whatever order the
  // directory lists them in.
  std::optional<fs::path> found;
  fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, error);
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    const fs::path candidate = entry->path().filename();
    if (EqualIgnoringAsciiCase(candidate.native(), leaf) && (!found || candidate < *found)) {
      found = candidate;
    }
  }
  return found ? folder / *found : exact;
}

DataFileContent ReadDataFile(const std::filesystem::path& path) noexcept {
  DataFileContent content;
  try {
    content.path = path.string();
  } catch (const std::bad_alloc&) {
    content.error = FileError::kOutOfMemory;
    return content;
  }
  const BoundedRead read = ReadBoundedFile(path, kMaxDataFileBytes, content.bytes);
  content.error = read.error;
  content.size = read.size;
  return content;
}

namespace {

std::optional<std::pair<dev_t, ino_t>> IdentityOf(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return std::nullopt;
  }
  return std::pair{status.st_dev, status.st_ino};
}

// The set a data file belongs to is named as the loads name its files: by its name up to the
// first '.' (NUVA).
std::string SetNameOf(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  return name.substr(0, name.find('.'));
}

}  // namespace

bool DirectoryFiles::ReplacedSinceRead() const {
  for (const ReadFile& file : read_) {
    if (IdentityOf(file.path) != std::pair{file.device, file.inode}) {
      return true;
    }
  }
  return false;
}

DataFileContent DirectoryFiles::Read(std::string_view name) const {
  const std::filesystem::path path = FindDataFile(directory_, name);
  // A file read a second time begins another load of the set, which may find it replaced.
  if (std::any_of(read_.begin(), read_.end(),
                  [&](const ReadFile& file) { return file.path == path; })) {
    read_.clear();
  }
  DataFileContent replaced;
  replaced.error = FileError::kBeingReplaced;
  replaced.path = path.string();
  if (FinishInterruptedSwitch(path.parent_path(), SetNameOf(path)) == SwitchState::kUnfinished ||
      ReplacedSinceRead()) {
    return replaced;
  }
  const std::optional<std::pair<dev_t, ino_t>> before = IdentityOf(path);
  DataFileContent content = ReadDataFile(path);
  if (content.error == FileError::kNone) {
    // A switch that renames this file while it is read leaves no trace but its new identity.
    if (!before || before != IdentityOf(path)) {
      return replaced;
    }
    read_.push_back({path, before->first, before->second});
  }
  return content;
}

NamedSet SetNamedByPath(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) {
    absolute = path;
  }
  if (std::filesystem::is_directory(absolute, error)) {
    return {absolute, std::string(kDefaultLineFileName)};
  }
  return {absolute.parent_path(), absolute.filename().string()};
}

}  // namespace sorvela
