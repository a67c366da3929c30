// What the drive, directory and file lists show: volumes, directory trees, files by pattern.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvela {

// The mount points of a mount table in the format of /proc/self/mounts, sorted and without
// repeats, "/" always among them. Left out are the kernel's own file systems (proc, sysfs,
// cgroup, ...) and whatever is mounted under /proc, /sys, /dev or /run, except removable media
// under /run/media: none of them holds data files.
std::vector<std::string> VolumesInMountTable(std::string_view mountTable);

// The mounted volumes of this machine by their root paths: the mount table of this process,
// less mount points that are files rather than directories. A volume whose root cannot be read
// stays in the list; it is not ready.
std::vector<std::string> MountedVolumes();

// The volume of `volumes` that holds the absolute path `path`: the one with the longest root
// that is `path` or one of its ancestors; the first volume when none is, "" when there are none.
std::string VolumeOf(std::string_view path, const std::vector<std::string>& volumes);

// `path` made absolute against `base` and lexically normal, without a trailing "/" except for
// the root itself.
std::string NormalDirectoryPath(std::string_view path, std::string_view base);

// The normal absolute path `path` and its ancestors, from the root down: "/a/b" gives "/",
// "/a", "/a/b".
std::vector<std::string> PathChain(std::string_view path);

// The last component of a normal absolute path; "/" for the root.
std::string PathLeaf(std::string_view path);

// Whether `name` matches `pattern`, where "*" stands for any run of characters and "?" for one;
// letters A to Z match in either case, so "*.eki" finds a.eki and B.EKI alike.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The names of the subdirectories of `directory` (symbolic links to directories too), or of its
// files that match `pattern`, in name order with case ignored; names that begin with "." are
// hidden. nullopt when the directory cannot be listed.
std::optional<std::vector<std::string>> ListSubdirectories(const std::string& directory);
std::optional<std::vector<std::string>> ListFiles(const std::string& directory,
                                                  std::string_view pattern);

}  // namespace sorvela
