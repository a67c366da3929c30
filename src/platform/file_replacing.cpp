// Replacing a file whole: a new file beside it, synced, renamed over it.
#include "platform/file_replacing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/descriptor.h"

namespace sorvela {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

mode_t CreatedMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

bool Failed(std::string& error, int code) {
  error = std::strerror(code);
  return false;
}

// Not replaced but written through: a device or a FIFO is no file to put another in place of.
bool WriteThrough(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
  Descriptor file(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0 || !WriteAll(file.get(), bytes)) {
    return Failed(error, errno);
  }
  return file.Close() || Failed(error, errno);
}

}  // namespace

bool ReplaceFile(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
  std::filesystem::path place = target;
  std::error_code failed;
  if (std::filesystem::is_symlink(target, failed)) {
    place = std::filesystem::weakly_canonical(target, failed);
    if (failed) {
      return Failed(error, failed.value());
    }
  }
  mode_t mode = CreatedMode();
  struct stat status {};
  if (::stat(place.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) {
      return Failed(error, EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
      return WriteThrough(place, bytes, error);
    }
    mode = status.st_mode & 07777;
  }
  const std::filesystem::path folder = place.has_parent_path() ? place.parent_path() : ".";
  std::string temporary = (folder / ("." + place.filename().string() + ".XXXXXX")).string();
  Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) {
    return Failed(error, errno);
  }
  const bool written = WriteAll(file.get(), bytes) && ::fchmod(file.get(), mode) == 0 &&
                       ::fsync(file.get()) == 0 && file.Close() &&
                       ::rename(temporary.c_str(), place.c_str()) == 0;
  if (!written) {
    const int code = errno;
    ::unlink(temporary.c_str());
    return Failed(error, code);
  }
  // The rename reaches the disk with the directory.
  const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) {
    ::fsync(directory.get());
  }
  return true;
}

}  // namespace sorvela
