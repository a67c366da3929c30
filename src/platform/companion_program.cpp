// Finding a companion program from /proc/self/exe, and running it with execv.
#include "platform/companion_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace sorvela {

std::string CompanionProgramPath(std::string_view name, std::string_view installedDir) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path dir = error ? std::filesystem::path(".") : self.parent_path();
  std::filesystem::path beside = dir / name;
  if (::access(beside.c_str(), X_OK) == 0) {
    return beside.string();
  }
  return (dir / installedDir / name).lexically_normal().string();
}

std::string ReplaceProcessWith(const std::string& path, const std::vector<std::string>& args) {
  std::vector<std::string> words;
  words.reserve(args.size() + 1);
  words.push_back(path);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  return "cannot run " + path + ": " + std::strerror(errno);
}

}  // namespace sorvela
