// Locking the output directory, writing a set aside, switching it in with a journal, recovering.
#include "import/output_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sorvela {
namespace {

// The files of a set the journal may name, and the parts that stand for them while written.
constexpr std::string_view kExtensions[] = {".EKI", ".CHG", ".LND", ".TTB", ".RDG"};

// Reads errno, so it has to run before another system call can change it.
std::string Why() {
  return std::strerror(errno);
}

// What stands at `name` in the directory `dir`, without following a symbolic link; nullopt
// when nothing does.
std::optional<mode_t> TypeAt(int dir, const std::string& name) {
  struct stat status {};
  if (::fstatat(dir, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return std::nullopt;
  }
  // The mask drops the permission bits, so that callers can compare with S_IFREG directly.
  return status.st_mode & S_IFMT;
}

// Callers rule out regular files first, which leaves the two kinds of device for the default.
std::string TypeText(mode_t type) {
  switch (type) {
    case S_IFLNK:
      return "a symbolic link";
    case S_IFDIR:
      return "a directory";
    case S_IFIFO:
      return "a FIFO";
    case S_IFSOCK:
      return "a socket";
    default:
      return "a device";
  }
}

// One write may take only some of the bytes, so the loop goes on with the rest. A result of 0
// counts as failure, or the loop might never end.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) {
      continue;
    }
    if (done <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

// umask can only be read by setting it, hence the second call that puts it back. A mask of 022
// gives 0644.
mode_t FileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// Gives "a", "a and b" or "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t k = 0; k < items.size(); ++k) {
    text += (k == 0 ? "" : k + 1 < items.size() ? ", " : " and ") + items[k];
  }
  return text;
}

}  // namespace

OutputDirectory::OutputDirectory(std::filesystem::path path, std::string base, WriteStepHook hook)
    : path_(std::move(path)), base_(std::move(base)), hook_(std::move(hook)) {}

OutputDirectory::~OutputDirectory() {
  // Closing the descriptor also gives up the flock, which lets a waiting import go on.
  if (lock_ >= 0) {
    ::close(lock_);
  }
}

void OutputDirectory::Step(std::string_view step) const {
  if (hook_) {
    hook_(step);
  }
}

bool OutputDirectory::Lock(std::string& error) {
  lock_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock_ < 0) {
    error = "cannot open the directory " + path_.string() + ": " + Why();
    return false;
  }
  // The directory itself is locked, so that no lock file is left in it.
  while (::flock(lock_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      error = "cannot lock the directory " + path_.string() + ": " + Why();
      return false;
    }
  }
  return true;
}

bool OutputDirectory::Take(std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(path_, ec)) {
    return true;  // made and taken when written
  }
  // The lock must come first: without it, the parts of an import still running would look like
  // leftovers.
  return Lock(error) && Recover(error);
}

bool OutputDirectory::Recover(std::string& error) {
  const std::string journal = "." + base_ + ".journal";
  const std::optional<mode_t> type = TypeAt(lock_, journal);
  if (type && *type != S_IFREG) {
    error = (path_ / journal).string() + " is " + TypeText(*type) +
            ", not the journal of an import: remove it";
    return false;
  }
  if (type) {
    std::string text;
    const int fd = ::openat(lock_, journal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      char buffer[4096];
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      text.assign(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
      ::close(fd);
    }
    // Each line: the part, a tab, the file it replaces; only names of this set are trusted.
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::string_view line = std::string_view(text).substr(start, end - start);
      start = end + 1;
      const std::size_t tab = line.find('\t');
      if (tab == std::string_view::npos) {
        continue;
      }
      const std::string part(line.substr(0, tab));
      const std::string target(line.substr(tab + 1));
      bool known = false;
      for (const std::string_view extension : kExtensions) {
        known = known ||
                (target == base_ + std::string(extension) &&
                 part.starts_with("." + target + ".part-") && part.find('/') == std::string::npos);
      }
      const std::optional<mode_t> targetType = TypeAt(lock_, target);
      if (!known || TypeAt(lock_, part) != S_IFREG || (targetType && *targetType != S_IFREG)) {
        continue;
      }
      if (::renameat(lock_, part.c_str(), lock_, target.c_str()) != 0) {
        error = "cannot complete the interrupted import into " + path_.string() + ": " +
                (path_ / target).string() + ": " + Why();
        return false;
      }
    }
    ::fsync(lock_);
    ::unlinkat(lock_, journal.c_str(), 0);
    ::fsync(lock_);
    completed_ = true;
  }
  // Parts that no journal names are what a killed import left before its switch.
  if (DIR* entries = ::fdopendir(::dup(lock_))) {
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(entries)) {
      const std::string_view name(entry->d_name);
      for (const std::string_view kind : {".EKI", ".CHG", ".LND", ".TTB", ".RDG", ".journal"}) {
        if (name.starts_with("." + base_ + std::string(kind) + ".part-")) {
          stale.emplace_back(name);
        }
      }
    }
    ::closedir(entries);
    for (const std::string& name : stale) {
      ::unlinkat(lock_, name.c_str(), 0);
    }
  }
  return true;
}

