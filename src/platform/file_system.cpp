// What the drive, directory and file lists show.
#include "platform/file_system.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "core/text/ascii_case.h"
#include "core/text/utf8.h"

namespace sorvela {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRoot = "/";

// File systems the kernel mounts for itself; none of them is a volume of files.
constexpr std::array<std::string_view, 20> kKernelFileSystems = {
    "proc",   "sysfs",       "devtmpfs", "devpts",    "cgroup",     "cgroup2", "securityfs",
    "pstore", "debugfs",     "tracefs",  "configfs",  "fusectl",    "mqueue",  "hugetlbfs",
    "bpf",    "binfmt_misc", "efivarfs", "selinuxfs", "rpc_pipefs", "nsfs"};

// The system's own trees, with the one place under them where removable media appear.
constexpr std::array<std::string_view, 4> kSystemTrees = {"/proc", "/sys", "/dev", "/run"};
constexpr std::string_view kRemovableMedia = "/run/media";

// `path` is `ancestor` or lies below it.
bool IsWithin(std::string_view path, std::string_view ancestor) {
  if (ancestor == kRoot) {
    return path.starts_with('/');
  }
  return path.starts_with(ancestor) &&
         (path.size() == ancestor.size() || path[ancestor.size()] == '/');
}

// A mount table writes space, tab, newline and backslash in a path as \ and three octal digits.
std::string DecodeMountPath(std::string_view field) {
  std::string path;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto octal = [&](std::size_t at) {
      return at < field.size() && field[at] >= '0' && field[at] <= '7';
    };
    if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      path += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                (field[i + 3] - '0'));
      i += 3;
    } else {
      path += field[i];
    }
  }
  return path;
}

// The fields of one mount-table line, split at blanks.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) {
      break;
    }
    const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    fields.push_back(line.substr(start, end - start));
    at = end;
  }
  return fields;
}

bool HoldsFiles(std::string_view mountPoint, std::string_view type) {
  if (std::ranges::find(kKernelFileSystems, type) != kKernelFileSystems.end()) {
    return false;
  }
  if (IsWithin(mountPoint, kRemovableMedia)) {
    return true;
  }
  return std::ranges::none_of(kSystemTrees,
                              [&](std::string_view tree) { return IsWithin(mountPoint, tree); });
}

// Name order with the case of A to Z ignored; names equal but for case in byte order.
bool NameBefore(const std::string& a, const std::string& b) {
  const auto lower = [](char x, char y) {
    return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
  };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lower)) {
    return true;
  }
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lower)) {
    return false;
  }
  return a < b;
}

// The visible entries of `directory` that `keep` accepts, in name order; nullopt when the
// directory cannot be listed.
template <typename Keep>
std::optional<std::vector<std::string>> ListEntries(const std::string& directory, Keep keep) {
  std::error_code error;
  fs::directory_iterator entry(fs::path(directory), error);
  std::vector<std::string> names;
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    std::string name = entry->path().filename().string();
    if (!name.starts_with('.') && keep(*entry, name)) {
      names.push_back(std::move(name));
    }
  }
  if (error) {
    return std::nullopt;
  }
  std::ranges::sort(names, NameBefore);
  return names;
}

}  // namespace

std::vector<std::string> VolumesInMountTable(std::string_view mountTable) {
  std::vector<std::string> volumes{std::string(kRoot)};
  std::istringstream lines{std::string(mountTable)};
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() < 3) {
      continue;
    }
    std::string mountPoint = DecodeMountPath(fields[1]);
    if (mountPoint.starts_with('/') && HoldsFiles(mountPoint, fields[2])) {
      volumes.push_back(std::move(mountPoint));
    }
  }
  std::ranges::sort(volumes);
  // The iterator form: clang 14 cannot take the ranges one over libstdc++ 12's subrange.
  volumes.erase(std::unique(volumes.begin(), volumes.end()), volumes.end());
  return volumes;
}

std::vector<std::string> MountedVolumes() {
  std::ifstream file("/proc/self/mounts");
  const std::string table{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::vector<std::string> volumes = VolumesInMountTable(table);
  // A file mounted over a file (a container's /etc/hosts, say) is no volume; a root that cannot
  // be looked at stays, to be reported as not ready when chosen.
  std::erase_if(volumes, [](const std::string& root) {
    std::error_code error;
    const fs::file_status status = fs::status(root, error);
    return !error && fs::exists(status) && !fs::is_directory(status);
  });
  return volumes;
}

std::string VolumeOf(std::string_view path, const std::vector<std::string>& volumes) {
  const std::string* best = nullptr;
  for (const std::string& root : volumes) {
    if (IsWithin(path, root) && (best == nullptr || root.size() > best->size())) {
      best = &root;
    }
  }
  if (best != nullptr) {
    return *best;
  }
  return volumes.empty() ? std::string() : volumes.front();
}

std::string NormalDirectoryPath(std::string_view path, std::string_view base) {
  fs::path full(path);
  if (!full.is_absolute()) {
    full = fs::path(base) / full;
  }
  std::string normal = full.lexically_normal().string();
  while (normal.size() > 1 && normal.ends_with('/')) {
    normal.pop_back();
  }
  return normal;
}

std::vector<std::string> PathChain(std::string_view path) {
  std::vector<std::string> chain{std::string(kRoot)};
  for (std::size_t slash = path.find('/', 1); !path.empty() && path != kRoot;
       slash = path.find('/', slash + 1)) {
    chain.emplace_back(path.substr(0, slash));
    if (slash == std::string_view::npos) {
      break;
    }
  }
  return chain;
}

std::string PathLeaf(std::string_view path) {
  if (path == kRoot) {
    return std::string(kRoot);
  }
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  std::size_t n = 0;
  std::size_t p = 0;
  // Where the last "*" was, and the name position it has swallowed up to; on a mismatch it
  // takes one more character.
  std::size_t starAt = std::string_view::npos;
  std::size_t swallowed = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      swallowed = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n += Utf8CharacterLength(name, n);
    } else if (p < pattern.size() && LowerAscii(pattern[p]) == LowerAscii(name[n])) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      swallowed += Utf8CharacterLength(name, swallowed);
      n = swallowed;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') {
    ++p;
  }
  return p == pattern.size();
}

std::optional<std::vector<std::string>> ListSubdirectories(const std::string& directory) {
  return ListEntries(directory, [](const fs::directory_entry& entry, const std::string&) {
    std::error_code error;
    return entry.is_directory(error);
  });
}

std::optional<std::vector<std::string>> ListFiles(const std::string& directory,
                                                  std::string_view pattern) {
  return ListEntries(directory, [&](const fs::directory_entry& entry, const std::string& name) {
    std::error_code error;
    return entry.is_regular_file(error) && MatchesPattern(name, pattern);
  });
}

}  // namespace sorvela
