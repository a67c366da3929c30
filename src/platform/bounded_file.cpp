// The one bounded reader of regular files: open non-blocking, fstat, refuse, read to a limit.
#include "platform/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "platform/descriptor.h"
#include "platform/fresh_pages.h"

namespace sorvela {
namespace {

constexpr std::size_t kChunk = 1 << 16;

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

std::string_view FileTypeText(mode_t mode) {
  if (S_ISDIR(mode)) {
    return "a directory";
  }
  if (S_ISFIFO(mode)) {
    return "a FIFO";
  }
  if (S_ISSOCK(mode)) {
    return "a socket";
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return "a device";
  }
  return "no regular file";
}

BoundedRead Failed(FileError error, int systemError) {
  return {.error = error, .size = 0, .systemError = systemError, .fileType = {}};
}

// Without O_NONBLOCK, opening a FIFO waits until someone writes to it.
int OpenWithoutWaiting(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// Whether the opened `fd` (-1 when the open failed, with errno) is a regular file of at most
// `limit` bytes: kNone with its size, or why not.
BoundedRead CheckOpened(int fd, std::uintmax_t limit) {
  if (fd < 0) {
    return Failed(OpenError(errno), errno);
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    return Failed(FileError::kReadError, errno);
  }
  // A device such as /dev/zero never ends, a FIFO may wait: only regular files are read.
  if (!S_ISREG(status.st_mode)) {
    BoundedRead read =
        Failed(S_ISDIR(status.st_mode) ? FileError::kDirectory : FileError::kNotRegularFile, 0);
    read.fileType = FileTypeText(status.st_mode);
    return read;
  }
  BoundedRead read;
  read.size = static_cast<std::uintmax_t>(status.st_size);
  if (read.size > limit) {
    read.error = FileError::kTooLarge;
  }
  return read;
}

// One read(2) that goes on when interrupted: the count, 0 at the end, -1 with errno.
ssize_t ReadSome(int fd, char* into, std::size_t room) {
  for (;;) {
    const ssize_t got = ::read(fd, into, room);
    if (got >= 0 || errno != EINTR) {
      return got;
    }
  }
}

BoundedRead ReadFailure(int error) {
  return Failed(error == ENOMEM ? FileError::kOutOfMemory : FileError::kReadError, error);
}

// Reads `fd` to its end into `bytes`, which holds room for the size the file had when it was
// opened; a file that has grown since is read on, up to the limit.
BoundedRead ReadToEnd(int fd, std::uintmax_t limit, std::string& bytes) {
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > limit) {
        return {.error = FileError::kTooLarge, .size = got, .systemError = 0, .fileType = {}};
      }
      bytes.resize(
          static_cast<std::size_t>(std::min<std::uintmax_t>(got + got / 2 + 4096, limit + 1)));
    }
    const ssize_t n = ReadSome(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      return ReadFailure(errno);
    }
    if (n == 0) {
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return {.error = FileError::kNone, .size = got, .systemError = 0, .fileType = {}};
}

}  // namespace

BoundedRead ReadBoundedFile(const std::filesystem::path& path, std::uintmax_t limit,
                            std::string& bytes) noexcept {
  const Descriptor file(OpenWithoutWaiting(path));
  BoundedRead read = CheckOpened(file.get(), limit);
  if (read.error == FileError::kNone) {
    try {
      // One byte more than the file has, so that its end is seen without growing the buffer;
      // a file of megabytes is read into huge pages.
      bytes.reserve(static_cast<std::size_t>(read.size) + 1);
      AdviseHugePages(bytes.data(), bytes.capacity());
      bytes.resize(static_cast<std::size_t>(read.size) + 1);
      read = ReadToEnd(file.get(), limit, bytes);
    } catch (const std::bad_alloc&) {
      read = Failed(FileError::kOutOfMemory, ENOMEM);
    }
  }
  if (read.error != FileError::kNone) {
    std::string().swap(bytes);
  }
  return read;
}

BoundedRead StreamBoundedFile(const std::filesystem::path& path, std::uintmax_t limit,
                              const ChunkSink& sink) {
  const Descriptor file(OpenWithoutWaiting(path));
  const BoundedRead read = CheckOpened(file.get(), limit);
  if (read.error != FileError::kNone) {
    return read;
  }
  std::vector<char> buffer(kChunk);
  std::uintmax_t total = 0;
  for (;;) {
    const ssize_t got = ReadSome(file.get(), buffer.data(), buffer.size());
    if (got < 0) {
      return ReadFailure(errno);
    }
    if (got == 0) {
      return {.error = FileError::kNone, .size = total, .systemError = 0, .fileType = {}};
    }
    total += static_cast<std::uintmax_t>(got);
    if (total > limit) {
      return {.error = FileError::kTooLarge, .size = total, .systemError = 0, .fileType = {}};
    }
    sink(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
}

std::string BoundedReadFailureText(const BoundedRead& read) {
  if (!read.fileType.empty()) {
    return "it is " + std::string(read.fileType) + ", not a file";
  }
  return std::strerror(read.systemError != 0 ? read.systemError : EIO);
}

}  // namespace sorvela