// Goes from the innermost outwards, as rmdir takes only empty directories; one that holds
// something else stays.
void OutputDirectory::RemoveMade() {
  for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
    ::rmdir(made->c_str());
  }
  made_.clear();
}

// `written` should come in empty, as the message for a failed rename reads it. The file names must
// be the base plus one of kExtensions, or Recover would pass over their journal lines.
bool OutputDirectory::Write(const std::vector<std::pair<std::string, const std::string*>>& files,
                            std::vector<std::string>& written, std::string& error) {
  if (lock_ < 0) {
    std::vector<std::filesystem::path> missing;
    std::error_code ec;
    // Climbs to the nearest directory that exists: for "out/a/b" with only "out" there, missing
    // becomes "out/a", "out/a/b". The root is its own parent, hence the break.
    for (std::filesystem::path at = path_; !at.empty() && !std::filesystem::exists(at, ec);
         at = at.parent_path()) {
      missing.insert(missing.begin(), at);
      if (at == at.parent_path()) {
        break;
      }
    }
    for (const std::filesystem::path& directory : missing) {
      if (::mkdir(directory.c_str(), 0777) == 0) {
        made_.push_back(directory);
      } else if (errno != EEXIST) {  // another import may have made it in the meantime
        error = "cannot make the directory " + path_.string() + ": " + Why();
        RemoveMade();
        return false;
      }
    }
    if (!Lock(error) || !Recover(error)) {
      RemoveMade();
      return false;
    }
  }
  // Returns false so that callers can return its result. The message is built before the call,
  // while errno still holds the cause.
  const auto fail = [&](std::string why, const std::vector<std::string>& parts) {
    for (const std::string& part : parts) {
      ::unlinkat(lock_, part.c_str(), 0);
    }
    error = std::move(why);
    RemoveMade();
    return false;
  };
  // A symbolic link or another kind of file in a target's place is left as it is: renaming over
  // it would leave the link's target unchanged and surprise whoever planted it, or fail midway.
  for (const auto& file : files) {
    const std::optional<mode_t> type = TypeAt(lock_, file.first);
    if (type && *type != S_IFREG) {
      return fail((path_ / file.first).string() + " is " + TypeText(*type) +
                      ", not a file: nothing was replaced; remove it or write elsewhere",
                  {});
    }
  }
  // Each part is made under a name of its own that nothing stood at (O_EXCL), never through a
  // link, and synced before anything is switched.
  const mode_t mode = FileMode();
  // parts[f] belongs to files[f], and the journal's part comes last; the renames rely on this
  // order.
  std::vector<std::string> parts;
  const auto writeAside = [&](const std::string& name, std::string_view bytes) {
    std::string path = (path_ / ("." + name + ".part-XXXXXX")).string();
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
      return fail("cannot write " + path + ": " + Why(), parts);
    }
    // Noted before the bytes are written, so that a failed write is cleared up as well.
    parts.push_back(std::filesystem::path(path).filename().string());
    // mkostemp makes the file with mode 0600, so the usual mode has to be set.
    const bool done = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // Saved here because close may change errno.
    const std::string why = Why();
    ::close(fd);
    return done || fail("cannot write " + path + ": " + why, parts);
  };
  for (const auto& [name, bytes] : files) {
    if (!writeAside(name, *bytes)) {
      return false;
    }
  }
  Step("parts written");
  std::string journal;
  for (std::size_t f = 0; f < files.size(); ++f) {
    journal += parts[f] + "\t" + files[f].first + "\n";
  }
  const std::string journalName = "." + base_ + ".journal";
  // writeAside puts a dot in front itself, so the journal's own is cut off.
  if (!writeAside(journalName.substr(1), journal)) {
    return false;
  }
  if (::renameat(lock_, parts.back().c_str(), lock_, journalName.c_str()) != 0 ||
      ::fsync(lock_) != 0) {
    return fail("cannot write " + (path_ / journalName).string() + ": " + Why(), parts);
  }
  // The part now stands under the journal's name, and a later failure must remove it by that name.
  parts.back() = journalName;
  Step("journal written");
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::filesystem::path target = path_ / files[f].first;
    if (::renameat(lock_, parts[f].c_str(), lock_, files[f].first.c_str()) != 0) {
      std::string why = "cannot write " + target.string() + ": " + Why();
      why += written.empty() ? "; nothing was replaced" : "; replaced already: " + Listed(written);
      made_.clear();  // it holds files now
      // Earlier parts have become targets already. If the second of three renames fails, the
      // second and third parts and the journal are removed.
      return fail(why, std::vector<std::string>(parts.begin() + static_cast<std::ptrdiff_t>(f),
                                                parts.end()));
    }
    written.push_back(target.string());
    Step("renamed " + files[f].first);
  }
  ::fsync(lock_);
  ::unlinkat(lock_, journalName.c_str(), 0);
  ::fsync(lock_);
  Step("journal removed");
  return true;
}

}  // namespace sorvela
