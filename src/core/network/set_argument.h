// The data set a path on the program's command line names: a line file, or a directory's set.
#pragma once

#include <filesystem>
#include <string>

namespace sorvela {

// A set as the loads take it: the directory and the name of the line file in it.
struct NamedSet {
  std::filesystem::path directory;
  std::string lineFileName;
};

// A directory names its default set (kDefaultLineFileName). Any other path names itself as the
// line file, in its own directory: a missing or unreadable one is then told by the load as any
// missing or unreadable line file. A relative path is taken from the current directory.
NamedSet SetNamedByPath(const std::filesystem::path& path);

}  // namespace sorvela
