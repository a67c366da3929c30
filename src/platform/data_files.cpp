// Finding and reading the data files: case-insensitive names, bounded reads of regular files only.
#include "platform/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>
#include <system_error>

#include "core/network/data_loading.h"
#include "core/text/ascii_case.h"
#include "platform/descriptor.h"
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

namespace {

FileError OpenError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileError::kNotFound;
    case EACCES:
    case EPERM:
      return FileError::kNoPermission;
    case EISDIR:
      return FileError::kDirectory;
    case ENXIO:  // a socket, or a device without its driver
    case ENODEV:
      return FileError::kNotRegularFile;
    case ENOMEM:
      return FileError::kOutOfMemory;
    case ELOOP:
      return FileError::kSymlinkLoop;
    case ENAMETOOLONG:
      return FileError::kNameTooLong;
    default:
      return FileError::kReadError;
  }
}

// Reads `fd` to its end into `content.bytes`, which holds room for the size the file had when
// it was opened; a file that has grown since is read on, up to the limit.
void ReadToEnd(int fd, DataFileContent& content) {
  std::string& bytes = content.bytes;
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > kMaxDataFileBytes) {
        content.error = FileError::kTooLarge;
        content.size = got;
        return;
      }
      bytes.resize(std::min<std::size_t>(got + got / 2 + 4096, kMaxDataFileBytes + 1));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      content.error = errno == ENOMEM ? FileError::kOutOfMemory : FileError::kReadError;
      return;
    }
    if (n == 0) {
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  content.size = got;
}

}  // namespace

DataFileContent ReadDataFile(const std::filesystem::path& path) noexcept {
  DataFileContent content;
  try {
    content.path = path.string();
  } catch (const std::bad_alloc&) {
    content.error = FileError::kOutOfMemory;
    return content;
  }
  // Without O_NONBLOCK, opening a FIFO waits until someone writes to it.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) {
    content.error = OpenError(errno);
    return content;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    content.error = FileError::kReadError;
    return content;
  }
  if (S_ISDIR(status.st_mode)) {
    content.error = FileError::kDirectory;
    return content;
  }
  // A device such as /dev/zero never ends, a FIFO may wait: only regular files are read.
  if (!S_ISREG(status.st_mode)) {
    content.error = FileError::kNotRegularFile;
    return content;
  }
  content.size = static_cast<std::uintmax_t>(status.st_size);
  if (content.size > kMaxDataFileBytes) {
    content.error = FileError::kTooLarge;
    return content;
  }
  try {
    // One byte more than the file has, so that its end is seen without growing the buffer.
    content.bytes.resize(static_cast<std::size_t>(content.size) + 1);
    ReadToEnd(file.get(), content);
  } catch (const std::bad_alloc&) {
    content.error = FileError::kOutOfMemory;
  }
  if (content.error != FileError::kNone) {
    std::string().swap(content.bytes);
  }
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
