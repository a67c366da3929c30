// Completing a set's switch that an import left unfinished, under the import's own lock.
#include "platform/set_switch.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/data_files.h"
#include "platform/descriptor.h"

namespace sorvela {
namespace {

constexpr std::string_view kExtensions[] = {".EKI", ".CHG", ".LND", ".TTB", ".RDG"};
constexpr std::size_t kMaxJournalBytes = 4096;

std::optional<mode_t> TypeAt(int directory, const std::string& name) {
  struct stat status {};
  if (::fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return std::nullopt;
  }
  return status.st_mode & S_IFMT;
}

std::string ReadJournal(int directory, const std::string& name) {
  const Descriptor file(::openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  std::string text(kMaxJournalBytes, '\0');
  const ssize_t got = file.get() < 0 ? -1 : ::read(file.get(), text.data(), text.size());
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

// A line naming a part of this set and the file of this set it replaces; any other is no line
// of an import's and is passed over.
bool IsSwitchOfSet(std::string_view part, std::string_view target, std::string_view base) {
  for (const std::string_view extension : kExtensions) {
    const std::string file = std::string(base) + std::string(extension);
    if (target == file && part.starts_with("." + file + ".part-") &&
        part.find('/') == std::string_view::npos) {
      return true;
    }
  }
  return false;
}

// Renames each part the journal names over its file; false when one cannot be.
bool RenameParts(int directory, std::string_view journal, std::string_view base) {
  while (!journal.empty()) {
    const std::size_t end = std::min(journal.find('\n'), journal.size());
    const std::string_view line = journal.substr(0, end);
    journal.remove_prefix(std::min(end + 1, journal.size()));
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      continue;
    }
    const std::string part(line.substr(0, tab));
    const std::string target(line.substr(tab + 1));
    const std::optional<mode_t> targetType = TypeAt(directory, target);
    // A part already renamed is gone; a link or a directory at the target is left to the import.
    if (!IsSwitchOfSet(part, target, base) || TypeAt(directory, part) != S_IFREG ||
        (targetType && *targetType != S_IFREG)) {
      continue;
    }
    if (::renameat(directory, part.c_str(), directory, target.c_str()) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

SwitchState FinishInterruptedSwitch(const std::filesystem::path& directory, std::string_view base) {
  const std::filesystem::path found = FindDataFile(directory, "." + std::string(base) + ".journal");
  const std::string journal = found.filename().string();
  const Descriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0 || TypeAt(folder.get(), journal) != S_IFREG) {
    return SwitchState::kNone;
  }
  // The import locks the directory itself for as long as it runs; one that holds it now is
  // switching the set and will finish it.
  if (::flock(folder.get(), LOCK_EX | LOCK_NB) != 0) {
    return SwitchState::kUnfinished;
  }
  if (TypeAt(folder.get(), journal) != S_IFREG) {
    return SwitchState::kNone;  // the import finished while the lock was being taken
  }
  // The journal's own name gives the set's name as the import wrote it.
  const std::string setName =
      journal.substr(1, journal.size() - 1 - std::string_view(".journal").size());
  if (!RenameParts(folder.get(), ReadJournal(folder.get(), journal), setName)) {
    return SwitchState::kUnfinished;
  }
  ::fsync(folder.get());
  // Every part is in place: the set is whole even when the journal cannot be removed.
  ::unlinkat(folder.get(), journal.c_str(), 0);
  ::fsync(folder.get());
  return SwitchState::kCompleted;
}

}  // namespace sorvela
