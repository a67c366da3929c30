// Per-user state files: where they live, reading one whole, replacing one whole.
#include "platform/user_state.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/bounded_file.h"
#include "platform/descriptor.h"

namespace sorvela {
namespace {

// One write may take fewer bytes than asked: if 4096 of 10000 go out, the loop goes on with the
// remaining 5904.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::filesystem::path StateDirectory() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative or empty value counts as unset: "state" falls through to HOME.
  if (state != nullptr && state[0] == '/') {
    return std::filesystem::path(state) / "sorvela";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::filesystem::path(home) / ".local" / "state" / "sorvela";
  }
  return {};
}

std::optional<std::string> ReadStateFile(const std::filesystem::path& directory,
                                         std::string_view name) {
  if (directory.empty()) {
    return std::nullopt;
  }
  const std::filesystem::path path = directory / std::string(name);
  std::string content;
  if (ReadBoundedFile(path, kMaxStateFileBytes, content).error != FileError::kNone) {
    return std::nullopt;
  }
  return content;
}

bool WriteStateFile(const std::filesystem::path& directory, std::string_view name,
                    std::string_view content) {
  if (directory.empty()) {
    return false;
  }
  std::error_code failed;
  std::filesystem::create_directories(directory, failed);
  if (failed) {
    return false;
  }
  const std::filesystem::path target = directory / std::string(name);
  // In the same directory, because rename cannot cross file systems. mkstemp overwrites the X's in
  // place, so this string then holds the real name for rename and unlink.
  std::string temporary = (directory / ("." + std::string(name) + ".XXXXXX")).string();
  Descriptor file(::mkstemp(temporary.data()));
  if (file.get() < 0) {
    return false;
  }
  // The order matters: content is flushed and closed before the rename, and the first failure
  // skips the rest, leaving the old file in place.
  const bool written = WriteAll(file.get(), content) && ::fsync(file.get()) == 0 && file.Close() &&
                       ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!written) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the directory.
  Descriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Failure here does not change the result, since the new file already stands under its name.
  if (folder.get() >= 0) {
    ::fsync(folder.get());
  }
  return true;
}

bool UpdateStateFile(const std::filesystem::path& directory, std::string_view name,
                     const StateUpdate& update) {
  if (directory.empty()) {
    return false;
  }
  std::error_code failed;
  std::filesystem::create_directories(directory, failed);
  if (failed) {
    return false;
  }
  // The state file itself cannot be locked: it is replaced, and a lock on the old one would not
  // hold the next writer. The lock file stays, empty.
  const std::filesystem::path lockPath = directory / ("." + std::string(name) + ".lock");
  const Descriptor lock(
      ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
  if (lock.get() < 0) {
    return false;
  }
  while (::flock(lock.get(), LOCK_EX) != 0) {
    if (errno != EINTR) {
      return false;
    }
  }
  const std::optional<std::string> content = update(ReadStateFile(directory, name));
  return !content || WriteStateFile(directory, name, *content);
}

}  // namespace sorvela
