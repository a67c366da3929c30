// Finding a program installed with this one, and running it in this one's place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvela {

// Where the companion program `name` is: beside this program (a build tree), else in
// `installedDir`, a path relative to this program's directory (an installed tree). Found from
// the running program's own path, never from PATH or the environment.
std::string CompanionProgramPath(std::string_view name, std::string_view installedDir);

// Runs `path` with `args` (without its name) in place of this process, which keeps its id, its
// open files and its environment. Returns only when it could not: the reason, in words.
std::string ReplaceProcessWith(const std::string& path, const std::vector<std::string>& args);

}  // namespace sorvela
